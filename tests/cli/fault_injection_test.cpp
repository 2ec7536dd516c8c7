// trelin-cli killed at random moments of its rewrites of a large trelin.scm, and made to fail
// its writes: trelin.scm is always its old or its new content, dane.bin agrees with it once the
// next command has settled the folder, and the next command works.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "cli/line_folder.h"
#include "core/editing_support.h"
#include "engine/records/program_files.h"

namespace trelin::test {
namespace {

using Clock = std::chrono::steady_clock;

// The declarations of a module, each from its comment line to its empty line.
// The module in parts: what stands before the first comment line (the power source), then
// each comment line with the lines up to the next one.
std::vector<std::string> Sections(const std::string& module) {
  std::vector<std::string> parts;
  for (std::size_t at = 0, next; at < module.size(); at = next) {
    next = module.find("\n//", at + (at == 0 ? 0 : 1));
    next = next == std::string::npos ? module.size() : next + 1;
    parts.push_back(module.substr(at, next - at));
  }
  return parts;
}

// One command that changes files and what it turns the folder into.
struct Rewrite {
  Args args;
  FolderState before, after;
  FolderState afterNext;  // the next run of the same command, from `after`
  int nextStatus =
      0;  // its exit status: 1 where it finds nothing left to do (the pair wired, gone)
  std::string problemsBefore, problemsAfter;  // what `problems 1` prints of each
};

// The scenery, wired once per process, and the commands that change its result.
class Fixture {
 public:
  static Fixture& Get() {
    static Fixture fixture;
    return fixture;
  }
  const Rewrite& Of(const std::string& command) const {
    return command == "unlink"    ? unlink_
           : command == "prune"   ? prune_
           : command == "wire"    ? wire_
           : command == "install" ? install_
           : command == "undo"    ? undo_
                                  : link_;
  }
  // A new program folder with the configuration of the scenery and its copy file, for `command`:
  // an install gets a simulator folder of its own inside the folder, which it writes into
  // (the others read the one they share, whose path trelin.run records).
  std::string NewFolder(const std::string& command = "") {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string folder =
        (root_.Path() / ("folder" + std::to_string(folders_++)) / "").string();
    std::filesystem::create_directories(folder);
    std::string ini = ExampleTemplate();
    const std::string sim = command == "install" ? folder + "sim" : (root_.Path() / "sim").string();
    if (command == "install") WriteLineScenery(sim, 4000);
    ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, sim);
    WriteFile(folder + "trelin.ini", ini + "[Kopiowanie pliku]\r\n" + folder + "copy.scm\r\n");
    WriteFile(folder + "copy.scm", copy_);
    return folder;
  }

 private:
  Fixture() {
    WriteLineScenery(root_.Path() / "sim", 4000);
    const std::string folder = NewFolder();
    EXPECT_EQ(RunToEnd(folder, {"wire", "big.scn"}, "2"), 0);
    copy_ = ReadFile(folder + "trelin.scm");  // other sags: the copy file of the pruning
    WriteFile(folder + "copy.scm", copy_);
    const FolderState otherSags = StateOf(folder);
    EXPECT_EQ(RunToEnd(folder, {"wire", "big.scn"}), 0);
    const FolderState wired = StateOf(folder);
    wire_ = Reference(folder, {"wire", "big.scn"}, otherSags, 0);
    // Wire removal of a pair in the middle; manual wiring of two poles not wired yet, on the two
    // sides of the line and 51 m apart, inside the distance window.
    const std::vector<std::string> parts = Sections(wired.module);
    const std::string& middle = parts[parts.size() / 2];
    const std::size_t dash = middle.find('-'), blank = middle.find(' ', 3);
    unlink_ = Reference(
        folder, {"unlink", middle.substr(3, dash - 3), middle.substr(dash + 1, blank - dash - 1)},
        wired, 1);
    link_ = Reference(folder, {"link", "3999", "4000"}, wired, 1);
    // Pruning against the copy: trelin.scm without every fifth section, its source kept.
    FolderState thinned = wired;
    thinned.module.clear();
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (i == 0 || i % 5 != 0) thinned.module += parts[i];
    prune_ = Reference(folder, {"prune"}, thinned, 0);
    // The module put into the scenery; the last wiring taken back (the next undo takes back
    // the one before).
    FolderState installFrom = wired;
    installFrom.others["sim/scenery/big.scn"] =
        ReadFile((root_.Path() / "sim/scenery/big.scn").string());
    install_ = Reference(NewFolder("install"), {"install", "big.scn"}, installFrom, 0);
    undo_ = Reference(folder, {"undo"}, wired, 0);
  }

