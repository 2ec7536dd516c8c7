// The command lock: one holder at a time, a wait that gives up, and a lock that dies with its
// process.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/messages.h"
#include "engine/records/program_files.h"
#include "support/test_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace trelin {
namespace {

using platform::FileLock;
using std::chrono::milliseconds;

// Both objects live in one process, and the second must still be refused. POSIX record locks from
// fcntl belong to the process and would let it in.
TEST(FileLock, OneHolderAtATime) {
  test::TempFolder tmp;
  const std::string path = tmp / "trelin.lock";
  FileLock first, second;
  EXPECT_EQ(first.Acquire(path, milliseconds(0)), FileLock::Result::Held);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(second.Acquire(path, milliseconds(200)), FileLock::Result::Busy);
  // The steady clock cannot jump, so this shows that Acquire waited the full 200 ms before giving
  // up.
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(200));
  first.Release();
  EXPECT_EQ(second.Acquire(path, milliseconds(0)), FileLock::Result::Held);
  EXPECT_EQ(test::ReadFile(path), "") << "the lock file holds nothing";
}

TEST(FileLock, RefusesWhatIsNoRegularFileAndRunsWhereNoneCanBeMade) {
  test::TempFolder tmp;
  FileLock lock;
  // A folder already has the lock's name, which gives NotRegular; a missing parent folder gives
  // Unavailable instead.
  std::filesystem::create_directory(tmp / "trelin.lock");
  EXPECT_EQ(lock.Acquire(tmp / "trelin.lock", milliseconds(0)), FileLock::Result::NotRegular);
  EXPECT_EQ(lock.Acquire(tmp / "missing/trelin.lock", milliseconds(0)),
            FileLock::Result::Unavailable);
#ifndef _WIN32
  // The link's target does not exist, so creating a file through the link would make "elsewhere".
  std::filesystem::create_symlink(tmp / "elsewhere", tmp / "link.lock");
  EXPECT_EQ(lock.Acquire(tmp / "link.lock", milliseconds(0)), FileLock::Result::NotRegular);
  EXPECT_FALSE(std::filesystem::exists(tmp / "elsewhere")) << "nothing made through the link";
#endif
}

#ifndef _WIN32
TEST(FileLock, DiesWithItsProcess) {
  test::TempFolder tmp;
  const std::string path = tmp / "trelin.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    FileLock held;
    const bool ok = held.Acquire(path, milliseconds(0)) == FileLock::Result::Held;
    (void)!write(ready[1], ok ? "1" : "0", 1);
    pause();  // killed holding the lock
    // _exit would end the child without running the test runner's code or the destructors, such as
    // that of tmp.
    _exit(0);
  }
  char got = 0;
  // Blocks until the child has tried the lock; without this byte the parent could get there first.
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  ASSERT_EQ(got, '1');
  FileLock lock;
  EXPECT_EQ(lock.Acquire(path, milliseconds(50)), FileLock::Result::Busy);
  kill(child, SIGKILL);
  // kill can return before the child is gone. Its end must be awaited, since the next Acquire has
  // no waiting time of its own.
  waitpid(child, nullptr, 0);
  EXPECT_EQ(lock.Acquire(path, milliseconds(0)), FileLock::Result::Held);
}
#endif

TEST(CommandLock, RefusesWithTheBusyMessage) {
  test::TempFolder tmp;
  CommandLock first, second;
  EXPECT_EQ(first.Acquire(tmp.Folder(), CommandLock::Access::Change), "");
  // Even a read-only command is refused while a changing one holds the lock.
  EXPECT_EQ(second.Acquire(tmp.Folder(), CommandLock::Access::ReadOnly), msg::kBusy);
  first.Release();
  EXPECT_EQ(second.Acquire(tmp.Folder(), CommandLock::Access::ReadOnly), "");
  EXPECT_EQ(test::FolderNames(tmp), std::vector<std::string>{"trelin.lock"});
}

}  // namespace
}  // namespace trelin
