// The program folder as trelin-cli uses it: one command at a time, the user's own files left
// alone, symbolic links and special files refused, read-only files not replaced, and undo.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "core/editing_support.h"
#include "engine/records/program_files.h"

namespace trelin::test {
namespace {

using Args = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

class FolderPolicyCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = tmp.Folder();
    WriteFile(tmp / "sim/scenery/line.scn", Line());
    WriteFile(folder + "trelin.ini", EditingIni(TwoWirePole(), folder + "copy.scm") +
                                         "[Sciezka dostepu]\r\n" + folder + "sim\r\n");
    WriteFile(folder + "trelin.scm", CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
    WriteFile(folder + "copy.scm", CrLf(Join({Declaration(2, 3, "copied"), Declaration(5, 7)})));
    WriteFile(folder + "dane.bin", DataBytes(PoleRow(10)));
  }
  // Six poles of the configured type 10 m apart.
  static std::string Line() {
    std::string scn;
    for (int i = 0; i < 6; ++i)
      scn += "include poles/mast.inc 1 " + std::to_string(10 * i) + " 5 1 90 end\r\n";
    return scn;
  }
  CliRun Run(const Args& args, const std::string& scratchName = "") {
    Args all = {"--folder", folder, "--quiet", "--seed", "1"};
    all.insert(all.end(), args.begin(), args.end());
    const std::string place = (scratch.Path() / scratchName).string();
    std::filesystem::create_directories(place);
    return RunCli(all, place);
  }
  // Every name of the program folder with its content, the lock file aside.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path())) {
      const std::string name = std::filesystem::relative(e.path(), tmp.Path()).string();
      if (name == "trelin.lock") continue;
      const auto kind = e.symlink_status().type();
      files.push_back(name + "=" +
                      (kind == std::filesystem::file_type::regular ? ReadFile(e.path().string())
                       : kind == std::filesystem::file_type::symlink
                           ? "<link " + std::filesystem::read_symlink(e.path()).string() + ">"
                           : "<other>"));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  TempFolder tmp, scratch;
  std::string folder;
};

const Args kChanges[] = {
    {"wire", "line.scn"}, {"link", "5", "7"}, {"unlink", "5", "7"}, {"prune"}, {"undo"}};
const Args kReadOnly[] = {{"problems", "1"}, {"scenes"}, {"calc", "poles/mast.inc 1 0 0 0 0"}};

// While another process holds the folder, every command waits about two seconds, then refuses
// and changes nothing.
TEST_F(FolderPolicyCli, BusyFolderRefusesEveryCommand) {
  const auto before = Files();
  CommandLock held;
  ASSERT_EQ(held.Acquire(folder, CommandLock::Access::Change), "");
  std::vector<Args> commands(std::begin(kChanges), std::end(kChanges));
  commands.insert(commands.end(), std::begin(kReadOnly), std::end(kReadOnly));
  std::vector<CliRun> runs(commands.size());
  std::vector<Clock::duration> took(commands.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < commands.size(); ++i)
    threads.emplace_back([&, i] {
      const auto start = Clock::now();
      runs[i] = Run(commands[i], std::to_string(i));
      took[i] = Clock::now() - start;
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i][0]);
    EXPECT_EQ(runs[i].status, 1);
    EXPECT_EQ(runs[i].err, std::string(msg::kBusy) + "\n");
    EXPECT_EQ(runs[i].out, "");
    EXPECT_GE(took[i], std::chrono::milliseconds(1900));
    EXPECT_LT(took[i], std::chrono::seconds(10));
  }
  EXPECT_EQ(Files(), before);
}

// Files that are not the program's, temporary names of an old version included, are never
// read, removed or put in place; a command that only reads creates nothing but the lock file.
TEST_F(FolderPolicyCli, OtherFilesOfTheFolderAreLeftAlone) {
  WriteFile(folder + "dane.tmp", DataBytes(PoleRow(10, 2)));  // every pole wired
  WriteFile(folder + "temp.scm", "mine");
  WriteFile(folder + "trelin-0123456789abcdef-1.tmp", "mine too");
  std::vector<PoleRecord> records = PoleRow(10);
  records[3].LinkCount = 1;
  WriteFile(folder + "dane.bin", DataBytes(records));
  auto before = Files();
  const CliRun problems = Run({"problems", "1"});
  EXPECT_EQ(problems.status, 0);
  EXPECT_EQ(problems.out, "5 30 5 1 1 0 0\n");
  for (const Args& args : std::vector<Args>{{"scenes"}, {"unlink", "5"}, {"nonsense"}}) Run(args);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(Run({"unlink", "5", "7"}).status, 0);
  EXPECT_EQ(Run({"link", "5", "7"}).status, 0);
  EXPECT_EQ(ReadFile(folder + "temp.scm"), "mine");
  EXPECT_EQ(ReadFile(folder + "trelin-0123456789abcdef-1.tmp"), "mine too");
  EXPECT_EQ(ReadFile(folder + "dane.tmp"), DataBytes(PoleRow(10, 2)));
  // A folder without trelin.ini: nothing is made there.
  for (const char* name : {"trelin.ini", "dane.bin", "trelin.scm"})
    std::filesystem::remove(folder + name);
  before = Files();
  EXPECT_EQ(Run({"scenes"}).status, 1);
  EXPECT_EQ(Run({"problems", "1"}).status, 1);
  EXPECT_EQ(Files(), before);
}

