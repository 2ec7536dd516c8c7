#pragma once
// An advisory lock of the host on one file (flock on POSIX, LockFileEx on Windows), held for
// the life of the object or until Release. The host releases it when the process ends, however
// it ends, so the lock of a process that was killed never blocks the next one. Two FileLock
// objects exclude each other within one process too.
#include <chrono>
#include <string>

#include "platform/raw_file.h"

namespace trelin::platform {

class FileLock {
 public:
  enum class Result {
    Held,         // this object now holds the lock
    Busy,         // another holder kept it for the whole wait
    NotRegular,   // a symbolic link, folder or special file in the lock file's place
    Unavailable,  // the lock file cannot be made (a missing or read-only folder)
  };

  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Opens or creates the lock file at `path` (never through a symbolic link) and takes its lock,
  // trying again for up to `wait` while another holder keeps it.
  Result Acquire(const std::string& path, std::chrono::milliseconds wait);
  void Release();
  bool Held() const { return held_; }

 private:
  RawFile file_;
  bool held_ = false;
};

}  // namespace trelin::platform
