// The user's work through trelin-cli: undo after the user's edit of each file it would restore,
// a damaged newest undo generation, an interrupted change whose files the user edited since, a
// journal planted to reach other files, an install into a scenery with a commented include or
// of another mode and name, a read-only picture. In every refusal each file stays as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "engine/records/program_files.h"
#include "platform/transaction.h"
#include "platform/undo_store.h"

namespace trelin::test {
namespace {

// The example scenery wired by its tracks: trelin.scm, dane.bin, dane.rol and trelin.run.
class UserWorkCli : public ::testing::Test {
 protected:
  void SetUp() override { CopyExample(tmp, true); }
  CliRun Run(std::vector<std::string> args, const char* seed = "5") {
    args.insert(args.begin(), {"--folder", tmp.Folder(), "--seed", seed});
    return RunCli(args, scratch.Path().string());
  }
  std::string Scenery() const { return tmp / "sim/scenery/demo.scn"; }
  // Every file under the program folder, the simulator folder and `elsewhere`, with its bytes;
  // the command lock aside.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp.Path()))
      if (entry.is_regular_file() && entry.path().filename() != "trelin.lock")
        files[entry.path().string()] = ReadFile(entry.path().string());
    return files;
  }
  // `args` refused with exit 1 and exactly `message`, not a byte changed.
  void ExpectRefused(const std::vector<std::string>& args, const std::string& message) {
    SCOPED_TRACE(args.front());
    const auto before = Snapshot();
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, message + "\n");
    EXPECT_EQ(Snapshot(), before);
  }
  std::string Changed(const std::string& path) const {
    return msg::kUndoChangedPrefix + path + msg::kUndoChangedSuffix;
  }

  TempFolder tmp, scratch;
};

// Wired twice, then the user edits a file the last wiring wrote: undo would replace the edit, so
// it refuses and names the file; with the file as the wiring left it again, undo goes through.
// A file the last wiring left as it was is not undo's: the user's edit of it stays.
TEST_F(UserWorkCli, UndoRefusesAfterTheUsersEditOfAFileItRestores) {
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  ASSERT_EQ(Run({"wire", "demo.scn"}, "6").status, 0);
  const std::vector<platform::UndoGeneration> kept = platform::UndoGenerations(tmp.Folder());
  ASSERT_EQ(kept.size(), 2u);
  const std::vector<std::string>& restored = kept.front().targets;
  ASSERT_NE(std::find(restored.begin(), restored.end(), tmp / "trelin.scm"), restored.end());
  std::map<std::string, std::string> edited;
  for (const char* name : {"trelin.scm", "dane.bin", "dane.rol", "trelin.run"}) {
    const std::string path = tmp / name, wired = ReadFile(path);
    if (std::find(restored.begin(), restored.end(), path) == restored.end()) {
      edited[path] = wired + "// mine\r\n";
      continue;
    }
    WriteFile(path, wired + "// mine\r\n");
    ExpectRefused({"undo"}, Changed(path));
    WriteFile(path, wired);
  }
  for (const auto& [path, bytes] : edited) WriteFile(path, bytes);
  const CliRun undone = Run({"undo"});
  EXPECT_EQ(undone.status, 0) << undone.err;
  for (const auto& [path, bytes] : edited) EXPECT_EQ(ReadFile(path), bytes) << path;
}

// Installed into a scenery that the user edits afterwards: undo leaves the scenery, the edit in
// it and the module copy as they are.
TEST_F(UserWorkCli, UndoOfAnInstallRefusesAfterTheUsersEditOfTheScenery) {
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  ASSERT_EQ(Run({"install", "demo.scn"}).status, 0);
  WriteFile(Scenery(), ReadFile(Scenery()) + "include nowy.scm end\r\n");
  ExpectRefused({"undo"}, Changed(Scenery()));
}

// The newest generation cut short is refused by its name; the wiring before it is not undone
// in its place, its files are all there.
TEST_F(UserWorkCli, ADamagedNewestGenerationIsRefusedByItsName) {
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  ASSERT_EQ(Run({"wire", "demo.scn"}, "6").status, 0);
  std::string newest;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.Path() / "trelin.undo"))
    if (entry.path().extension() == ".gen" && entry.path().string() > newest)
      newest = entry.path().string();
  std::filesystem::resize_file(newest, std::filesystem::file_size(newest) / 2);
  ExpectRefused({"undo"}, msg::kUndoDamagedPrefix + newest + msg::kUndoDamagedSuffix);
  for (const char* name : {"trelin.scm", "dane.bin", "dane.rol", "trelin.run"})
    EXPECT_TRUE(std::filesystem::exists(tmp / name)) << name;
}

