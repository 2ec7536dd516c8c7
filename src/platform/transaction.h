#pragma once
// A change of several files that lands as a whole or not at all.
//
// Each new file is written complete under a temporary name of its own beside its target
// ("trelin-<identifier>-<n>.tmp", created exclusively); each in-place update of a few bytes, and
// each addition at a file's end, is recorded together with what it replaces. The journal,
// trelin.journal in the program folder, names every temporary file before it is created and, at
// Commit, every step with the states (length and checksum) of its files before and after; once
// it is on the disk the steps are done and the journal is deleted. A process killed at any
// moment leaves the journal behind: RecoverChange (recovery.h) finishes a committed change, or
// removes the temporaries of one that was not, as long as the files are still the change's.
//
// A change touches only the files of change_places.h, named there by kind: a target of any
// other place is refused (ChangeError::Outside), as is a symbolic link, a folder or a special
// file in a target's place (nothing is written through a link), or a read-only file. By default
// a change keeps what it replaces as the newest generation of the undo store (undo_store.h), so
// that UndoLast can restore it; a change whose files all end as they were keeps nothing and
// writes nothing.
//
// One change at a time per program folder: the caller holds the command lock (file_lock.h).
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/change_places.h"
#include "platform/journal_format.h"
#include "platform/text_writer.h"

namespace trelin::platform {

inline constexpr const char* kJournalName = "trelin.journal";

enum class ChangeError {
  None,
  NotRegular,  // a symbolic link, folder or special file where a regular file is needed
  ReadOnly,    // a target that may not be written
  Write,       // the host refused a write (full disk, file size limit, no permission...)
  Journal,     // a journal is there already: one that RecoverChange could not settle
  Outside,     // a target that no change may touch (change_places.h)
  Mismatch,    // recovery: the files are no longer the interrupted change's (`path` differs)
};

struct ChangeStatus {
  ChangeError error = ChangeError::None;
  std::string path;  // the file concerned
  bool Ok() const { return error == ChangeError::None; }
};

class Transaction {
 public:
  // A change of the files of `places`, whose program folder holds the journal and the undo
  // store. Nothing is written before the first Stage, Patch, Append or Remove.
  explicit Transaction(ChangePlaces places);
  explicit Transaction(std::string programFolder) : Transaction(ChangePlaces(programFolder)) {}
  // Without a Commit that succeeded: the temporaries and the journal are removed, no target
  // has changed.
  virtual ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Whether Commit keeps what it replaces as an undo generation (the default), and the words
  // that generation is shown with (the command's name).
  void KeepUndo(bool keep) { keepUndo_ = keep; }
  // How many generations the undo store holds once the change is made, this one included
  // (kUndoGenerations unless set; 0 keeps none and drops those kept).
  void KeepGenerations(int count) { generations_ = count; }
  void Describe(std::string label) { label_ = std::move(label); }

  // A writer of the new content of `target`, valid until Commit or the end of the change;
  // nullptr when refused (see Status()). Once refused, a change refuses everything after. The
  // new file takes the permissions of the one it replaces.
  TextWriter* Stage(const std::string& target);
  // Replaces bytes in place at `offset` of the existing `target`, within its length.
  bool Patch(const std::string& target, std::int64_t offset, std::string_view bytes);
  // Adds `bytes` at the end of the existing `target`, in place: the file stays the same file
  // (its permissions, owner and other names are kept).
  bool Append(const std::string& target, std::string_view bytes);
  // Deletes `target` at Commit when it exists.
  bool Remove(const std::string& target);

  // Puts everything in place. False, with Status() and every file as before, when a file could
  // not be written completely or the journal not put on the disk. Once the journal is on the
  // disk the change counts as made: should the host fail a step after that, the next
  // RecoverChange finishes it, and Commit still returns true.
  bool Commit();
  // After a Commit that succeeded: true when every target already held what the change would
  // give it, so that nothing was written and no undo generation kept.
  bool ChangedNothing() const { return unchanged_; }
  const ChangeStatus& Status() const { return status_; }
  const std::string& ProgramFolder() const { return places_.ProgramFolder(); }
  const ChangePlaces& Places() const { return places_; }

 protected:
  // Called after each step of putting a committed change in place, with the count done; a test
  // that throws here leaves the change as a process killed at that moment would.
  virtual void AfterStep(std::size_t /*done*/) {}
  // Leaves the change as a process killed now would: the journal and the temporaries stay for
  // RecoverChange; the object only closes its files.
  void LeaveAsKilled();

 private:
  friend class UndoAccess;
  using FileState = journal::FileState;
  struct Staged {
    std::string target, temporary;
    bool existed;
    std::unique_ptr<TextWriter> writer;
    // The replaced file's state, read on a thread of its own while the new one is written: a
    // module of a gigabyte costs no time of the change.
    std::future<std::optional<FileState>> reading;
    FileState before;
  };
  // Ends the readings of the replaced files early when the change is given up.
  std::atomic<bool> stopReading_{false};
  struct Patched {
    std::string target;
    std::int64_t size;
    std::vector<journal::Piece> pieces;
    FileState before, after;
  };
  struct Appended {
    std::string target;
    std::string bytes;
    FileState before, after;
  };
  struct Removed {
    std::string target;
    FileState before;
  };

  bool Fail(ChangeError error, const std::string& path);
  bool Begin();
  bool CheckTarget(const std::string& target, bool mayBeMissing);
  bool Known(const std::string& target) const;
  // A new temporary file in `folder`, named in the journal before it is created.
  std::unique_ptr<TextWriter> NewTemporary(const std::string& folder, std::string& name);
  bool AppendRecord(const journal::RecordOut& record);
  // The states of every target before and after the change; false when one cannot be read.
  bool TakeStates();
  // Leaves out the targets that would end as they are.
  void DropUnchanged();
  std::vector<journal::Step> Steps() const;
  static bool Rewrite(const Patched& patched);
  void Abandon();

  ChangePlaces places_;
  std::string label_;
  bool keepUndo_ = true, begun_ = false, committed_ = false, unchanged_ = false;
  int generations_ = 3;  // kUndoGenerations
  std::uint64_t id_ = 0;
  int temporaries_ = 0;
  RawFile journal_;
  ChangeStatus status_;
  std::vector<Staged> staged_;
  std::vector<Patched> patched_;
  std::vector<Appended> appended_;
  std::vector<Removed> removed_;
  std::vector<std::string> intents_;  // every temporary named in the journal
  // The undo store's part: where a replaced target is moved, and its steps before and after
  // those of the targets.
  std::vector<std::pair<std::string, std::string>> keptAs_;
  std::vector<journal::Step> before_, after_;
};

}  // namespace trelin::platform
