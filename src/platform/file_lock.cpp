/*
 * Takes a host lock on a file by polling until a deadline, and lets go by closing the file;
 * acquiring again first drops any lock already held.
 */
#include "platform/file_lock.h"

#include <thread>

#include "platform/files.h"

namespace trelin::platform {

FileLock::Result FileLock::Acquire(const std::string& path, std::chrono::milliseconds wait) {
  Release();
  auto notRegular = [&] {
    const PathKind kind = KindOf(path);
    return kind != PathKind::Missing && kind != PathKind::Regular;
  };
  if (notRegular()) return Result::NotRegular;
  // A lock file that may not be written still locks.
  if (!file_.Open(path, RawFile::Mode::Append) && !file_.Open(path, RawFile::Mode::Read))
    return notRegular() ? Result::NotRegular : Result::Unavailable;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // The lock is tried before the clock is read, so a wait of zero still makes one attempt.
  while (!file_.TryLock()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      file_.Close();
      return Result::Busy;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  held_ = true;
  return Result::Held;
}

void FileLock::Release() {
  file_.Close();
  held_ = false;
}

}  // namespace trelin::platform