// A change stopped once its journal was complete, then the user's edit of trelin.scm: every
// command that would write refuses and says so, none changes a file; one that only reads goes on.
TEST_F(UserWorkCli, AnInterruptedChangeWhoseFilesWereEditedIsLeftAlone) {
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  {
    struct Stopped : platform::Transaction {
      using Transaction::Transaction;
      void AfterStep(std::size_t) override { throw 0; }
    };
    try {
      Stopped change(ChangePlacesOf(tmp.Folder()));
      change.Stage(tmp / "trelin.scm")->Write("a new module\r\n");
      change.Commit();
    } catch (int) {
    }
  }
  ASSERT_TRUE(std::filesystem::exists(tmp / "trelin.journal"));
  WriteFile(tmp / "trelin.scm", "// the user's own module\r\n");
  const std::string message =
      msg::kJournalMismatch + (tmp / "trelin.scm") + msg::kJournalMismatchSuffix;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"wire", "demo.scn"},
                                             {"prune"},
                                             {"undo"},
                                             {"unlink", "2", "3"},
                                             {"install", "demo.scn"}})
    ExpectRefused(args, message);
  EXPECT_EQ(Run({"problems", "1"}).status, 0);
  std::filesystem::remove(tmp / "trelin.journal");  // as the message says
  EXPECT_EQ(Run({"wire", "demo.scn"}).status, 0);
}

// A journal planted in the program folder whose checksums are right and whose step deletes a
// file outside: refused and left, the file untouched.
TEST_F(UserWorkCli, APlantedJournalReachingOutsideIsRefused) {
  WriteFile(tmp / "elsewhere/victim", "the user's file");
  platform::journal::RecordOut commit;
  commit.Of(platform::journal::Tag::Commit).U64(1).U8(3).U8(1).Text(tmp / "elsewhere/victim");
  commit.State({}).State(platform::journal::FileState::Any()).State({}).U64(0).Text("");
  WriteFile(tmp / "trelin.journal", platform::journal::Header(platform::journal::kJournalMagic, 1) +
                                        platform::journal::Framed(commit));
  ExpectRefused({"wire", "demo.scn"},
                "Plik " + (tmp / "trelin.journal") + msg::kUnknownJournalSuffix);
  EXPECT_EQ(ReadFile(tmp / "elsewhere/victim"), "the user's file");
}

// The include found by the scenery grammar: one inside a block comment is none, and install
// adds its own; the scenery file stays the same file, its mode and its other name kept.
TEST_F(UserWorkCli, InstallReadsTheSceneryByItsGrammarAndKeepsTheFile) {
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  const std::string scenery = ReadFile(Scenery()) + "/*\r\ninclude trelin.scm end\r\n*/\r\n";
  WriteFile(Scenery(), scenery);
  chmod(Scenery().c_str(), 0640);
  std::filesystem::create_hard_link(Scenery(), tmp / "sim/demo-link.scn");
  const CliRun run = Run({"install", "demo.scn"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(Scenery()), scenery + "include trelin.scm end\r\n");
  EXPECT_TRUE(std::filesystem::equivalent(Scenery(), tmp / "sim/demo-link.scn"));
  struct stat st;
  ASSERT_EQ(stat(Scenery().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadFile(tmp / "sim/scenery/trelin.scm"), ReadFile(tmp / "trelin.scm"));
}

// A read-only picture is not replaced, as a read-only trelin.scm is not: a run failure.
TEST_F(UserWorkCli, PlanRefusesAReadOnlyPicture) {
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  WriteFile(tmp / "plan.svg", "the user's picture");
  chmod((tmp / "plan.svg").c_str(), 0444);
  const CliRun run = Run({"plan", tmp / "plan.svg"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, msg::kCannotWriteFile + (tmp / "plan.svg") + "\n");
  EXPECT_EQ(ReadFile(tmp / "plan.svg"), "the user's picture");
}

}  // namespace
}  // namespace trelin::test
