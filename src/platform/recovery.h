#pragma once
// Settling a change that a killed process left behind (see transaction.h), and what a command
// that only reads sees meanwhile.
#include <string>
#include <vector>

#include "platform/journal_format.h"
#include "platform/transaction.h"

namespace trelin::platform {

enum class RecoveryResult {
  Nothing,     // no journal
  RolledBack,  // the change was not committed: its temporaries are removed, no target changed
  Finished,    // the change was committed: it is now in place
  Refused,     // the journal is not one this program wrote, does not agree with the files, or
               // the host refused a step: `status` says which file; every file is left alone
};
struct Recovery {
  RecoveryResult result = RecoveryResult::Nothing;
  ChangeStatus status;
};

// For a command that changes files, holding the command lock, before it reads them. Acts only
// on a journal whose header and records verify, whose temporaries carry this program's names,
// and whose steps not yet done fit the files (lengths and checksums); then deletes it.
Recovery RecoverChange(const std::string& programFolder);

// The committed content of `target` for a command that only reads (and so never recovers):
// the file to read, and the bytes that replace some of its own. With no journal, or one that
// was not committed or does not verify, that is `target` itself.
struct FileView {
  std::string path;                     // "" when the committed change deletes the file
  std::vector<journal::Piece> overlay;  // `now` of each piece replaces the bytes at its offset
  // Puts the overlay into `bytes`, which hold `size` bytes read from `path` at `offset`.
  void Apply(std::int64_t offset, char* bytes, std::size_t size) const;
};
FileView CommittedView(const std::string& programFolder, const std::string& target);

}  // namespace trelin::platform
