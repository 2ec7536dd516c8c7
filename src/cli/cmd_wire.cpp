// trelin-cli wire: the scenery wiring command.
#include <cstdio>

#include "base/messages.h"
#include "base/text.h"
#include "cli/cli_app.h"
#include "engine/scenery/scenery_list.h"
#include "engine/wiring_run.h"
#include "engine/wiring_summary.h"

namespace trelin::cli {
namespace {

constexpr const char* kNoFolder =
    "Brak katalogu scenerii: sprawdź sekcję [Sciezka dostepu] w trelin.ini";

// The name as the window's list shows it, or "" when the list could not offer it.
std::string ListedName(const Settings& settings, const std::string& wanted) {
  std::string match;
  for (const std::string& name : SceneryNames(settings)) {
    if (name == wanted) return name;
    if (match.empty() && EqualNoCase(name, wanted)) match = name;
  }
  return match;
}

}  // namespace

std::string ListedScenery(Context& context, const std::string& wanted) {
  ReadSettings(context.programFolder, context.settings, context.feedback);
  if (context.settings.SimulatorFolder.empty()) {
    context.feedback.Message(kNoFolder);
    return "";
  }
  std::string scenery = ListedName(context.settings, wanted);
  if (scenery.empty()) context.feedback.Message(msg::kNoSuchScenery + wanted);
  return scenery;
}

int Wire(Context& context, const Args& args) {
  if (args.size() != 1) {
    std::fputs("usage: trelin-cli wire SCENERY\n", stderr);
    return kUsage;
  }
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
    std::printf("%s\n", WiringSummary(run.stats, context.programFolder).c_str());
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
  return kDone;
}

}  // namespace trelin::cli
