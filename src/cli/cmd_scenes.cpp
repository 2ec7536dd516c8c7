// trelin-cli scenes: the scenery files that the window's list would show.
#include <cstdio>

#include "cli/cli_app.h"
#include "engine/scenery/scenery_list.h"
#include "engine/wiring_run.h"

namespace trelin::cli {

int Scenes(Context& context, const Args& args) {
  if (!args.empty()) {
    std::fputs("usage: trelin-cli scenes\n", stderr);
    return kUsage;
  }
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  ReadSettings(context.programFolder, context.settings, context.feedback);
  if (context.settings.SimulatorFolder.empty()) return kRefused;
  for (const std::string& name : SceneryNames(context.settings)) std::printf("%s\n", name.c_str());
  return kDone;
}

}  // namespace trelin::cli
