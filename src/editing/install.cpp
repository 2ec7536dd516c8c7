// "Wstaw do scenerii": the wire module copied into the scenery folder and included by the
// chosen scenery, in one change kept for undo.
#include "base/messages.h"
#include "base/text.h"
#include "editing/commands.h"
#include "editing/include_line.h"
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

// Whether the scenery includes the module by the grammar, and how its lines end; false when it
// cannot be read to its end.
bool ReadScenery(const std::string& path, std::string_view moduleName, bool& included,
                 LineEnds& ends) {
  platform::RawFile file;
  if (!file.Open(path, platform::RawFile::Mode::Read, platform::RawFile::Links::Follow))
    return false;
  ParameterTokens tokens(file, {}, false);
  included = IncludesModule(tokens, moduleName);
  return !tokens.Failed() && ReadLineEnds(path, ends);
}

}  // namespace

InstallResult InstallModule(const std::string& programFolder, const Settings& settings,
                            const std::string& scenery, Feedback& feedback,
                            const std::string& moduleName) {
  const std::string module = ModulePath(programFolder);
  if (std::string refusal = Check(module, settings, scenery); !refusal.empty())
    return Failed(std::move(refusal), feedback, true);
  const std::string sceneryPath = InSceneryFolder(settings, scenery);
  bool included = false;
  LineEnds ends;
  if (!ReadScenery(sceneryPath, moduleName, included, ends))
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
  result.includeAdded = !included;
  if (result.includeAdded) change.Append(sceneryPath, IncludeAddition(ends, moduleName));
  if (!change.Commit()) return ChangeEnded<InstallResult>(change, msg::kSceneryUnchanged, feedback);
  if (std::string cache = BinaryCache(SceneryFolder(settings), scenery); !cache.empty()) {
    result.warning = msg::kBinaryCache + cache + msg::kBinaryCacheSuffix;
    feedback.Message(result.warning);
  }
  return result;
}

}  // namespace trelin::editing
