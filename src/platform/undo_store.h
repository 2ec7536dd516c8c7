#pragma once
// The undo store: the folder trelin.undo in the program folder keeps what the last three
// changes replaced, one generation per change, written by Transaction::Commit in the same
// journalled step as the change itself. A generation holds, for each file the change touched,
// its previous content (the replaced file itself, moved there, or a copy for a file outside
// the program folder), the note that it did not exist, or, for an in-place update, the bytes
// it replaced: a change of two records of a large dane.bin keeps 92 bytes, not a copy.
//
// Files: trelin.undo/<n>.gen (the generation's description) and trelin.undo/<n>-<k>.dat (the
// kept files), n growing with every change.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/transaction.h"

namespace trelin::platform {

inline constexpr const char* kUndoFolderName = "trelin.undo";
inline constexpr int kUndoGenerations = 3;

struct UndoGeneration {
  std::uint64_t number = 0;          // the newest generation has the largest
  std::string label;                 // what Transaction::Describe gave
  std::vector<std::string> targets;  // the files it restores
};

// The generations kept, newest first. A file of the store that does not verify is none.
std::vector<UndoGeneration> UndoGenerations(const std::string& programFolder);

enum class UndoResult {
  Done,
  Nothing,  // no generation is kept
  Changed,  // `path` is no longer what the change left (or a kept file is gone): nothing done
  Refused,  // `status` says why: a target that is no regular file, read-only, a failed write
};
struct UndoOutcome {
  UndoResult result = UndoResult::Nothing;
  std::string path;
  ChangeStatus status;
};

// Restores the files of the newest generation through one Transaction, which keeps nothing
// itself, and drops the generation: a second call restores the one before. Every file stays
// as it was unless the result is Done. The caller holds the command lock.
UndoOutcome UndoLast(const std::string& programFolder);

// Internal: the undo store's part of Transaction::Commit. Plans the generation of the change:
// where each replaced target goes, the copies of targets outside the program folder, the
// generation's description and the removal of the generations beyond the newest three.
class UndoAccess {
 public:
  static bool Plan(Transaction& change);

 private:
  friend UndoOutcome UndoLast(const std::string& programFolder);
  static void AddSteps(Transaction& change, std::vector<journal::Step> before,
                       std::vector<journal::Step> after);
  static std::unique_ptr<TextWriter> NewTemporary(Transaction& change, const std::string& folder,
                                                  std::string& name);
};

}  // namespace trelin::platform
