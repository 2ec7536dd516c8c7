#pragma once
// A change of several files that lands as a whole or not at all.
//
// Each new file is written complete under a temporary name of its own beside its target
// ("trelin-<identifier>-<n>.tmp", created exclusively); each in-place update of a few bytes is
// recorded together with the bytes it replaces. The journal, trelin.journal in the program
// folder, names every temporary file before it is created and, at Commit, every step with the
// sizes and checksums of the files; once it is on the disk the steps are done and the journal
// is deleted. A process killed at any moment leaves the journal behind: RecoverChange
// (recovery.h) finishes a committed change, or removes the temporaries of one that was not.
//
// Targets are regular files or missing names. A symbolic link, a folder or a special file in a
// target's place is refused (nothing is written through a link), so is a read-only file. By
// default a change keeps what it replaces as the newest generation of the undo store
// (undo_store.h), so that UndoLast can restore it.
//
// One change at a time per program folder: the caller holds the command lock (file_lock.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
};

struct ChangeStatus {
  ChangeError error = ChangeError::None;
  std::string path;  // the file concerned
  bool Ok() const { return error == ChangeError::None; }
};

class Transaction {
 public:
  enum class Place {
    ProgramFolder,  // a file directly in the program folder
    Anywhere,       // a file the caller chose elsewhere (its previous copy is kept by copying)
  };

  // A change in `programFolder` (ending with a separator), where the journal and the undo store
  // live. Nothing is written before the first Stage, Patch or Remove.
  explicit Transaction(std::string programFolder);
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
  // nullptr when refused (see Status()). Once refused, a change refuses everything after.
  TextWriter* Stage(const std::string& target, Place place = Place::ProgramFolder);
  // Replaces bytes in place at `offset` of the existing `target`, within its length.
  bool Patch(const std::string& target, std::int64_t offset, std::string_view bytes,
             Place place = Place::ProgramFolder);
  // Deletes `target` at Commit when it exists.
  bool Remove(const std::string& target, Place place = Place::ProgramFolder);

  // Puts everything in place. False, with Status() and every file as before, when a file could
  // not be written completely or the journal not put on the disk. Once the journal is on the
  // disk the change counts as made: should the host fail a step after that, the next
  // RecoverChange finishes it, and Commit still returns true.
  bool Commit();
  // After a Commit that succeeded: true when every target already held what the change would
  // give it, so that nothing was written and no undo generation kept.
  bool ChangedNothing() const { return unchanged_; }
  const ChangeStatus& Status() const { return status_; }
  const std::string& ProgramFolder() const { return folder_; }

 protected:
  // Called after each step of putting a committed change in place, with the count done; a test
  // that throws here leaves the change as a process killed at that moment would.
  virtual void AfterStep(std::size_t /*done*/) {}
  // Leaves the change as a process killed now would: the journal and the temporaries stay for
  // RecoverChange; the object only closes its files.
  void LeaveAsKilled();

 private:
  friend class UndoAccess;
  struct Staged {
    std::string target, temporary;
    bool existed;
    std::unique_ptr<TextWriter> writer;
  };
  struct Patched {
    std::string target;
    std::int64_t size;
    std::vector<journal::Piece> pieces;
  };

  bool Fail(ChangeError error, const std::string& path);
  // Leaves out the targets that would get the bytes they hold.
  void DropUnchanged();
  bool Begin();
  bool CheckTarget(const std::string& target, Place place, bool mayBeMissing);
  bool Known(const std::string& target) const;
  // A new temporary file in `folder`, named in the journal before it is created.
  std::unique_ptr<TextWriter> NewTemporary(const std::string& folder, std::string& name);
  bool AppendRecord(const journal::RecordOut& record);
  std::vector<journal::Step> Steps() const;
  static bool Rewrite(const Patched& patched);
  void Abandon();

  std::string folder_, label_;
  bool keepUndo_ = true, begun_ = false, committed_ = false, unchanged_ = false;
  int generations_ = 3;  // kUndoGenerations
  std::uint64_t id_ = 0;
  int temporaries_ = 0;
  RawFile journal_;
  ChangeStatus status_;
  std::vector<Staged> staged_;
  std::vector<Patched> patched_;
  std::vector<std::string> removed_;
  std::vector<std::string> outside_;  // the targets outside the program folder
  std::vector<std::string> intents_;  // every temporary named in the journal
  // The undo store's part: where a replaced target is moved, and its steps before and after
  // those of the targets.
  std::vector<std::pair<std::string, std::string>> keptAs_;
  std::vector<journal::Step> before_, after_;
};

}  // namespace trelin::platform
