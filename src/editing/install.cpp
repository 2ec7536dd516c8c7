// "Wstaw do scenerii": the wire module copied into the scenery folder and included by the
// chosen scenery, in one change kept for undo.
#include <optional>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "editing/commands.h"
#include "editing/include_line.h"
#include "editing/module_placement.h"
#include "editing/module_rewrite.h"
#include "engine/electrify/electrify_run.h"
#include "engine/records/program_files.h"
#include "engine/records/run_record.h"
#include "engine/scenery/scenery_list.h"
#include "platform/files.h"
#include "platform/raw_file.h"
#include "platform/text_writer.h"
#include "platform/transaction.h"

namespace trelin::editing {
namespace {

InstallResult Failed(std::string text, Feedback& feedback, bool refused) {
  return Ended<InstallResult>(refused ? Outcome::Refused : Outcome::Failed, std::move(text),
                              feedback);
}

// A file of the scenery folder on this host; a name that is there in another letter case is
// that file (the sceneries come from a case-insensitive file system).
std::string InSceneryFolder(const Settings& settings, const std::string& name) {
  return platform::ResolvePath(settings.SimulatorFolder + "scenery\\" + name);
}

// The first check that fails, as its message; "" when the module can go into the scenery.
std::string Check(const std::string& module, const Settings& settings, const std::string& scenery) {
  if (std::string unusable = UnusableFile(module); !unusable.empty()) return unusable;
  const std::int64_t length = platform::FileLength(module);
  if (length < 0) return msg::kNoFile + module;
  if (length <= 4) return msg::kFilePrefix + module + msg::kFileEmptySuffix;
  if (settings.SimulatorFolder.empty() || !platform::FolderExists(SceneryFolder(settings)))
    return msg::kNoSceneryFolder;
  if (scenery.empty() || !platform::FileExists(InSceneryFolder(settings, scenery)))
    return msg::kNoSuchScenery + scenery;
  return "";
}

// The module read piece by piece, copied into `out` unless it is null, with its progress and a
// stop point after each piece: a large module is copied while the window shows how far, and can
// be stopped. `traction` tells whether it holds traction wires. False when it cannot be read to
// its end.
bool CopyModule(const std::string& module, platform::TextWriter* out, Feedback& feedback,
                bool& traction) {
  static constexpr std::string_view kEnd = "endtraction";
  platform::RawFile in;
  if (!in.Open(module, platform::RawFile::Mode::Read)) return false;
  const std::int64_t total = in.Size();
  std::string chunk(platform::kCopyChunk, '\0'), seen;
  std::int64_t done = 0;
  traction = false;
  for (std::int64_t n; (n = in.ReadSome(chunk.data(), chunk.size())) > 0;) {
    const std::string_view piece(chunk.data(), static_cast<std::size_t>(n));
    if (out) out->Write(piece);
    // The word may reach over two pieces: the end of the last one is searched with this one.
    seen.append(piece.substr(0, std::min(piece.size(), kEnd.size())));
    traction = traction || ContainsNoCase(seen, kEnd) || ContainsNoCase(piece, kEnd);
    seen.assign(piece.substr(piece.size() - std::min(piece.size(), kEnd.size() - 1)));
    done += n;
    feedback.ShowProgress({Phase::Copying, done, total, {}});
    StopPoint(feedback);
  }
  return done == total;
}

// NAME.sbt beside the scenery NAME.scn, as the folder spells it; "" when there is none.
std::string BinaryCache(const std::string& folder, const std::string& scenery) {
  const std::size_t dot = scenery.find_last_of('.');
  const std::string wanted = scenery.substr(0, dot) + ".sbt";
  for (const std::string& name : platform::ListFiles(folder, ".sbt"))
    if (EqualNoCase(name, wanted)) return name;
  return "";
}

// The whole file as its bytes stand; false when it cannot be read to its end.
bool ReadBytes(const std::string& path, std::string& bytes) {
  platform::RawFile file;
  if (!file.Open(path, platform::RawFile::Mode::Read, platform::RawFile::Links::Follow))
    return false;
  const std::int64_t size = file.Size();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  return file.ReadAt(0, bytes.data(), bytes.size());
}

// Whether the last run placed masts of its own: their module goes with the wires they carry.
bool PlacedMasts(const std::string& programFolder) {
  const std::optional<RunRecord> record =
      ReadRunRecord(platform::FileView{RunRecordPath(programFolder), {}});
  return record && record->placed > 0;
}

// The masts' module of the program folder at `path` into `bytes`; "" when it is read, else the
// message, `refused` when nothing could be read for a reason the user mends.
std::string ReadMasts(const std::string& path, std::string& bytes, bool& refused) {
  refused = true;
  if (std::string unusable = UnusableFile(path); !unusable.empty()) return unusable;
  if (platform::FileLength(path) < 0) return msg::kNoFile + path;
  refused = false;
  return ReadBytes(path, bytes) ? "" : ReadFailure(path, msg::kSceneryUnchanged);
}

// What a module's include must not stand in, in the program's words for that module.
struct PlacementTexts {
  const char *openEnd, *inOrigin, *inScale, *rotated;
};
constexpr PlacementTexts kWireTexts{msg::kInstallOpenEnd, msg::kInstallInOrigin,
                                    msg::kInstallInScale, msg::kInstallRotated};
constexpr PlacementTexts kMastTexts{msg::kInstallMastsOpenEnd, msg::kInstallMastsInOrigin,
                                    msg::kInstallMastsInScale, msg::kInstallMastsRotated};

// Why the module cannot be included where the scenery includes it or would include it; "" when
// it can.
std::string PlacementRefusal(const SceneryPlacement& placement, bool present,
                             const std::string& scenery, const PlacementTexts& texts) {
  auto refusal = [&](const char* why) { return msg::kInstallWhere + scenery + why; };
  if (!present) {
    if (placement.endsInBlock || placement.atEnd.inOrigin || placement.atEnd.inScale)
      return refusal(texts.openEnd);
    return "";
  }
  for (const Placement& p : placement.includes) {
    if (p.inOrigin) return refusal(texts.inOrigin);
    if (p.inScale) return refusal(texts.inScale);
    if (p.rotated) return refusal(texts.rotated);
  }
  return "";
}

// The includes the scenery file still needs, added after its last line in one piece.
struct Addition {
  LineEnds ends;
  std::string bytes;
  SceneryPlacement placement;  // of the last module asked for
};

// Adds to `addition` the include of `name` unless `text` (the scenery file's bytes with the
// addition so far) includes it already. The refusal when it cannot stand there, else "".
std::string AddInclude(const Settings& settings, std::string_view text, std::string_view name,
                       const std::string& scenery, const PlacementTexts& texts,
                       Addition& addition) {
  const bool present = IncludesModule(text, name);
  addition.placement = ScanPlacement(settings, text, name);
  std::string refusal = PlacementRefusal(addition.placement, present, scenery, texts);
  if (refusal.empty() && !present) {
    addition.bytes += IncludeAddition(addition.ends, name, addition.placement.atEnd.rotated);
    addition.ends.lastEnded = true;
  }
  return refusal;
}

void Warn(InstallResult& result, const std::string& text, Feedback& feedback) {
  if (!result.warning.empty()) result.warning += '\n';
  result.warning += text;
  feedback.Message(text);
}

}  // namespace

InstallResult InstallModule(const std::string& programFolder, const Settings& settings,
                            const std::string& scenery, Feedback& feedback,
                            const std::string& moduleName) {
  const std::string module = ModulePath(programFolder);
  if (std::string refusal = Check(module, settings, scenery); !refusal.empty())
    return Failed(std::move(refusal), feedback, true);
  const std::string sceneryPath = InSceneryFolder(settings, scenery);
  std::string sceneryBytes, mastBytes;
  const bool masts = PlacedMasts(programFolder);
  const std::string mastModule = MastModulePath(programFolder);
  if (masts) {
    bool refused = false;
    if (std::string failure = ReadMasts(mastModule, mastBytes, refused); !failure.empty())
      return Failed(std::move(failure), feedback, refused);
  }
  if (!ReadBytes(sceneryPath, sceneryBytes))
    return Failed(ReadFailure(sceneryPath, msg::kSceneryUnchanged), feedback, false);
  InstallResult result;
  // The scenery file gets its include in place, at its end: it stays the same file, with its
  // permissions, owner and other names, and undo cuts the bytes off again.
  platform::Transaction change(ChangePlacesOf(programFolder, settings));
  change.Describe(msg::kLabelInstall);
  change.KeepGenerations(settings.UndoChanges);
  const std::string copyPath = InSceneryFolder(settings, moduleName);
  // A scenery folder that is the program folder holds the module already.
  platform::TextWriter* out = copyPath != module ? change.Stage(copyPath) : nullptr;
  bool traction = false;
  if (change.Status().Ok() && !CopyModule(module, out, feedback, traction))
    return Failed(ReadFailure(module, msg::kSceneryUnchanged), feedback, false);
  if (out && !out->Ok()) return Failed(WriteFailure(msg::kSceneryUnchanged), feedback, false);
  Addition addition{LineEndsOf(sceneryBytes), {}, {}};
  // The masts before the wires, so that a later wiring reads them as this run numbered them:
  // after the scenery's own poles.
  if (masts) {
    result.masts = true;
    const std::string mastCopy = InSceneryFolder(settings, kMastModuleName);
    if (platform::TextWriter* copy = mastCopy != mastModule ? change.Stage(mastCopy) : nullptr) {
      copy->Write(mastBytes);
      if (!copy->Ok()) return Failed(WriteFailure(msg::kSceneryUnchanged), feedback, false);
    }
    if (std::string refusal =
            AddInclude(settings, sceneryBytes, kMastModuleName, scenery, kMastTexts, addition);
        !refusal.empty())
      return Failed(std::move(refusal), feedback, true);
  }
  // The wires' place is judged as the file will stand with the masts' include.
  const std::string withMasts = addition.bytes.empty() ? "" : sceneryBytes + addition.bytes;
  if (std::string refusal = AddInclude(settings, addition.bytes.empty() ? sceneryBytes : withMasts,
                                       moduleName, scenery, kWireTexts, addition);
      !refusal.empty())
    return Failed(std::move(refusal), feedback, true);
  const SceneryPlacement& placement = addition.placement;
  result.includeAdded = !addition.bytes.empty();
  if (result.includeAdded) change.Append(sceneryPath, addition.bytes);
  feedback.Status(msg::kInstallCommitting);
  if (!change.Commit()) return ChangeEnded<InstallResult>(change, msg::kSceneryUnchanged, feedback);
  if (std::string cache = BinaryCache(SceneryFolder(settings), scenery); !cache.empty())
    Warn(result, msg::kBinaryCache + cache + msg::kBinaryCacheSuffix, feedback);
  // The scenery's own traction and the module's would both carry current, one above the other.
  if (placement.traction > 0 && traction)
    Warn(result,
         msg::kInstallTraction + WholeText(placement.traction) + msg::kInstallTractionSuffix,
         feedback);
  return result;
}

}  // namespace trelin::editing
