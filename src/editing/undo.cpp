// Undo of the last change: the newest generation of the undo store put back.
#include "base/messages.h"
#include "editing/commands.h"
#include "engine/records/program_files.h"
#include "platform/undo_store.h"

namespace trelin::editing {

UndoStatus UndoLastChange(const std::string& programFolder, Feedback& feedback) {
  const platform::UndoOutcome outcome = platform::UndoLast(ChangePlacesOf(programFolder));
  switch (outcome.result) {
    case platform::UndoResult::Done:
      return UndoStatus::Done;
    case platform::UndoResult::Nothing:
      feedback.Message(msg::kNothingToUndo);
      return UndoStatus::Refused;
    case platform::UndoResult::Changed:
      feedback.Message(msg::kUndoChangedPrefix + outcome.path + msg::kUndoChangedSuffix);
      return UndoStatus::Refused;
    case platform::UndoResult::Damaged:
      feedback.Message(msg::kUndoDamagedPrefix + outcome.path + msg::kUndoDamagedSuffix);
      return UndoStatus::Refused;
    case platform::UndoResult::Refused:
      break;
  }
  feedback.Message(ChangeMessage(outcome.status, msg::kFilesUnchanged));
  return IsRefusal(outcome.status) ? UndoStatus::Refused : UndoStatus::Failed;
}

}  // namespace trelin::editing
