// trelin-cli install: the "Wstaw do scenerii" command.
#include <cstdio>

#include "cli/cli_app.h"
#include "editing/commands.h"

namespace trelin::cli {

int Install(Context& context, const Args& args) {
  if (args.size() != 1) {
    std::fputs("usage: trelin-cli install SCENERY\n", stderr);
    return kUsage;
  }
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  const std::string scenery = ListedScenery(context, args[0]);
  if (scenery.empty()) return kRefused;
  const editing::InstallResult result =
      editing::InstallModule(context.programFolder, context.settings, scenery, context.feedback);
  if (!result.Done()) return ExitStatus(result);
  std::printf("%s\n", editing::InstallLine(scenery, result).c_str());
  return kDone;
}

}  // namespace trelin::cli
