// The rewrite commands killed at points spread over their run: afterwards, once the folder is
// settled, trelin.scm and dane.bin are both old or both new, and no temporary file is left.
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
#include "engine/records/program_files.h"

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

// The pair as `state` holds it, and nothing else of the program's: no journal, temporary or undo
// generation of an earlier run.
void Restore(const TempFolder& tmp, const FolderState& state) {
  for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) {
    const std::string name = entry.path().filename().string();
    if (name != "trelin.ini" && name != "copy.scm") std::filesystem::remove_all(entry.path());
  }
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
      EXPECT_EQ(RecoverInterruptedChange(tmp.Folder()), "");
      const FolderState state = StateOf(tmp);
      ASSERT_TRUE(state == before || state == after) << "killed after " << i << " sixths of a run";
      for (const std::string& name : FolderNames(tmp))
        EXPECT_TRUE(IsSettledProgramFile(name) && name != "trelin.lock") << name;
    }
  }
}

}  // namespace
}  // namespace trelin::test
#endif
