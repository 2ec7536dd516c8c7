// trelin-cli wire: the scenery wiring command.
#include <cstdio>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/text.h"
#include "cli/cli_app.h"
#include "cli/console_text.h"
#include "engine/scenery/scenery_list.h"
#include "engine/wiring_run.h"
#include "engine/wiring_summary.h"

namespace trelin::cli {
namespace {

// The name as the window's list shows it, or "" when the list could not offer it. Besides the
// exact bytes, a name that reads the same: the user types what `scenes` printed, in the
// console's encoding, while the file's name may be in the sceneries' code page.
std::string ListedName(const Settings& settings, const std::string& wanted) {
  const std::u32string folded = FoldedText(wanted);
  std::string match;
  for (const std::string& name : SceneryNames(settings)) {
    if (name == wanted) return name;
    if (match.empty() && (EqualNoCase(name, wanted) || FoldedText(name) == folded)) match = name;
  }
  return match;
}

}  // namespace

std::string ListedScenery(Context& context, const std::string& wanted) {
  const SettingsRead read = ReadConfiguration(context);
  if (context.settings.SimulatorFolder.empty()) {
    // A missing file or scenery folder has been named already; an empty line has not.
    if (read.file == SettingsRead::File::Read && read.withoutScenery.empty())
      context.feedback.Message(msg::kCliNoSimulatorFolder);
    return "";
  }
  std::string scenery = ListedName(context.settings, wanted);
  if (scenery.empty()) {
    context.feedback.Message(msg::kNoSuchScenery + wanted);
    context.feedback.Message(msg::kSceneryFolderIs + SceneryFolder(context.settings) +
                             msg::kListScenes);
  }
  return scenery;
}

int Wire(Context& context, const Args& args) {
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  std::string scenery = ListedScenery(context, args[0]);
  if (scenery.empty()) return kRefused;
  try {
    ThrottledFeedback status(context.feedback);
    const RunResult run =
        WireScenery(context.programFolder, context.settings, &scenery, context.seed, status);
    status.Flush();
    if (run.refusal) {
      context.feedback.Message(run.refusal->message);
      return kRefused;
    }
    PrintLine(stdout, WiringSummary(run.stats, context.programFolder, context.settings));
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
  return kDone;
}

}  // namespace trelin::cli