// A symbolic link, dangling or not, or a FIFO in the place of trelin.scm or dane.bin: every
// command that would change files, and `problems` for dane.bin, refuses at once with the
// policy's message; nothing outside the folder is written and nothing in it changes.
TEST_F(FolderPolicyCli, LinksAndSpecialFilesAreRefused) {
  WriteFile(tmp / "outside/victim", CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
  struct Kind {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Kind kinds[] = {
      {"a link",
       [&](const std::string& p) { std::filesystem::create_symlink(tmp / "outside/victim", p); }},
      {"a dangling link",
       [&](const std::string& p) { std::filesystem::create_symlink(tmp / "outside/none", p); }},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }},
  };
  struct Use {
    const char* file;
    Args args;
  };
  const Use uses[] = {
      {"trelin.scm", {"wire", "line.scn"}},
      {"trelin.scm", {"link", "5", "7"}},
      {"trelin.scm", {"unlink", "5", "7"}},
      {"trelin.scm", {"prune"}},
      {"trelin.scm", {"undo"}},
      {"dane.bin", {"wire", "line.scn"}},
      {"dane.bin", {"link", "5", "7"}},
      {"dane.bin", {"unlink", "5", "7"}},
      {"dane.bin", {"problems", "1"}},
  };
  for (const Kind& kind : kinds)
    for (const Use& use : uses) {
      SCOPED_TRACE(std::string(kind.name) + " as " + use.file + ", " + use.args[0]);
      SetUp();
      const std::string path = folder + use.file;
      std::filesystem::remove(path);
      kind.make(path);
      const auto before = Files();
      const auto start = Clock::now();
      const CliRun run = Run(use.args);
      EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, NotRegularMessage(path) + "\n");
      EXPECT_EQ(Files(), before);
      EXPECT_FALSE(std::filesystem::exists(tmp / "outside/none"));
      std::filesystem::remove(path);
    }
}

// A FIFO or a link under the old temporary names blocks nothing and is not followed.
TEST_F(FolderPolicyCli, SpecialFilesUnderOtherNamesDoNotBlock) {
  ASSERT_EQ(mkfifo((folder + "temp.scm").c_str(), 0600), 0);
  std::filesystem::create_symlink(tmp / "outside/none", folder + "dane.tmp");
  const auto start = Clock::now();
  EXPECT_EQ(Run({"unlink", "5", "7"}).status, 0);
  EXPECT_EQ(Run({"wire", "line.scn"}).status, 0);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(std::filesystem::exists(tmp / "outside/none"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder + "temp.scm"));
}

