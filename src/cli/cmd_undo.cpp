// trelin-cli undo: the last change of the program folder taken back.
#include <cstdio>

#include "base/messages.h"
#include "cli/cli_app.h"
#include "cli/console_text.h"
#include "editing/commands.h"
#include "platform/undo_store.h"

namespace trelin::cli {

int Undo(Context& context, const Args&) {
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  // Named before it goes, as the window's tip names it.
  const std::vector<platform::UndoGeneration> kept =
      platform::UndoGenerations(context.programFolder);
  const editing::Result result = editing::UndoLastChange(context.programFolder, context.feedback);
  if (result.Done() && !kept.empty()) PrintLine(stdout, msg::kUndone + kept.front().label + '.');
  return ExitStatus(result);
}

}  // namespace trelin::cli
