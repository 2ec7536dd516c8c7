#pragma once
// The undo store: the folder trelin.undo in the program folder keeps what the last three
// changes replaced, one generation per change, written by Transaction::Commit in the same
// journalled step as the change itself. A generation holds, for each file the change touched,
// its state before and after the change (length and checksum) and its previous content: the
// replaced file itself, moved there, or a copy for a scenery file; the note that it did not
// exist; for an in-place update the bytes it replaced (a change of two records of a large
// dane.bin keeps 92 bytes, not a copy); for bytes added at a file's end, the length before.
//
// Undo puts back only what the change left: every file must still be as the generation says the
// change left it, every kept file as it recorded it, or nothing is done.
//
// Files: trelin.undo/<n>.gen (the generation's description) and trelin.undo/<n>-<k>.dat (the
// kept files), n growing with every change.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/change_places.h"
#include "platform/transaction.h"

namespace trelin::platform {

inline constexpr int kUndoGenerations = 3;

struct UndoGeneration {
  std::uint64_t number = 0;          // the newest generation has the largest
  std::string label;                 // what Transaction::Describe gave
  std::vector<std::string> targets;  // the files it restores (as recorded, below its folder)
  bool damaged = false;              // fails its own checks: undo refuses it
};

// The generations kept, newest first. The newest is listed even when damaged (or of the version
// before), so that undo refuses it rather than undoing an older change; older ones only when
// they verify.
std::vector<UndoGeneration> UndoGenerations(const std::string& programFolder);

enum class UndoResult {
  Done,
  Nothing,  // no generation is kept
  Changed,  // `path` is no longer what the change left, or is gone (or the generation is of
            // the version before, which kept no states): nothing done
  Damaged,  // the newest generation, `path`, fails its own checks: nothing done
  Refused,  // `status` says why: a target that is no regular file, read-only, a failed write
};
struct UndoOutcome {
  UndoResult result = UndoResult::Nothing;
  std::string path;
  ChangeStatus status;
};

// Restores the files of the newest generation through one Transaction, which keeps nothing
// itself, and drops the generation: a second call restores the one before. Every file stays
// as it was unless the result is Done; restored bytes are verified against their recorded
// checksum before anything is replaced. The caller holds the command lock.
UndoOutcome UndoLast(const ChangePlaces& places);
inline UndoOutcome UndoLast(const std::string& programFolder) {
  return UndoLast(ChangePlaces(programFolder));
}

// Internal: the undo store's part of Transaction::Commit. Plans the generation of the change:
// where each replaced target goes, the copies of scenery files, the generation's description
// and the removal of the generations beyond the newest three.
class UndoAccess {
 public:
  static bool Plan(Transaction& change);

 private:
  friend UndoOutcome UndoLast(const ChangePlaces& places);
  static void AddSteps(Transaction& change, std::vector<journal::Step> before,
                       std::vector<journal::Step> after);
};

}  // namespace trelin::platform
