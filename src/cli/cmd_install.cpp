// trelin-cli install: the "Wstaw do scenerii" command.
#include <cstdio>

#include "cli/cli_app.h"
#include "cli/console_text.h"
#include "editing/commands.h"

namespace trelin::cli {

int Install(Context& context, const Args& args) {
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  // Needed before InstallModule, since this call also fills `context.settings`; an empty name has
  // been reported already.
  const std::string scenery = ListedScenery(context, args[0]);
  if (scenery.empty()) return kRefused;
  const editing::InstallResult result =
      editing::InstallModule(context.programFolder, context.settings, scenery, context.feedback);
  // InstallModule shows the message of a refusal itself, which leaves just the exit status to
  // give.
  if (!result.Done()) return ExitStatus(result);
  PrintLine(stdout, editing::InstallLine(scenery, result));
  return kDone;
}

}  // namespace trelin::cli
