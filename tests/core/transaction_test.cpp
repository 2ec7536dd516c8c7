// A change of several files through the journal: all in place at Commit or nothing, the
// recovery of one stopped at every step or before its commit, and what it refuses to touch.
#include "platform/transaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/recovery.h"
#include "platform/undo_store.h"
#include "support/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace trelin::platform {
namespace {

using test::FolderNames;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;
using Names = std::vector<std::string>;

// Stops putting the change in place after `stopAfter` steps, as a kill there would.
class StoppedChange : public Transaction {
 public:
  StoppedChange(const std::string& folder, std::size_t stopAfter)
      : Transaction(folder), stopAfter_(stopAfter) {}
  struct Stopped {};

 protected:
  void AfterStep(std::size_t done) override {
    if (done == stopAfter_) throw Stopped{};
  }

 private:
  std::size_t stopAfter_;
};

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(Path("a.scm"), "old a");
    WriteFile(Path("data.bin"), "0123456789");
  }
  std::string Path(const std::string& name) const { return tmp / name; }
  // A new a.scm, a new b.run beside it, and "XY" at byte 3 of data.bin.
  bool Fill(Transaction& change) {
    TextWriter* a = change.Stage(Path("a.scm"));
    TextWriter* b = change.Stage(Path("b.run"));
    if (!a || !b) return false;
    a->Write("new a");
    b->Write(std::string(3 << 20, 'b'));
    return change.Patch(Path("data.bin"), 3, "XY");
  }
  void ExpectOld() {
    EXPECT_EQ(ReadFile(Path("a.scm")), "old a");
    EXPECT_FALSE(std::filesystem::exists(Path("b.run")));
    EXPECT_EQ(ReadFile(Path("data.bin")), "0123456789");
  }
  void ExpectNew() {
    EXPECT_EQ(ReadFile(Path("a.scm")), "new a");
    EXPECT_EQ(ReadFile(Path("b.run")), std::string(3 << 20, 'b'));
    EXPECT_EQ(ReadFile(Path("data.bin")), "012XY56789");
  }
  // What a command that only reads would read of each target.
  std::string Seen(const std::string& name) {
    const FileView view = CommittedView(tmp.Folder(), Path(name));
    if (view.path.empty() || !std::filesystem::exists(view.path)) return "<none>";
    std::string bytes = ReadFile(view.path);
    view.Apply(0, bytes.data(), bytes.size());
    return bytes;
  }

  TempFolder tmp;
};

TEST_F(TransactionTest, CommitPutsEveryFileInPlace) {
  {
    Transaction change(tmp.Folder());
    ASSERT_TRUE(Fill(change));
    ExpectOld();
    ASSERT_TRUE(change.Commit()) << change.Status().path;
  }
  ExpectNew();
  EXPECT_EQ(FolderNames(tmp), (Names{"a.scm", "b.run", "data.bin", "trelin.undo"}));
  ASSERT_EQ(UndoGenerations(tmp.Folder()).size(), 1u);
}

TEST_F(TransactionTest, WithoutCommitNothingChanges) {
  const Names before = FolderNames(tmp);
  {
    Transaction change(tmp.Folder());
    ASSERT_TRUE(Fill(change));
    EXPECT_TRUE(std::filesystem::exists(Path(kJournalName)));
  }
  ExpectOld();
  EXPECT_EQ(FolderNames(tmp), before);
}

// Stopped after each of its steps, the change is seen whole by a reader, and recovery finishes
// it; the undo generation it made brings the old files back.
TEST_F(TransactionTest, RecoveryFinishesAChangeStoppedAtAnyStep) {
  std::size_t steps = 0;
  for (std::size_t stop = 1;; ++stop) {
    SCOPED_TRACE(stop);
    for (const std::string& name : FolderNames(tmp)) std::filesystem::remove_all(Path(name));
    SetUp();
    bool stopped = false;
    try {
      StoppedChange change(tmp.Folder(), stop);
      ASSERT_TRUE(Fill(change));
      change.Commit();
    } catch (const StoppedChange::Stopped&) {
      stopped = true;
    }
    if (!stopped) break;  // the change had fewer steps
    steps = stop;
    EXPECT_EQ(Seen("a.scm"), "new a");
    EXPECT_EQ(Seen("data.bin"), "012XY56789");
    EXPECT_EQ(Seen("b.run").size(), 3u << 20);
    EXPECT_EQ(RecoverChange(tmp.Folder()).result, RecoveryResult::Finished);
    ExpectNew();
    EXPECT_EQ(FolderNames(tmp), (Names{"a.scm", "b.run", "data.bin", "trelin.undo"}));
    EXPECT_EQ(UndoLast(tmp.Folder()).result, UndoResult::Done);
    ExpectOld();
  }
  EXPECT_GE(steps, 5u);
}

