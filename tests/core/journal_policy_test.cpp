// A journal planted in the program folder, its checksums right (they are public), that names
// anything but the files a change may touch, or steps no change makes: refused and left in
// place, and no file anywhere written, renamed or removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/change_support.h"
#include "platform/change_steps.h"
#include "platform/journal_format.h"
#include "platform/recovery.h"

namespace trelin::platform {
namespace {

using journal::FileState;
using journal::RecordOut;
using test::ReadFile;
using test::WriteFile;

// A file as a planted journal names it: a kind and a name of the attacker's choosing.
struct Named {
  PlaceKind kind;
  std::string name;
};

struct PlantedStep {
  journal::Step::Kind kind;
  Named from, to;
  std::string fromPath, toPath;  // the files they reach, for their states
};

class JournalPolicyTest : public ::testing::Test, public test::ChangeFolders {
 protected:
  void SetUp() override {
    WriteFile(tmp / "outside/victim", "the user's file");
    WriteFile(tmp / "outside/other", "another file of the user's");
    // Where the host makes no links, "sub" is missing: refused all the same.
    std::error_code ec;
    std::filesystem::create_directory_symlink(tmp.Path() / "outside",
                                              tmp.Path() / "sim/scenery/sub", ec);
  }
  static FileState Of(const std::string& path) {
    return journal::StateOf(path).value_or(FileState::Missing());
  }
  // A committed journal of one step whose states are those of the files now, as an attacker
  // who can read them would write it.
  void Plant(const PlantedStep& s, std::uint64_t id = 42) {
    std::string bytes = journal::Header(journal::kJournalMagic, id);
    RecordOut commit;
    commit.Of(journal::Tag::Commit).U64(1).U8(static_cast<std::uint8_t>(s.kind));
    if (s.kind == journal::Step::Kind::Move)
      commit.U8(static_cast<std::uint8_t>(s.from.kind)).Text(s.from.name);
    commit.U8(static_cast<std::uint8_t>(s.to.kind)).Text(s.to.name);
    const FileState moved = s.kind == journal::Step::Kind::Move ? Of(s.fromPath) : FileState{};
    const FileState before = Of(s.toPath);
    commit.State(moved).State(before).State(moved).U64(0).Text("");
    WriteFile(Program(kJournalName), bytes + journal::Framed(commit));
  }
};

TEST_F(JournalPolicyTest, APlantedJournalNamingOtherFilesIsRefusedAndLeftInPlace) {
  using Kind = journal::Step::Kind;
  const std::string victim = tmp / "outside/victim", other = tmp / "outside/other";
  const Named module{PlaceKind::ProgramFile, "trelin.scm"};
  const struct Case {
    const char* name;
    PlantedStep step;
  } cases[] = {
      {"an absolute path deleted",
       {Kind::Delete, {}, {PlaceKind::ProgramFile, victim}, "", victim}},
      {"an absolute path renamed over another",
       {Kind::Move,
        {PlaceKind::ProgramFile, other},
        {PlaceKind::ProgramFile, victim},
        other,
        victim}},
      {"a scenery name climbing out",
       {Kind::Delete, {}, {PlaceKind::SceneryFile, "scenery/../../outside/victim"}, "", victim}},
      {"a scenery name through a symbolic link",
       {Kind::Delete, {}, {PlaceKind::SceneryFile, "scenery/sub/victim"}, "", victim}},
      {"a scenery name outside the scenery folder",
       {Kind::Delete, {}, {PlaceKind::SceneryFile, "linia.scn"}, "", Scenery()}},
      {"a program folder name of no file of the program's",
       {Kind::Delete, {}, {PlaceKind::ProgramFile, "notes.txt"}, "", Program("notes.txt")}},
      {"an undo store name of another form",
       {Kind::Delete, {}, {PlaceKind::UndoEntry, "../trelin.scm"}, "", Program("trelin.scm")}},
      {"the program's own file renamed over another",
       {Kind::Move,
        {PlaceKind::ProgramFile, "trelin.ini"},
        module,
        Program("trelin.ini"),
        Program("trelin.scm")}},
      {"a temporary of another change renamed",
       {Kind::Move,
        {PlaceKind::ProgramFile, TemporaryName(7, 1)},
        module,
        Program(TemporaryName(7, 1)),
        Program("trelin.scm")}},
  };
  WriteFile(Program("notes.txt"), "mine");
  WriteFile(Program("trelin.ini"), "[Sciezka dostepu]\r\n");
  WriteFile(Program(TemporaryName(7, 1)), "a file of that name");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plant(c.step);
    const auto before = Snapshot();
    const Recovery recovery = RecoverChange(Places());
    EXPECT_EQ(recovery.result, RecoveryResult::Refused);
    EXPECT_EQ(recovery.status.error, ChangeError::Journal);
    EXPECT_EQ(recovery.status.path, Program(kJournalName));
    EXPECT_EQ(CommittedView(Places(), Program("trelin.scm")).path, Program("trelin.scm"));
    EXPECT_EQ(Snapshot(), before);
  }
  EXPECT_EQ(ReadFile(victim), "the user's file");
}

// The same journal naming a file the change may touch, states right, is settled: the policy
// is what refuses the others.
TEST_F(JournalPolicyTest, AJournalOfTheProgramsOwnFilesIsSettled) {
  WriteFile(Program(TemporaryName(42, 1)), "new module\r\n");
  Plant({journal::Step::Kind::Move,
         {PlaceKind::ProgramFile, TemporaryName(42, 1)},
         {PlaceKind::ProgramFile, "trelin.scm"},
         Program(TemporaryName(42, 1)),
         Program("trelin.scm")});
  EXPECT_EQ(RecoverChange(Places()).result, RecoveryResult::Finished);
  EXPECT_EQ(ReadFile(Program("trelin.scm")), "new module\r\n");
  EXPECT_FALSE(std::filesystem::exists(Program(kJournalName)));
}

}  // namespace
}  // namespace trelin::platform