  static Rewrite Reference(const std::string& folder, const Args& args, const FolderState& from,
                           int nextStatus) {
    Rewrite r{args, from, {}, {}, nextStatus, {}, {}};
    Restore(folder, from);
    r.problemsBefore = Problems(folder);
    Args all = {"--folder", folder, "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    CliRun run = RunCli(all, folder);
    EXPECT_EQ(run.status, 0) << run.err;
    r.after = StateOf(folder);
    r.problemsAfter = Problems(folder);
    run = RunCli(all, folder);
    EXPECT_EQ(run.status, nextStatus) << run.err;
    r.afterNext = StateOf(folder);
    EXPECT_NE(r.after, r.before);
    EXPECT_GT(r.before.module.size(), 3u << 20) << "a trelin.scm of several megabytes";
    return r;
  }

  TempFolder root_;
  std::string copy_;
  Rewrite unlink_, prune_, link_, wire_, install_, undo_;
  std::mutex mutex_;
  int folders_ = 0;
};

// What one kill left behind, before the folder was settled.
enum Outcome { kCompleted, kOldClean, kRolledBack, kFinished, kNewClean, kOutcomes };
const char* const kOutcomeNames[kOutcomes] = {
    "ended before the kill", "killed: old files, no journal",
    "killed: change not committed, undone", "killed: change committed, finished",
    "killed: new files, no journal"};

struct Tally {
  std::mutex mutex;
  int counts[kOutcomes] = {};
  std::vector<std::string> failures;
  void Add(Outcome o) {
    std::lock_guard<std::mutex> lock(mutex);
    ++counts[o];
  }
  int Kills() {
    std::lock_guard<std::mutex> lock(mutex);
    int kills = 0;
    for (int o = kCompleted + 1; o < kOutcomes; ++o) kills += counts[o];
    return kills;
  }
  // Whether the kills are enough: `kills` of them, and a late one that came after the end.
  bool Enough(int kills) {
    const bool completed = [&] {
      std::lock_guard<std::mutex> lock(mutex);
      return counts[kCompleted] > 0;
    }();
    return completed && Kills() >= kills;
  }
  void Fail(std::string text) {
    std::lock_guard<std::mutex> lock(mutex);
    failures.push_back(std::move(text));
  }
};

// Landed: the kill hit the command before its change was made (the old files stay) or after.
enum class Kill { Broken, LandedBefore, LandedAfter, TooLate };

// The names a settled folder may hold besides its pair: no temporary, no journal; its
// simulator folder's scenery folder neither.
bool OnlyTheProgramsFiles(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (!IsSettledProgramFile(entry.path().filename().string()) && entry.path().filename() != "sim")
      return false;
  if (std::filesystem::is_directory(folder + "sim/scenery"))
    for (const auto& entry : std::filesystem::directory_iterator(folder + "sim/scenery"))
      if (entry.path().filename().string().rfind("trelin-", 0) == 0) return false;
  return true;
}

// Every name under the folder with its size, the lock file aside: what a command that only
// reads must leave as it is.
std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (name == "trelin.lock") continue;
    names.push_back(name + " " +
                    (entry.is_regular_file() ? std::to_string(entry.file_size()) : "<folder>"));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// One kill at `delay` in `folder`: whether it hit the running command, or came after its end;
// Broken when a promise was broken (recorded in `tally`). A command that only reads sees the
// state that settling the folder then gives, and changes nothing.
Kill KillOnce(const std::string& folder, const Rewrite& r, std::chrono::microseconds delay,
              Tally& tally) {
  Restore(folder, r.before);
  // Beside the folder, not in it: what the command said when it fails by itself.
  const std::string errors = folder.substr(0, folder.size() - 1) + ".err";
  Child child(folder, r.args, "1", "/dev/null", errors);
  std::this_thread::sleep_for(delay);
  child.Kill();
  const int status = child.Wait();
  const std::string at = " (kill after " + std::to_string(delay.count()) + " us)";
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    tally.Fail("the command failed" + at + ", status " + std::to_string(status) + ": " +
               ReadFile(errors));
    return Kill::Broken;
  }
  const bool journal = Exists(folder + "trelin.journal");
  const std::vector<std::string> left = Listing(folder);
  const std::string seen = Problems(folder);
  if (Listing(folder) != left) {
    tally.Fail("a command that only reads changed the folder" + at);
    return Kill::Broken;
  }
  const std::string recovery = RecoverInterruptedChange(folder);
  const FolderState settled = StateOf(folder);
  const bool old = settled == r.before;
  if (!recovery.empty() || (!old && settled != r.after) || !OnlyTheProgramsFiles(folder)) {
    std::string names;
    for (const std::string& name : Listing(folder)) names += " " + name;
    tally.Fail("the folder did not settle to the old or the new files" + at + ": " + recovery +
               "; left:" + names);
    return Kill::Broken;
  }
  if (seen != (old ? r.problemsBefore : r.problemsAfter)) {
    tally.Fail("problems did not read the pair that the change left" + at);
    return Kill::Broken;
  }
  tally.Add(!killed   ? kCompleted
            : old     ? (journal ? kRolledBack : kOldClean)
            : journal ? kFinished
                      : kNewClean);
  const int next = RunToEnd(folder, r.args);
  const FolderState result = StateOf(folder);
  if (next != (old ? 0 : r.nextStatus) || result != (old ? r.after : r.afterNext)) {
    const char* files = result == r.before  ? "the old files"
                        : result == r.after ? "the new files"
                                            : "other files";
    tally.Fail("the next command did not give its result" + at + ": exit " + std::to_string(next) +
               ", " + files + " after the " + (old ? "old" : "new") + " ones, " +
               (journal ? "a" : "no") + " journal left by the kill");
    return Kill::Broken;
  }
  return !killed ? Kill::TooLate : old ? Kill::LandedBefore : Kill::LandedAfter;
}

// The cores this process may run on: a container or taskset may give it fewer than the host has.
unsigned CoresAvailable() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

class KilledCli : public ::testing::TestWithParam<const char*> {};

// 200 kills of a running command (50 under the sanitizers) (runs that end first are checked too,
// and do not count), spread over the command's whole run, on as many workers as the machine has
// cores to spare, each with its own folder.
TEST_P(KilledCli, LeavesTheOldOrTheNewFiles) {
  Fixture& fixture = Fixture::Get();
  const Rewrite& r = fixture.Of(GetParam());
  ASSERT_FALSE(HasFailure());
  const std::string probe = fixture.NewFolder(GetParam());
  std::vector<Clock::duration> runs;
  for (int i = 0; i < 3; ++i) {
    Restore(probe, r.before);
    const auto start = Clock::now();
    ASSERT_EQ(RunToEnd(probe, r.args), 0);
    runs.push_back(Clock::now() - start);
  }
  std::sort(runs.begin(), runs.end());
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(runs[1]);

#ifdef __SANITIZE_ADDRESS__
  // Each run is several times slower under the sanitizers, which look for other faults than
  // the kills do: fewer kills there, all of them in the optimised build.
  constexpr int kKills = 50;
#else
  constexpr int kKills = 200;
#endif
  const int workers = static_cast<int>(std::clamp(CoresAvailable() / 2, 1u, 8u));
  Tally tally;
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      const std::string folder = fixture.NewFolder(GetParam());
      std::mt19937 random(1000 + w);
      // Every other kill falls near the end of the run, where the commit and the renames are.
      // The length follows the runs as they go beside the other workers: a run that ended
      // before its kill was shorter than the delay, and the length is taken down to it; a late
      // kill that still found the command running came too early, and the length grows by a
      // quarter (a loaded host may make a run several times as long as it was alone).
      long long n = length.count();
      // With few kills the length may still be growing towards the loaded runs' when they are
      // done: the kills go on until one also came after the end, within the tries of 200.
      for (int k = 0; !tally.Enough(kKills) && k < 1000 / workers; ++k) {
        const long long delay =
            k % 2 ? std::uniform_int_distribution<long long>(n * 4 / 5, n * 21 / 20)(random)
                  : std::uniform_int_distribution<long long>(0, n)(random);
        const Kill kill = KillOnce(folder, r, std::chrono::microseconds(delay), tally);
        if (kill == Kill::Broken) return;
        if (kill == Kill::TooLate) n = std::max(1000LL, std::min(n, delay));
        // A short command (undo) is mostly killed after its change while it ends its process:
        // a late kill that still found it running came too early as well.
        if (kill != Kill::TooLate && k % 2)
          n = std::min(n * 5 / 4 + 1, 20 * static_cast<long long>(length.count()));
      }
    });
  for (std::thread& t : threads) t.join();

  for (const std::string& failure : tally.failures) ADD_FAILURE() << failure;
  std::string summary =
      std::string(GetParam()) + ": a run takes " + std::to_string(length.count() / 1000) + " ms;";
  for (int o = 0; o < kOutcomes; ++o)
    summary += " " + std::string(kOutcomeNames[o]) + " " + std::to_string(tally.counts[o]) + ";";
  std::printf("%s\n", summary.c_str());
  RecordProperty("outcomes", summary);
  EXPECT_GE(tally.Kills(), kKills);
  EXPECT_GT(tally.counts[kCompleted], 0) << "the late kills never reached the end of the run";
}

