#pragma once
// One running program per program folder.
#include <string>

#include "platform/file_lock.h"

namespace trelin::app {

// The host's lock on trelin.instance in the program folder, held for the life of this object.
// The host releases it when the process ends, so the lock of an instance that crashed does not
// block the next start.
class SingleInstance {
 public:
  // True when this process now holds the lock of `programFolder` (also when it held it already);
  // false while another process holds it. A folder where the file cannot be made (missing, or
  // not writable) lets the program run, as there is nothing it could change there; so does a
  // symbolic link, a folder or a special file in the lock file's place, which is not opened:
  // `unusable` then gets the message to show (the commands' own lock still holds).
  bool Acquire(const std::string& programFolder, std::string* unusable = nullptr);

  // The lock file's path for `programFolder`.
  static std::string LockPath(const std::string& programFolder);

 private:
  platform::FileLock lock_;
};

}  // namespace trelin::app