// A read-only trelin.scm or dane.bin is not replaced by a writable file: the command says it
// could not write and exits 3.
TEST_F(FolderPolicyCli, ReadOnlyFilesAreNotReplaced) {
  const std::string failure = std::string(msg::kRunFailure) + "\n";
  const std::string notWritten = std::string(msg::kCannotWrite) + msg::kFilesUnchanged + "\n";
  struct Case {
    const char* file;
    Args args;
    std::string err;
    Args before = {};  // a change made first, while the files may still be written
  };
  const Case cases[] = {
      {"trelin.scm", {"wire", "line.scn"}, failure},
      {"trelin.scm", {"link", "5", "8"}, failure},
      {"trelin.scm", {"unlink", "5", "7"}, notWritten},
      {"trelin.scm", {"prune"}, std::string(msg::kCannotWrite) + msg::kModuleUnchanged + "\n"},
      {"trelin.scm", {"undo"}, notWritten, {"unlink", "5", "7"}},
      {"dane.bin", {"wire", "line.scn"}, failure},
      {"dane.bin", {"link", "5", "8"}, failure},
      {"dane.bin", {"unlink", "5", "7"}, notWritten},
      {"dane.bin", {"undo"}, notWritten, {"unlink", "5", "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ", " + c.args[0]);
    std::filesystem::remove_all(folder + "trelin.undo");
    SetUp();
    if (!c.before.empty()) {
      ASSERT_EQ(Run(c.before).status, 0);
    }
    ASSERT_EQ(chmod((folder + c.file).c_str(), 0444), 0);
    const auto before = Files();
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(Files(), before);
    struct stat st;
    ASSERT_EQ(stat((folder + c.file).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    chmod((folder + c.file).c_str(), 0644);
  }
}

// Stops putting a change in place after `stopAfter` of its steps, as a kill there would; with
// Kill before Commit it is left as a kill before the commit leaves it.
class StoppedChange : public platform::Transaction {
 public:
  StoppedChange(const std::string& folder, std::size_t stopAfter)
      : Transaction(folder), stopAfter_(stopAfter) {}
  struct Stopped {};
  void Kill() { LeaveAsKilled(); }

 protected:
  void AfterStep(std::size_t done) override {
    if (done == stopAfter_) throw Stopped{};
  }

 private:
  std::size_t stopAfter_;
};

// A change that a kill interrupted before its commit or after any step of putting it in place:
// the commands that only read change nothing at all (the journal, the temporaries and the
// half-done steps stay as they are), and `problems` and `plan` read the pair that settling the
// folder then gives.
TEST_F(FolderPolicyCli, ReadOnlyCommandsLeaveAnInterruptedChangeAsItIs) {
  const std::string svg = (scratch.Path() / "plan.svg").string();
  // What every command that only reads gives: status, output, and the picture of `plan`.
  auto readAll = [&] {
    std::string seen;
    for (const Args& args :
         {Args{"problems", "1"}, Args{"problems", "2"}, Args{"scenes"},
          Args{"calc", "include poles/mast.inc 1 0 0 0 0 end"}, Args{"plan", svg}}) {
      std::filesystem::remove(svg);
      const CliRun run = Run(args);
      seen += args[0] + " " + std::to_string(run.status) + ": " + run.out + run.err +
              (args[0] == "plan" ? ReadFile(svg) : "") + "\n";
    }
    return seen;
  };
  const std::string old = readAll();
  bool committedToTheEnd = false;
  std::size_t stops = 0;
  for (std::size_t stop = 0; !committedToTheEnd; ++stop) {
    SCOPED_TRACE(stop == 0 ? std::string("before the commit")
                           : "after step " + std::to_string(stop));
    std::filesystem::remove_all(folder + "trelin.undo");
    SetUp();
    try {
      StoppedChange change(folder, stop);
      platform::TextWriter* module = change.Stage(ModulePath(folder));
      ASSERT_NE(module, nullptr);
      module->Write(CrLf(Join({Declaration(2, 3)})));
      PoleRecord unwired = PoleRow(10)[3];
      unwired.LinkCount = 1;
      ASSERT_TRUE(PatchRecord(change, folder, 4, unwired));
      unwired.PosX = 50;
      ASSERT_TRUE(PatchRecord(change, folder, 6, unwired));
      if (stop == 0) {
        change.Kill();
      } else {
        ASSERT_TRUE(change.Commit());
        committedToTheEnd = true;  // fewer steps than `stop`: the last state was the whole change
      }
    } catch (const StoppedChange::Stopped&) {
    }
    if (committedToTheEnd) break;
    ++stops;
    ASSERT_TRUE(std::filesystem::exists(folder + platform::kJournalName));
    const auto before = Files();
    const std::string seen = readAll();
    EXPECT_EQ(Files(), before) << "a command that only reads changed the folder";
    ASSERT_EQ(RecoverInterruptedChange(folder), "");
    EXPECT_EQ(readAll(), seen);
    if (stop == 0)
      EXPECT_EQ(seen, old);
    else
      EXPECT_NE(seen, old);
  }
  EXPECT_GE(stops, 4u) << "the commit and three steps at least";
}

// Each change keeps the pair before it; undo puts the newest back, then the one before.
TEST_F(FolderPolicyCli, UndoRestoresThePairsKept) {
  auto pair = [&] { return ReadFile(folder + "trelin.scm") + "|" + ReadFile(folder + "dane.bin"); };
  std::vector<std::string> states = {pair()};
  for (const Args& args :
       std::vector<Args>{{"wire", "line.scn"}, {"unlink", "3", "4"}, {"link", "2", "7"}}) {
    const CliRun run = Run(args);
    ASSERT_EQ(run.status, 0) << args[0] << run.err;
    states.push_back(pair());
    ASSERT_NE(states.back(), states[states.size() - 2]) << args[0];
  }
  for (int i = 2; i >= 0; --i) {
    const CliRun run = Run({"undo"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pair(), states[static_cast<std::size_t>(i)]) << i;
  }
  const CliRun nothing = Run({"undo"});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_EQ(nothing.err, std::string(msg::kNothingToUndo) + "\n");
  EXPECT_EQ(Run({"undo", "again"}).status, 2);
  EXPECT_EQ(pair(), states[0]);
}

}  // namespace
}  // namespace trelin::test
