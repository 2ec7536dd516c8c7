/*
 * Names the program's files in a folder, gives readers the committed pole data and turns a failed
 * change into a message. A command enters through CommandLock::Acquire, which takes the lock and,
 * for a change, settles a leftover journal through RecoverInterruptedChange before it checks the
 * module and pole data files. Acquire and RecoverInterruptedChange answer with an empty string for
 * success, so a caller must stop on any text. The only state kept here is the lock inside
 * CommandLock.
 */
#include "engine/records/program_files.h"

#include "base/messages.h"
#include "platform/files.h"

namespace trelin {

// Plain concatenation, as in the two functions below: the folder must already end with its
// separator.
std::string ModulePath(const std::string& f) {
  return f + platform::kModuleFile;
}
std::string LockPath(const std::string& f) {
  return f + "trelin.lock";
}
std::string InstancePath(const std::string& f) {
  return f + "trelin.instance";
}

std::string NotRegularMessage(const std::string& path) {
  return std::string("Plik ") + path + msg::kNotRegularSuffix;
}

std::string UnusableFile(const std::string& path) {
  const platform::PathKind kind = platform::KindOf(path);
  if (kind != platform::PathKind::Link && kind != platform::PathKind::Special) return {};
  return NotRegularMessage(path);
}

platform::ChangePlaces ChangePlacesOf(const std::string& folder, const Settings& settings) {
  if (settings.SimulatorFolder.empty()) return platform::ChangePlaces(folder);
  return platform::ChangePlaces(folder, platform::ResolvePath(settings.SimulatorFolder));
}

platform::ChangePlaces ChangePlacesOf(const std::string& folder) {
  // Read for the simulator folder alone: a command reports its configuration when it reads it.
  Settings settings;
  NullFeedback silent;
  ReadSettings(folder, settings, silent);
  return ChangePlacesOf(folder, settings);
}

// These four errors must stay the ones ChangeMessage words individually. RefusedRun tests this
// first and then passes an empty `unchanged`, which only the default branch there would use.
bool IsRefusal(const platform::ChangeStatus& status) {
  switch (status.error) {
    case platform::ChangeError::NotRegular:
    case platform::ChangeError::Journal:
    case platform::ChangeError::Outside:
    case platform::ChangeError::Mismatch:
      return true;
    default:
      return false;
  }
}

std::string ChangeMessage(const platform::ChangeStatus& status, const char* unchanged) {
  switch (status.error) {
    case platform::ChangeError::NotRegular:
      return NotRegularMessage(status.path);
    case platform::ChangeError::Journal:
      return std::string("Plik ") + status.path + msg::kUnknownJournalSuffix;
    case platform::ChangeError::Outside:
      return std::string("Plik ") + status.path + msg::kOutsideSuffix;
    case platform::ChangeError::Mismatch:
      return msg::kJournalMismatch + status.path + msg::kJournalMismatchSuffix;
    default:
      return std::string(msg::kCannotWrite) + unchanged;
  }
}

platform::FileView PoleDataView(const std::string& folder) {
  // trelin.ini is read only when there is a change to look at.
  if (platform::KindOf(folder + platform::kJournalName) == platform::PathKind::Missing)
    return platform::FileView{PoleDataPath(folder), {}};
  // The journal reaches the disk before the first target changes, so while one exists the bytes of
  // dane.bin alone may be a half-made change.
  return platform::CommittedView(ChangePlacesOf(folder), PoleDataPath(folder));
}

bool PatchRecord(platform::Transaction& change, const std::string& folder, std::int64_t n,
                 const PoleRecord& record) {
  const RecordBytes bytes = EncodeRecord(record);
  // Records count from 1: record 1 starts at offset 0 and record 3 at 2 * kRecordSize.
  return change.Patch(PoleDataPath(folder), (n - 1) * kRecordSize,
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string RecoverInterruptedChange(const std::string& folder) {
  if (platform::KindOf(folder + platform::kJournalName) == platform::PathKind::Missing) return {};
  const platform::Recovery recovery = platform::RecoverChange(ChangePlacesOf(folder));
  if (recovery.result != platform::RecoveryResult::Refused) return {};
  // A failed write is no refusal to ChangeMessage, which would word it as a change that cannot be
  // written; here one already begun cannot be finished.
  if (recovery.status.error == platform::ChangeError::Write)
    return msg::kCannotFinish + recovery.status.path;
  return ChangeMessage(recovery.status, "");
}

std::string CommandLock::Acquire(const std::string& folder, Access access) {
  switch (lock_.Acquire(LockPath(folder), kWait)) {
    case platform::FileLock::Result::Busy:
      return msg::kBusy;
    case platform::FileLock::Result::NotRegular:
      return NotRegularMessage(LockPath(folder));
    default:
      break;
  }
  // Must come before the recovery, which may write: a reader leaves the journal as it is.
  if (access == Access::ReadOnly) return {};
  std::string refusal = RecoverInterruptedChange(folder);
  // A link or a special file in the place of the pair stops every change before it starts.
  for (const std::string& path : {ModulePath(folder), PoleDataPath(folder)})
    if (refusal.empty()) refusal = UnusableFile(path);
  // A refused command does not run, so it must not keep others waiting for the lock.
  if (!refusal.empty()) lock_.Release();
  return refusal;
}

}  // namespace trelin