#ifndef _WIN32
// A process that ended before its Commit (a kill) leaves the journal and its temporaries:
// recovery removes them and nothing else, and a reader sees the old files.
TEST_F(TransactionTest, RecoveryUndoesAChangeNotCommitted) {
  const Names before = FolderNames(tmp);
  const pid_t child = fork();
  if (child == 0) {
    auto* change = new Transaction(tmp.Folder());  // never destroyed: no clean-up runs
    _exit(Fill(*change) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(FolderNames(tmp).size(), before.size() + 1) << "the journal and two temporaries";
  EXPECT_EQ(Seen("a.scm"), "old a");
  EXPECT_EQ(Seen("b.run"), "<none>");
  EXPECT_EQ(RecoverChange(tmp.Folder()).result, RecoveryResult::RolledBack);
  ExpectOld();
  EXPECT_EQ(FolderNames(tmp), before);
}
#endif

// A journal that this program did not write, or that no longer fits the files, is left alone
// with every file; so is a file of the journal's name that is no regular file.
TEST_F(TransactionTest, RecoveryLeavesWhatItCannotVerifyAlone) {
  const std::string journal = Path(kJournalName);
  struct Case {
    const char* name;
    std::function<void()> make;
    ChangeError error;
  };
  const Case cases[] = {
      {"random bytes", [&] { WriteFile(journal, std::string(100, '\x5a')); }, ChangeError::Journal},
      {"a header of another kind", [&] { WriteFile(journal, "TRLNUND1" + std::string(40, 'x')); },
       ChangeError::Journal},
      {"a committed change whose new file was changed since",
       [&] {
         try {
           StoppedChange change(tmp.Folder(), 1);
           Fill(change);
           change.Commit();
         } catch (const StoppedChange::Stopped&) {
         }
         for (const std::string& name : FolderNames(tmp))
           if (name.rfind("trelin-", 0) == 0) WriteFile(Path(name), "tampered");
       },
       ChangeError::Journal},
      {"a folder", [&] { std::filesystem::create_directory(journal); }, ChangeError::NotRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : FolderNames(tmp)) std::filesystem::remove_all(Path(name));
    SetUp();
    c.make();
    const Names names = FolderNames(tmp);
    const std::string a = ReadFile(Path("a.scm")), data = ReadFile(Path("data.bin"));
    const Recovery recovery = RecoverChange(tmp.Folder());
    EXPECT_EQ(recovery.result, RecoveryResult::Refused);
    EXPECT_EQ(recovery.status.error, c.error);
    EXPECT_EQ(FolderNames(tmp), names);
    EXPECT_EQ(ReadFile(Path("a.scm")), a);
    EXPECT_EQ(ReadFile(Path("data.bin")), data);
    Transaction change(tmp.Folder());
    EXPECT_FALSE(Fill(change) && change.Commit()) << "no change over a journal left alone";
    EXPECT_EQ(change.Status().error, c.error);
  }
}

// Targets that are no regular file or may not be written are refused before anything is
// written; nothing is written through a link.
TEST_F(TransactionTest, RefusesTargetsThatAreNoRegularFiles) {
#ifndef _WIN32
  WriteFile(tmp / "outside/victim", "victim");
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    ChangeError error;
  };
  const Case cases[] = {
      {"a symbolic link",
       [&](const std::string& p) { std::filesystem::create_symlink(tmp / "outside/victim", p); },
       ChangeError::NotRegular},
      {"a dangling symbolic link",
       [&](const std::string& p) { std::filesystem::create_symlink(tmp / "outside/none", p); },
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
    for (const char* name : {"a.scm", "data.bin"}) {
      SCOPED_TRACE(std::string(c.name) + " as " + name);
      for (const std::string& n : FolderNames(tmp))
        if (n != "outside") std::filesystem::remove_all(Path(n));
      SetUp();
      std::filesystem::remove(Path(name));
      c.make(Path(name));
      const Names names = FolderNames(tmp);
      {
        Transaction change(tmp.Folder());
        EXPECT_FALSE(Fill(change));
        EXPECT_EQ(change.Status().error, c.error);
        EXPECT_EQ(change.Status().path, Path(name));
        EXPECT_FALSE(change.Commit());
      }
      EXPECT_EQ(FolderNames(tmp), names);
      EXPECT_EQ(ReadFile(tmp / "outside/victim"), "victim");
      EXPECT_FALSE(std::filesystem::exists(tmp / "outside/none"));
      chmod(Path(name).c_str(), 0644);
    }
#endif
}

// Three generations are kept; each undo restores the newest, whole files and in-place updates
// alike, and a file outside the program folder is kept by copying.
TEST_F(TransactionTest, UndoRestoresTheNewestGenerationThenTheOneBefore) {
  TempFolder elsewhere;
  const std::string outside = elsewhere / "scenery.scn";
  WriteFile(outside, "scenery 0");
  for (int i = 1; i <= 4; ++i) {
    Transaction change(tmp.Folder());
    change.Describe("change " + std::to_string(i));
    TextWriter* a = change.Stage(Path("a.scm"));
    TextWriter* s = change.Stage(outside, Transaction::Place::Anywhere);
    ASSERT_TRUE(a && s);
    a->Write("a " + std::to_string(i));
    s->Write("scenery " + std::to_string(i));
    ASSERT_TRUE(change.Patch(Path("data.bin"), i, std::string(1, static_cast<char>('A' + i))));
    ASSERT_TRUE(change.Commit());
  }
  const std::vector<UndoGeneration> kept = UndoGenerations(tmp.Folder());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].label, "change 4");
  EXPECT_EQ(kept[2].label, "change 2");
  EXPECT_EQ(kept[0].targets, (Names{Path("a.scm"), outside, Path("data.bin")}));
  EXPECT_EQ(ReadFile(Path("data.bin")), "0BCDE56789");
  const std::string states[] = {"a 3|scenery 3|0BCD456789", "a 2|scenery 2|0BC3456789",
                                "a 1|scenery 1|0B23456789"};
  for (const std::string& expected : states) {
    EXPECT_EQ(UndoLast(tmp.Folder()).result, UndoResult::Done);
    EXPECT_EQ(ReadFile(Path("a.scm")) + "|" + ReadFile(outside) + "|" + ReadFile(Path("data.bin")),
              expected);
  }
  EXPECT_EQ(UndoLast(tmp.Folder()).result, UndoResult::Nothing);
  EXPECT_EQ(ReadFile(Path("a.scm")), "a 1");
  EXPECT_EQ(FolderNames(tmp), (Names{"a.scm", "data.bin", "trelin.undo"}));
  EXPECT_TRUE(std::filesystem::is_empty(tmp / "trelin.undo"));
}

// A target that would get the bytes it holds is no change: left as it is, out of the undo
// generation; a change of only such targets writes nothing and keeps no generation.
TEST_F(TransactionTest, BytesThatStayTheSameAreNoChange) {
  {
    Transaction change(tmp.Folder());
    ASSERT_TRUE(Fill(change));
    ASSERT_TRUE(change.Commit());
    EXPECT_FALSE(change.ChangedNothing());
  }
  const Names files = FolderNames(tmp);
  {
    Transaction change(tmp.Folder());
    ASSERT_TRUE(Fill(change));
    ASSERT_TRUE(change.Commit());
    EXPECT_TRUE(change.ChangedNothing());
  }
  EXPECT_EQ(FolderNames(tmp), files);  // no temporary and no journal left
  EXPECT_EQ(UndoGenerations(tmp.Folder()).size(), 1u);
  ExpectNew();
  {
    Transaction change(tmp.Folder());
    ASSERT_TRUE(Fill(change));
    ASSERT_TRUE(change.Patch(Path("data.bin"), 0, "Z"));
    ASSERT_TRUE(change.Commit());
    EXPECT_FALSE(change.ChangedNothing());
  }
  const std::vector<UndoGeneration> kept = UndoGenerations(tmp.Folder());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].targets, Names{Path("data.bin")});
  EXPECT_EQ(UndoLast(tmp.Folder()).result, UndoResult::Done);
  ExpectNew();
}

