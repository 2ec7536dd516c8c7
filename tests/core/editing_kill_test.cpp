// The rewrite commands killed at points spread over their run: afterwards, once the next
// command has settled the folder, trelin.scm and dane.bin are both old or both new.
#include <gtest/gtest.h>

#ifdef _WIN32
TEST(KilledRewrite, LeavesTheOldOrTheNewFiles) {
  GTEST_SKIP() << "kills a forked copy of the test process, and Windows has no fork";
}
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "core/editing_support.h"
#include "editing/commands.h"
#include "engine/program_files.h"

namespace trelin::test {
namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

struct FolderState {
  std::string module, data;
  bool operator==(const FolderState&) const = default;
};

FolderState StateOf(const TempFolder& tmp) {
  return {ReadFile(tmp / "trelin.scm"), ReadFile(tmp / "dane.bin")};
}

void Restore(const TempFolder& tmp, const FolderState& state) {
  for (const char* name : {"temp.scm", "dane.tmp"}) std::filesystem::remove(tmp / name);
  WriteFile(tmp / "trelin.scm", state.module);
  WriteFile(tmp / "dane.bin", state.data);
}

// Runs `command` in a child process, killed after `delay` unless it ended before.
void RunKilledAfter(const std::function<void()>& command, std::chrono::microseconds delay) {
  pid_t pid = fork();
  if (pid == 0) {
    command();
    _exit(0);
  }
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

struct KillCase {
  const char* name;
  std::function<void(const std::string& folder)> command;
};

TEST(KilledRewrite, LeavesTheOldOrTheNewFiles) {
  const KillCase cases[] = {
      {"wire removal",
       [](const std::string& folder) {
         Settings settings;
         RecordingFeedback feedback;
         editing::PoleCheck check = editing::CheckUnlink(folder, "5", "7");
         editing::RunUnlink(folder, settings, check, feedback);
       }},
      {"redundant-wire removal",
       [](const std::string& folder) {
         Settings settings;
         RecordingFeedback feedback;
         settings.CopyFilePath = folder + "copy.scm";
         editing::Prune(folder, settings, feedback);
       }},
  };
  TempFolder tmp;
  WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
  std::vector<Lines> parts;
  for (int i = 0; i < 6000; ++i) parts.push_back(Declaration(2 + i % 3, 3 + i % 3));
  parts.insert(parts.begin() + 3000, Declaration(5, 7));
  const FolderState before{CrLf(Join(parts)), DataBytes(PoleRow(10))};
  parts.erase(parts.begin() + 1500, parts.end());
  WriteFile(tmp / "copy.scm", CrLf(Join(parts)));
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restore(tmp, before);
    const auto start = Clock::now();
    c.command(tmp.Folder());
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    const FolderState after = StateOf(tmp);
    ASSERT_NE(after, before);
    // The points spread from the start to twice the run's length; where each falls in the run
    // depends on the host, and every one must leave a settled folder.
    for (int i = 0; i < 12; ++i) {
      Restore(tmp, before);
      RunKilledAfter([&] { c.command(tmp.Folder()); }, took * i / 6);
      RecoverInterruptedChange(tmp.Folder());
      const FolderState state = StateOf(tmp);
      ASSERT_TRUE(state == before || state == after) << "killed after " << i << " sixths of a run";
      EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
      EXPECT_FALSE(std::filesystem::exists(tmp / "dane.tmp"));
    }
  }
}

}  // namespace
}  // namespace trelin::test
#endif