INSTANTIATE_TEST_SUITE_P(Rewrites, KilledCli,
                         ::testing::Values("unlink", "prune", "link", "wire", "install", "undo"));

// A program folder whose rewrites cannot write: trelin-cli must say so, exit with a failure
// and leave every file as it was. (EditCli covers trelin.scm beyond a full disk for wire removal
// and pruning; these are the other ways.)
class FailingWriteCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.Folder();
    WriteFile(folder + "trelin.ini", EditingIni(TwoWirePole(), folder + "copy.scm"));
  }
  // trelin.scm with the pairs 5-7 and 150-152 and `padding` more declarations, and `records`
  // records.
  void Fill(int padding, int records) {
    std::vector<std::vector<std::string>> parts = {Declaration(2, 3), Declaration(5, 7),
                                                   Declaration(150, 152)};
    for (int i = 0; i < padding; ++i) parts.push_back(Declaration(3, 4));
    WriteFile(folder + "trelin.scm", CrLf(Join(parts)));
    WriteFile(folder + "copy.scm", CrLf(Join({Declaration(2, 3, "copied"), Declaration(5, 7)})));
    WriteFile(folder + "dane.bin", DataBytes(PoleRow(records)));
  }
  // Every file of the folder by name, with its content ("<folder>" for a folder); the lock file
  // aside, which any command may create.
  std::vector<std::pair<std::string, std::string>> Snapshot() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path()))
      if (entry.path().filename() != "trelin.lock")
        files.emplace_back(entry.path().filename().string(),
                           entry.is_directory() ? "<folder>" : ReadFile(entry.path().string()));
    std::sort(files.begin(), files.end());
    return files;
  }
  // trelin-cli in a child whose files may not grow beyond `limit` bytes (0: no limit), with
  // SIGXFSZ ignored or, with `ignoreSignal` false, as the shell leaves it.
  CliRun Run(const Args& args, rlim_t limit = 0, bool ignoreSignal = true) {
    const std::string out = scratch / "cli.out", err = scratch / "cli.err";
    std::vector<std::string> all = {TRELIN_CLI, "--folder", folder, "--quiet", "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto exec = [&] {
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      execv(TRELIN_CLI, argv.data());
      return 127;
    };
    const int code = RunWithFileLimit(limit ? limit : RLIM_INFINITY, exec, ignoreSignal);
    return CliRun{code, ReadFile(out), ReadFile(err)};
  }

  TempFolder tmp, scratch;
  std::string folder;
};