// The store holds as many generations as the change asks for; none drops those kept.
TEST_F(TransactionTest, GenerationsKeptAsAsked) {
  for (int count = 3; count >= 0; --count) {
    SCOPED_TRACE(count);
    for (int i = 0; i < 4; ++i) {
      Transaction change(tmp.Folder());
      change.KeepGenerations(count);
      TextWriter* a = change.Stage(Path("a.scm"));
      ASSERT_TRUE(a);
      a->Write(std::to_string(count) + "-" + std::to_string(i));
      ASSERT_TRUE(change.Commit());
    }
    EXPECT_EQ(UndoGenerations(tmp.Folder()).size(), static_cast<std::size_t>(count));
    EXPECT_EQ(ReadFile(Path("a.scm")), std::to_string(count) + "-3");
  }
  EXPECT_TRUE(std::filesystem::is_empty(tmp / "trelin.undo"));
}

// A file that is no longer what the change left is not overwritten by an undo.
TEST_F(TransactionTest, UndoRefusesFilesChangedSince) {
  {
    Transaction change(tmp.Folder());
    ASSERT_TRUE(change.Patch(Path("data.bin"), 0, "AB"));
    TextWriter* b = change.Stage(Path("b.run"));
    ASSERT_TRUE(b);
    ASSERT_TRUE(change.Commit());
  }
  for (const char* changed : {"XBchanged!", "AB23456789 and more"}) {
    WriteFile(Path("data.bin"), changed);
    const UndoOutcome outcome = UndoLast(tmp.Folder());
    EXPECT_EQ(outcome.result, UndoResult::Changed);
    EXPECT_EQ(outcome.path, Path("data.bin"));
    EXPECT_EQ(ReadFile(Path("data.bin")), changed);
  }
  EXPECT_TRUE(std::filesystem::exists(Path("b.run")));
  WriteFile(Path("data.bin"), "AB23456789");
  EXPECT_EQ(UndoLast(tmp.Folder()).result, UndoResult::Done);
  EXPECT_EQ(ReadFile(Path("data.bin")), "0123456789");
  EXPECT_FALSE(std::filesystem::exists(Path("b.run"))) << "it did not exist before";
}

}  // namespace
}  // namespace trelin::platform
