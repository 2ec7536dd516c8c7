// "Wstaw do scenerii": the wire module copied into the scenery folder and included by the
// chosen scenery, in one change kept for undo.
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

// Whether the file holds `word` in any letter case, read a chunk at a time (a module may be of
// gigabytes); false also when it cannot be read.
bool FileHoldsWord(const std::string& path, std::string_view word) {
  platform::RawFile file;
  if (!file.Open(path, platform::RawFile::Mode::Read)) return false;
  std::string window;
  std::string chunk(platform::kCopyChunk, '\0');
  for (std::int64_t n; (n = file.ReadSome(chunk.data(), chunk.size())) > 0;) {
    // The end of the chunk before, so that a word across two chunks is found.
    window.erase(0, window.size() > word.size() ? window.size() - word.size() : 0);
    window.append(chunk, 0, static_cast<std::size_t>(n));
    if (ContainsNoCase(window, word)) return true;
  }
  return false;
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
  // The scenery file gets its include in place, at its end: it stays the same file, with its
  // permissions, owner and other names, and undo cuts the bytes off again.
  platform::Transaction change(ChangePlacesOf(programFolder, settings));
  change.Describe(msg::kLabelInstall);
  const std::string copyPath = InSceneryFolder(settings, moduleName);
  // A scenery folder that is the program folder holds the module already.
  if (copyPath != module) {
    platform::TextWriter* out = change.Stage(copyPath);
    if (out && !platform::AppendFile(module, *out))
      return Failed(ReadFailure(module, msg::kSceneryUnchanged), feedback, false);
  }
  result.includeAdded = !IncludesModule(sceneryBytes, moduleName);
  const SceneryPlacement placement = ScanPlacement(settings, sceneryBytes, moduleName);
  if (std::string refusal = PlacementRefusal(placement, !result.includeAdded, scenery);
      !refusal.empty())
    return Failed(std::move(refusal), feedback, true);
  if (result.includeAdded)
    change.Append(sceneryPath,
                  IncludeAddition(LineEndsOf(sceneryBytes), moduleName, placement.atEnd.rotated));
  if (!change.Commit()) return ChangeEnded<InstallResult>(change, msg::kSceneryUnchanged, feedback);
  if (std::string cache = BinaryCache(SceneryFolder(settings), scenery); !cache.empty())
    Warn(result, msg::kBinaryCache + cache + msg::kBinaryCacheSuffix, feedback);
  // The scenery's own traction and the module's would both carry current, one above the other.
  if (placement.traction > 0 && FileHoldsWord(module, "endtraction"))
    Warn(result,
         msg::kInstallTraction + WholeText(placement.traction) + msg::kInstallTractionSuffix,
         feedback);
  return result;
}

}  // namespace trelin::editing
