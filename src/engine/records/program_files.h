#pragma once
// The files of the program folder, and the program's side of a change of them.
//
// Every command that changes trelin.scm or dane.bin does it through one platform::Transaction
// (platform/transaction.h): the new files complete under temporary names, the in-place record
// updates with the bytes they replace, a journal on the disk before the first target changes,
// and the previous state kept as an undo generation. One command at a time holds the command
// lock (CommandLock); one that changes files first settles a change that a killed command left.
//
// What the program uses in its folder must be a regular file or a missing name: a symbolic
// link, a folder or a special file (FIFO, device, socket) in the place of trelin.scm, dane.bin,
// trelin.lock, trelin.instance, trelin.journal or a file of the undo store is refused with a
// message naming it, and nothing is changed; nothing is ever written through a link.
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/records/pole_data.h"
#include "platform/file_lock.h"
#include "platform/recovery.h"
#include "platform/transaction.h"
#include "settings/settings.h"

namespace trelin {

std::string ModulePath(const std::string& programFolder);    // trelin.scm
std::string LockPath(const std::string& programFolder);      // trelin.lock
std::string InstancePath(const std::string& programFolder);  // trelin.instance

// The places a change of `programFolder` may touch: its own files, the undo store and the
// scenery folder of the simulator folder that its trelin.ini names (none when it names none,
// or one without a scenery folder).
platform::ChangePlaces ChangePlacesOf(const std::string& programFolder);
// The same with the simulator folder of `settings` (read from that folder's trelin.ini).
platform::ChangePlaces ChangePlacesOf(const std::string& programFolder, const Settings& settings);

// The message of a change that could not be made: the refusal of a file that is not a regular
// one, of a file no change may touch, of a journal the program cannot use or one whose files
// have changed since (IsRefusal), else the write failure msg::kCannotWrite followed by
// `unchanged`.
std::string ChangeMessage(const platform::ChangeStatus& status, const char* unchanged);
bool IsRefusal(const platform::ChangeStatus& status);
// "Plik <path> nie jest zwykłym plikiem…": the refusal of the file policy above.
std::string NotRegularMessage(const std::string& path);
// NotRegularMessage when `path` names a symbolic link or a special file; "" otherwise. A folder
// in a file's place is left to each command, which reads it as a missing file (as it always
// has); a change refuses it as a target.
std::string UnusableFile(const std::string& path);

// The committed content of dane.bin for a command that only reads (platform::CommittedView).
platform::FileView PoleDataView(const std::string& programFolder);

// Records record `n` (1-based) of dane.bin as an in-place update of `change`.
bool PatchRecord(platform::Transaction& change, const std::string& programFolder, std::int64_t n,
                 const PoleRecord& record);

// Settles a change that a killed command left (platform::RecoverChange, with the places of
// ChangePlacesOf). "" when the folder is settled, else the message of a refusal: the journal
// and every file are left alone.
std::string RecoverInterruptedChange(const std::string& programFolder);

// The lock of one command on the program folder (trelin.lock), held until Release or the end
// of the object; the window holds it only while a command runs.
class CommandLock {
 public:
  enum class Access {
    ReadOnly,  // reads only, and never recovers, renames, writes or deletes anything
    Change,    // may change files: an interrupted change is settled first
  };
  // How long a second command waits for the first one before it gives up.
  static constexpr std::chrono::milliseconds kWait{2000};

  // "" when the command may run; else the message to show (msg::kBusy while another process
  // keeps the lock; for a change also a journal that cannot be settled, or a link or special
  // file in the place of trelin.scm or dane.bin), and nothing has changed. A folder where the lock
  // file cannot be made (it is missing or may not be written) runs unlocked: nothing can change
  // there.
  std::string Acquire(const std::string& programFolder, Access access);
  void Release() { lock_.Release(); }

 private:
  platform::FileLock lock_;
};

}  // namespace trelin
