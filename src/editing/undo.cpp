// Undo of the last change: the newest generation of the undo store put back.
#include "base/messages.h"
#include "editing/commands.h"
#include "engine/records/program_files.h"
#include "platform/undo_store.h"

namespace trelin::editing {

// Only the outcomes other than Done show a message; a successful undo returns an empty Result and
// leaves any wording to the caller.
Result UndoLastChange(const std::string& programFolder, Feedback& feedback) {
  const platform::UndoOutcome outcome = platform::UndoLast(programFolder);
  switch (outcome.result) {
    case platform::UndoResult::Done:
      return Result{};
    case platform::UndoResult::Nothing:
      return Ended(Outcome::Refused, msg::kNothingToUndo, feedback);
    case platform::UndoResult::Changed:
      return Ended(Outcome::Refused,
                   msg::kUndoChangedPrefix + outcome.path + msg::kUndoChangedSuffix, feedback);
    // Leaves the switch because this result alone does not tell a refusal from a failure: the
    // status below decides, and also supplies the message.
    case platform::UndoResult::Refused:
      break;
  }
  return Ended(IsRefusal(outcome.status) ? Outcome::Refused : Outcome::Failed,
               ChangeMessage(outcome.status, msg::kFilesUnchanged), feedback);
}

}  // namespace trelin::editing
