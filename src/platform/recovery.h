#pragma once
// Settling a change that a killed process left behind (see transaction.h), and what a command
// that only reads sees meanwhile.
#include <string>
#include <vector>

#include "platform/change_places.h"
#include "platform/journal_format.h"
#include "platform/transaction.h"

namespace trelin::platform {

enum class RecoveryResult {
  Nothing,     // no journal
  RolledBack,  // the change was not committed: its temporaries are removed, no target changed
  Finished,    // the change was committed: it is now in place
  Refused,     // every file is left alone, the journal too; `status` says why: a journal that
               // this program did not write or that names a file no change may touch
               // (ChangeError::Journal), files in none of the states the change goes through
               // (ChangeError::Mismatch, the first file that differs), a failed step (Write)
};
struct Recovery {
  RecoveryResult result = RecoveryResult::Nothing;
  ChangeStatus status;
};

// For a command that changes files, holding the command lock, before it reads them. Acts only
// on a journal whose header and records verify, that names only files a change may touch
// (change_places.h) and only temporaries of its own, and whose files are all in the state
// before the change, after it, or after one of its steps; then finishes it and deletes the
// journal. `places` gives the simulator folder that an install's journal names files below.
Recovery RecoverChange(const ChangePlaces& places);
inline Recovery RecoverChange(const std::string& programFolder) {
  return RecoverChange(ChangePlaces(programFolder));
}

// The committed content of `target` for a command that only reads (and so never recovers):
// the file to read, and the bytes that replace some of its own. With no journal, or one that
// was not committed, does not verify or does not fit the files, that is `target` itself.
// Bytes that a change appends to a file are not shown.
struct FileView {
  std::string path;                     // "" when the committed change deletes the file
  std::vector<journal::Piece> overlay;  // `now` of each piece replaces the bytes at its offset
  // Puts the overlay into `bytes`, which hold `size` bytes read from `path` at `offset`.
  void Apply(std::int64_t offset, char* bytes, std::size_t size) const;
};
FileView CommittedView(const ChangePlaces& places, const std::string& target);
inline FileView CommittedView(const std::string& programFolder, const std::string& target) {
  return CommittedView(ChangePlaces(programFolder), target);
}

}  // namespace trelin::platform
