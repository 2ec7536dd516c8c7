// trelin-cli scenes: the scenery files that the window's list would show.
#include <cstdio>

#include "base/messages.h"
#include "cli/cli_app.h"
#include "cli/console_text.h"
#include "engine/scenery/scenery_list.h"

namespace trelin::cli {

int Scenes(Context& context, const Args&) {
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  const SettingsRead read = ReadConfiguration(context);
  if (context.settings.SimulatorFolder.empty()) {
    if (read.file == SettingsRead::File::Read && read.withoutScenery.empty())
      context.feedback.Message(msg::kCliNoSimulatorFolder);
    return kRefused;
  }
  // Each as `wire` takes it back when typed in this console.
  for (const std::string& name : SceneryNames(context.settings))
    PrintLine(stdout, ConsoleName(name));
  return kDone;
}

}  // namespace trelin::cli
