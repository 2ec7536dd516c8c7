// "Wstaw do scenerii": the wire module copied into the scenery folder and included by the
// chosen scenery, in one change kept for undo.
#include <cstdio>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "editing/commands.h"
#include "editing/include_line.h"
#include "editing/module_placement.h"
#include "editing/module_rewrite.h"
#include "engine/records/program_files.h"
#include "engine/scenery/scenery_list.h"
#include "platform/files.h"
#include "platform/raw_file.h"
#include "platform/transaction.h"

namespace trelin::editing {
namespace {

using Place = platform::Transaction::Place;

InstallResult Failed(std::string text, Feedback& feedback, bool refused) {
  return Ended<InstallResult>(refused ? Outcome::Refused : Outcome::Failed, std::move(text),
                              feedback);
}

// The whole file as its bytes stand; false when it cannot be read to its end.
bool ReadBytes(const std::string& path, std::string& bytes) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  char chunk[1 << 16];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, in)) bytes.append(chunk, n);
  const bool ok = !std::ferror(in);
  std::fclose(in);
  return ok;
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

// Why the module cannot be included where the scenery includes it or would include it; "" when
// it can.
std::string PlacementRefusal(const SceneryPlacement& placement, bool present,
                             const std::string& scenery) {
  auto refusal = [&](const char* why) { return msg::kInstallWhere + scenery + why; };
  if (!present) {
    if (placement.endsInBlock || placement.atEnd.inOrigin || placement.atEnd.inScale)
      return refusal(msg::kInstallOpenEnd);
    return "";
  }
  for (const Placement& p : placement.includes) {
    if (p.inOrigin) return refusal(msg::kInstallInOrigin);
    if (p.inScale) return refusal(msg::kInstallInScale);
    if (p.rotated) return refusal(msg::kInstallRotated);
  }
  return "";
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
  std::string sceneryBytes;
  if (!ReadBytes(sceneryPath, sceneryBytes))
    return Failed(ReadFailure(sceneryPath, msg::kSceneryUnchanged), feedback, false);
  InstallResult result;
  platform::Transaction change(programFolder);
  change.Describe(msg::kLabelInstall);
  change.KeepGenerations(settings.UndoChanges);
  const std::string copyPath = InSceneryFolder(settings, moduleName);
  bool written = true;
  auto stage = [&](const std::string& target, std::string_view bytes) {
    if (platform::TextWriter* out = change.Stage(target, Place::Anywhere)) {
      out->Write(bytes);
      written = written && out->Ok();
    }
  };
  // A scenery folder that is the program folder holds the module already.
  platform::TextWriter* out =
      copyPath != module ? change.Stage(copyPath, Place::Anywhere) : nullptr;
  bool traction = false;
  if (change.Status().Ok() && !CopyModule(module, out, feedback, traction))
    return Failed(ReadFailure(module, msg::kSceneryUnchanged), feedback, false);
  written = !out || out->Ok();
  result.includeAdded = !IncludesModule(sceneryBytes, moduleName);
  const SceneryPlacement placement = ScanPlacement(settings, sceneryBytes, moduleName);
  if (std::string refusal = PlacementRefusal(placement, !result.includeAdded, scenery);
      !refusal.empty())
    return Failed(std::move(refusal), feedback, true);
  if (result.includeAdded)
    stage(sceneryPath, WithInclude(sceneryBytes, moduleName, placement.atEnd.rotated));
  if (!written) return Failed(WriteFailure(msg::kSceneryUnchanged), feedback, false);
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