struct FailingCase {
  const char* name;
  Args args;
  int status;
  std::string err;  // "" for any message
};

const std::string kRunFailureLine = std::string(msg::kRunFailure) + "\n";
const std::string kNotWritten = std::string(msg::kCannotWrite) + msg::kFilesUnchanged + "\n";

TEST_F(FailingWriteCli, FullDisk) {
  // 4096 bytes: a trelin.scm of 200 declarations does not fit, nor the records 149 and 152 of a
  // dane.bin of 200 (the records of the first poles do).
  struct Case : FailingCase {
    int padding, records;
  } cases[] = {
      {{"manual wiring: trelin.scm", {"link", "5", "8"}, 3, kRunFailureLine}, 200, 10},
      {{"manual wiring: dane.bin", {"link", "150", "153"}, 3, kRunFailureLine}, 0, 200},
      {{"wire removal: dane.bin", {"unlink", "150", "152"}, 3, kNotWritten}, 0, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.padding, c.records);
    const auto before = Snapshot();
    CliRun run = Run(c.args, 4096);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(Snapshot(), before);
  }
}

// The whole-scenery run writes its files under names of their own and puts them in place only
// when it has succeeded: a file size limit (a full disk), with SIGXFSZ ignored or not, or a
// folder where dane.bin should be leaves the previous pair and is reported (before, trelin.scm
// was cut or emptied, and SIGXFSZ killed the process without a word).
TEST_F(FailingWriteCli, WireLeavesThePreviousPair) {
  std::string scn;
  for (int i = 0; i < 1000; ++i)
    scn += "include poles/mast.inc 1 " + std::to_string(10 * i) + " 1 5 90 end\r\n";
  WriteFile(folder + "sim/scenery/line.scn", scn);
  WriteFile(folder + "trelin.ini",
            EditingIni(TwoWirePole()) + CrLf({"[Sciezka dostepu]", folder + "sim"}));
  ASSERT_EQ(Run({"wire", "line.scn"}).status, 0);
  ASSERT_GT(std::filesystem::file_size(folder + "trelin.scm"), 64u << 10);
  WriteFile(folder + "trelin.scm", CrLf(Declaration(2, 3)));
  WriteFile(folder + "dane.bin", DataBytes(PoleRow(3)));
  const auto before = Snapshot();
  for (bool ignoreSignal : {true, false}) {
    SCOPED_TRACE(ignoreSignal ? "SIGXFSZ ignored" : "SIGXFSZ as the shell leaves it");
    CliRun run = Run({"wire", "line.scn"}, 64u << 10, ignoreSignal);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, kRunFailureLine);
    EXPECT_EQ(Snapshot(), before);
  }
  std::filesystem::remove(folder + "dane.bin");
  std::filesystem::create_directory(folder + "dane.bin");
  const auto withFolder = Snapshot();
  CliRun run = Run({"wire", "line.scn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, NotRegularMessage(folder + "dane.bin") + "\n");
  EXPECT_EQ(Snapshot(), withFolder);
}

TEST_F(FailingWriteCli, ReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  const FailingCase cases[] = {
      {"manual wiring", {"link", "5", "8"}, 3, kRunFailureLine},
      {"wire removal", {"unlink", "5", "7"}, 3, kNotWritten},
      {"pruning", {"prune"}, 3, std::string(msg::kCannotWrite) + msg::kModuleUnchanged + "\n"},
  };
  Fill(0, 10);
  for (const FailingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Snapshot();
    std::filesystem::permissions(tmp.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    CliRun run = Run(c.args);
    std::filesystem::permissions(tmp.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(FailingWriteCli, ModuleIsAFolder) {
  const FailingCase cases[] = {
      {"manual wiring: refused",
       {"link", "5", "7"},
       1,
       NotRegularMessage(tmp.Folder() + "trelin.scm") + "\n"},
      {"wire removal: no such file",
       {"unlink", "5", "7"},
       1,
       std::string(msg::kNoFile) + tmp.Folder() + "trelin.scm\n"},
      {"pruning: nothing to prune", {"prune"}, 1, ""},
  };
  Fill(0, 10);
  std::filesystem::remove(folder + "trelin.scm");
  std::filesystem::create_directory(folder + "trelin.scm");
  for (const FailingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Snapshot();
    CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    if (c.err.empty())
      EXPECT_NE(run.err, "");
    else
      EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(Snapshot(), before);
  }
}

}  // namespace
}  // namespace trelin::test
