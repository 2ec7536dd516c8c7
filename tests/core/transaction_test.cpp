// A change of several files through the journal: all in place at Commit or nothing, the
// recovery of one stopped at every step or before its commit, what it refuses to touch, and
// files edited since an interrupted change left alone.
#include "platform/transaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/change_support.h"
#include "platform/files.h"
#include "platform/recovery.h"
#include "platform/undo_store.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace trelin::platform {
namespace {

using test::ReadFile;
using test::StoppedChange;
using test::WriteFile;
using Names = std::vector<std::string>;

const std::string kBigModule(3 << 20, 'b');
const std::string kInclude = "include trelin.scm end\r\n";

class TransactionTest : public ::testing::Test, public test::ChangeFolders {
 protected:
  // A new trelin.scm and a new trelin.run, "XY" at byte 3 of dane.bin, an include added at the
  // end of the scenery file.
  bool Fill(Transaction& change) {
    TextWriter* module = change.Stage(Program("trelin.scm"));
    TextWriter* run = change.Stage(Program("trelin.run"));
    if (!module || !run) return false;
    module->Write(kBigModule);
    run->Write("scenery=linia.scn\r\n");
    return change.Patch(Program("dane.bin"), 3, "XY") && change.Append(Scenery(), kInclude);
  }
  void ExpectOld() {
    EXPECT_EQ(ReadFile(Program("trelin.scm")), "old module\r\n");
    EXPECT_FALSE(std::filesystem::exists(Program("trelin.run")));
    EXPECT_EQ(ReadFile(Program("dane.bin")), "0123456789");
    EXPECT_EQ(ReadFile(Scenery()), "include tory.scm end\r\n");
  }
  void ExpectNew() {
    EXPECT_EQ(ReadFile(Program("trelin.scm")), kBigModule);
    EXPECT_EQ(ReadFile(Program("trelin.run")), "scenery=linia.scn\r\n");
    EXPECT_EQ(ReadFile(Program("dane.bin")), "012XY56789");
    EXPECT_EQ(ReadFile(Scenery()), "include tory.scm end\r\n" + kInclude);
  }
  Names ProgramNames() const {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // What a command that only reads would read of a program file.
  std::string Seen(const std::string& name) {
    const FileView view = CommittedView(Places(), Program(name));
    if (view.path.empty() || !std::filesystem::exists(view.path)) return "<none>";
    std::string bytes = ReadFile(view.path);
    view.Apply(0, bytes.data(), bytes.size());
    return bytes;
  }
  // Leaves the change stopped after `stop` steps; false when it had fewer.
  bool StopAfter(std::size_t stop) {
    Reset();
    try {
      StoppedChange change(Places(), stop);
      EXPECT_TRUE(Fill(change));
      change.Commit();
    } catch (const StoppedChange::Stopped&) {
      return true;
    }
    return false;
  }
};

const Names kSettled = {"dane.bin", "trelin.run", "trelin.scm", "trelin.undo"};

TEST_F(TransactionTest, CommitPutsEveryFileInPlace) {
  {
    Transaction change(Places());
    ASSERT_TRUE(Fill(change));
    ExpectOld();
    ASSERT_TRUE(change.Commit()) << change.Status().path;
  }
  ExpectNew();
  EXPECT_EQ(ProgramNames(), kSettled);
  ASSERT_EQ(UndoGenerations(ProgramFolder()).size(), 1u);
}

TEST_F(TransactionTest, WithoutCommitNothingChanges) {
  const auto before = Snapshot();
  {
    Transaction change(Places());
    ASSERT_TRUE(Fill(change));
    EXPECT_TRUE(std::filesystem::exists(Program(kJournalName)));
  }
  EXPECT_EQ(Snapshot(), before);
}

// A change whose files all end as they were is no change: nothing is written, nothing kept.
TEST_F(TransactionTest, AChangeThatChangesNothingKeepsNothing) {
  const auto before = Snapshot();
  Transaction change(Places());
  TextWriter* module = change.Stage(Program("trelin.scm"));
  ASSERT_TRUE(module);
  module->Write("old module\r\n");
  ASSERT_TRUE(change.Patch(Program("dane.bin"), 2, "23"));
  ASSERT_TRUE(change.Commit());
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(UndoGenerations(ProgramFolder()).empty());
}

// Stopped after each of its steps, the change is seen whole by a reader, and recovery finishes
// it; the undo generation it made brings the old files back.
TEST_F(TransactionTest, RecoveryFinishesAChangeStoppedAtAnyStep) {
  std::size_t steps = 0;
  for (std::size_t stop = 1; StopAfter(stop); ++stop) {
    SCOPED_TRACE(stop);
    steps = stop;
    EXPECT_EQ(Seen("trelin.scm"), kBigModule);
    EXPECT_EQ(Seen("dane.bin"), "012XY56789");
    EXPECT_EQ(Seen("trelin.run"), "scenery=linia.scn\r\n");
    EXPECT_EQ(RecoverChange(Places()).result, RecoveryResult::Finished);
    ExpectNew();
    EXPECT_EQ(ProgramNames(), kSettled);
    EXPECT_EQ(UndoLast(Places()).result, UndoResult::Done);
    ExpectOld();
  }
  EXPECT_GE(steps, 6u);
}

// A file that the user edited after a change was interrupted (before any step, between two or
// after the last, with the journal left) is in none of the states the change goes through: the
// recovery names it, and leaves it, every other file and the journal as they are.
TEST_F(TransactionTest, RecoveryLeavesFilesEditedSinceAlone) {
  const std::string edited[] = {Program("trelin.scm"), Program("dane.bin"), Scenery(),
                                Program("trelin.run")};
  for (std::size_t stop = 1; StopAfter(stop); ++stop)
    for (const std::string& path : edited) {
      SCOPED_TRACE(std::to_string(stop) + " steps, then " + path);
      StopAfter(stop);
      WriteFile(path, (std::filesystem::exists(path) ? ReadFile(path) : "") + "edit\r\n");
      const auto before = Snapshot();
      const Recovery recovery = RecoverChange(Places());
      EXPECT_EQ(recovery.result, RecoveryResult::Refused);
      EXPECT_EQ(recovery.status.error, ChangeError::Mismatch);
      EXPECT_EQ(recovery.status.path, path);
      EXPECT_EQ(Snapshot(), before);
      EXPECT_EQ(Seen("dane.bin"), ReadFile(Program("dane.bin"))) << "a reader sees the files";
    }
}

#ifndef _WIN32
// A process that ended before its Commit (a kill) leaves the journal and its temporaries:
// recovery removes them and nothing else, and a reader sees the old files.
TEST_F(TransactionTest, RecoveryUndoesAChangeNotCommitted) {
  const auto before = Snapshot();
  const pid_t child = fork();
  if (child == 0) {
    auto* change = new Transaction(Places());  // never destroyed: no clean-up runs
    _exit(Fill(*change) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(ProgramNames().size(), 4u) << "the journal and two temporaries";
  EXPECT_EQ(Seen("trelin.scm"), "old module\r\n");
  EXPECT_EQ(Seen("trelin.run"), "<none>");
  EXPECT_EQ(RecoverChange(Places()).result, RecoveryResult::RolledBack);
  EXPECT_EQ(Snapshot(), before);
}
#endif

// A journal that this program did not write, or whose new file was changed since, is left
// alone with every file; so is a file of the journal's name that is no regular file.
TEST_F(TransactionTest, RecoveryLeavesWhatItCannotVerifyAlone) {
  const std::string journal = Program(kJournalName);
  struct Case {
    const char* name;
    std::function<void()> make;
    ChangeError error;
  };
  const Case cases[] = {
      {"random bytes", [&] { WriteFile(journal, std::string(100, '\x5a')); }, ChangeError::Journal},
      {"a header of another kind", [&] { WriteFile(journal, "TRLNUND2" + std::string(40, 'x')); },
       ChangeError::Journal},
      {"a journal of the version before",
       [&] { WriteFile(journal, "TRLNJRN1" + std::string(40, 'x')); }, ChangeError::Journal},
      {"a committed change whose new file was changed since",
       [&] {
         StopAfter(1);
         for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
           if (entry.path().filename().string().rfind("trelin-", 0) == 0)
             WriteFile(entry.path().string(), "tampered");
       },
       ChangeError::Mismatch},
      {"a folder", [&] { std::filesystem::create_directory(journal); }, ChangeError::NotRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.make();
    const auto before = Snapshot();
    const Recovery recovery = RecoverChange(Places());
    EXPECT_EQ(recovery.result, RecoveryResult::Refused);
    EXPECT_EQ(recovery.status.error, c.error);
    EXPECT_EQ(Snapshot(), before);
    Transaction change(Places());
    EXPECT_FALSE(Fill(change) && change.Commit()) << "no change over a journal left alone";
    EXPECT_EQ(change.Status().error,
              c.error == ChangeError::NotRegular ? c.error : ChangeError::Journal);
    std::filesystem::remove_all(journal);
  }
}

#ifndef _WIN32
// Targets that are no regular file or may not be written are refused before anything is
// written; nothing is written through a link.
TEST_F(TransactionTest, RefusesTargetsThatAreNoRegularFiles) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    ChangeError error;
  };
  const std::string victim = tmp / "victim";
  const Case cases[] = {
      {"a symbolic link", [&](const std::string& p) { std::filesystem::create_symlink(victim, p); },
       ChangeError::NotRegular},
      {"a dangling symbolic link",
       [&](const std::string& p) { std::filesystem::create_symlink(tmp / "none", p); },
       ChangeError::NotRegular},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       ChangeError::NotRegular},
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, ChangeError::NotRegular},
      {"a read-only file",
       [](const std::string& p) {
         WriteFile(p, "0123456789");
         chmod(p.c_str(), 0444);
       },
       ChangeError::ReadOnly},
  };
  for (const Case& c : cases)
    for (const std::string& path : {Program("trelin.scm"), Program("dane.bin"), Scenery()}) {
      SCOPED_TRACE(std::string(c.name) + " as " + path);
      Reset();
      WriteFile(victim, "victim");
      std::filesystem::remove(path);
      c.make(path);
      const auto before = Snapshot();
      {
        Transaction change(Places());
        EXPECT_FALSE(Fill(change));
        EXPECT_EQ(change.Status().error, c.error);
        EXPECT_EQ(change.Status().path, path);
        EXPECT_FALSE(change.Commit());
      }
      EXPECT_EQ(Snapshot(), before);
      EXPECT_FALSE(std::filesystem::exists(tmp / "none"));
      chmod(path.c_str(), 0644);
      std::filesystem::remove_all(path);
    }
}

// Only the files a change may touch are targets: any other is refused before anything is
// written, whatever the caller hands in.
TEST_F(TransactionTest, RefusesTargetsNoChangeMayTouch) {
  std::filesystem::create_directories(tmp.Path() / "elsewhere");
  std::filesystem::create_directory_symlink(tmp.Path() / "elsewhere",
                                            tmp.Path() / "sim/scenery/sub");
  const std::string outside[] = {
      Program("notes.txt"),              // not one of the program's own names
      tmp / "elsewhere/trelin.scm",      // in no folder of a change
      tmp / "sim/linia.scn",             // the simulator folder, not its scenery folder
      Scenery("sub/linia.scn"),          // through a symbolic link
      Scenery("../linia.scn"),           // climbing out
      Program("trelin.undo/notes.txt"),  // no name of the undo store's
  };
  for (const std::string& path : outside) {
    SCOPED_TRACE(path);
    const auto before = Snapshot();
    {
      Transaction change(Places());
      EXPECT_EQ(change.Stage(path), nullptr);
      EXPECT_EQ(change.Status().error, ChangeError::Outside);
      EXPECT_EQ(change.Status().path, path);
    }
    EXPECT_EQ(Snapshot(), before);
  }
  Transaction noScenery{ChangePlaces(ProgramFolder())};
  EXPECT_FALSE(noScenery.Append(Scenery(), kInclude)) << "no simulator folder given";
  EXPECT_EQ(noScenery.Status().error, ChangeError::Outside);
}

// A file replaced whole keeps its permissions; a file added to keeps its inode, and so its
// permissions and its other names, through the change and its undo.
TEST_F(TransactionTest, KeepsPermissionsAndHardLinks) {
  chmod(Program("trelin.scm").c_str(), 0640);
  chmod(Scenery().c_str(), 0604);
  std::filesystem::create_hard_link(Scenery(), Scenery("linia-kopia.scn"));
  auto mode = [](const std::string& p) {
    struct stat st;
    stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  {
    Transaction change(Places());
    ASSERT_TRUE(Fill(change));
    ASSERT_TRUE(change.Commit());
  }
  ExpectNew();
  EXPECT_EQ(mode(Program("trelin.scm")), 0640u);
  EXPECT_EQ(mode(Scenery()), 0604u);
  EXPECT_EQ(ReadFile(Scenery("linia-kopia.scn")), ReadFile(Scenery()));
  EXPECT_TRUE(std::filesystem::equivalent(Scenery(), Scenery("linia-kopia.scn")));
  ASSERT_EQ(UndoLast(Places()).result, UndoResult::Done);
  ExpectOld();
  EXPECT_EQ(ReadFile(Scenery("linia-kopia.scn")), "include tory.scm end\r\n");
  EXPECT_TRUE(std::filesystem::equivalent(Scenery(), Scenery("linia-kopia.scn")));
  EXPECT_EQ(mode(Program("trelin.scm")), 0640u);
}
#endif

// A target that would get the bytes it holds is no change: left as it is, out of the undo
// generation; a change of only such targets writes nothing and keeps no generation.
TEST_F(TransactionTest, BytesThatStayTheSameAreNoChange) {
  {
    Transaction change(Places());
    ASSERT_TRUE(Fill(change));
    ASSERT_TRUE(change.Commit());
    EXPECT_FALSE(change.ChangedNothing());
  }
  const Names files = ProgramNames();
  {
    Transaction change(Places());
    TextWriter* module = change.Stage(Program("trelin.scm"));
    ASSERT_TRUE(module);
    module->Write(kBigModule);
    ASSERT_TRUE(change.Patch(Program("dane.bin"), 3, "XY"));
    ASSERT_TRUE(change.Append(Scenery(), ""));
    ASSERT_TRUE(change.Commit());
    EXPECT_TRUE(change.ChangedNothing());
  }
  EXPECT_EQ(ProgramNames(), files);  // no temporary and no journal left
  EXPECT_EQ(UndoGenerations(ProgramFolder()).size(), 1u);
  ExpectNew();
  {
    Transaction change(Places());
    TextWriter* module = change.Stage(Program("trelin.scm"));
    ASSERT_TRUE(module);
    module->Write(kBigModule);
    ASSERT_TRUE(change.Patch(Program("dane.bin"), 0, "Z"));
    ASSERT_TRUE(change.Commit());
    EXPECT_FALSE(change.ChangedNothing());
  }
  const std::vector<UndoGeneration> kept = UndoGenerations(ProgramFolder());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].targets, Names{Program("dane.bin")});
  EXPECT_EQ(UndoLast(Places()).result, UndoResult::Done);
  ExpectNew();
}

// The store holds as many generations as the change asks for; none drops those kept.
TEST_F(TransactionTest, GenerationsKeptAsAsked) {
  for (int count = 3; count >= 0; --count) {
    SCOPED_TRACE(count);
    for (int i = 0; i < 4; ++i) {
      Transaction change(Places());
      change.KeepGenerations(count);
      TextWriter* run = change.Stage(Program("trelin.run"));
      ASSERT_TRUE(run);
      run->Write(std::to_string(count) + "-" + std::to_string(i));
      ASSERT_TRUE(change.Commit());
    }
    EXPECT_EQ(UndoGenerations(ProgramFolder()).size(), static_cast<std::size_t>(count));
    EXPECT_EQ(ReadFile(Program("trelin.run")), std::to_string(count) + "-3");
  }
  EXPECT_TRUE(std::filesystem::is_empty(Program("trelin.undo")));
}

}  // namespace
}  // namespace trelin::platform
