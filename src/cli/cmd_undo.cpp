// trelin-cli undo: the last change of the program folder taken back.
#include <cstdio>

#include "cli/cli_app.h"
#include "editing/commands.h"

namespace trelin::cli {

int Undo(Context& context, const Args& args) {
  if (!args.empty()) {
    std::fputs("usage: trelin-cli undo\n", stderr);
    return kUsage;
  }
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  return ExitStatus(editing::UndoLastChange(context.programFolder, context.feedback));
}

}  // namespace trelin::cli
