// The undo store: three generations, each undone whole and only while every file is as the
// change left it; a generation that fails its own checks is never passed over.
#include "platform/undo_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/change_support.h"
#include "platform/journal_format.h"

namespace trelin::platform {
namespace {

using test::ReadFile;
using test::WriteFile;
using Names = std::vector<std::string>;

class UndoStoreTest : public ::testing::Test, public test::ChangeFolders {
 protected:
  // Change `i`: trelin.scm and the module copy in the scenery folder anew, byte i of dane.bin,
  // a line added to the scenery file.
  void Change(int i) {
    Transaction change(Places());
    change.Describe("change " + std::to_string(i));
    TextWriter* module = change.Stage(Program("trelin.scm"));
    TextWriter* copy = change.Stage(Scenery("trelin.scm"));
    ASSERT_TRUE(module && copy);
    module->Write("module " + std::to_string(i));
    copy->Write("copy " + std::to_string(i));
    ASSERT_TRUE(change.Patch(Program("dane.bin"), i, std::string(1, static_cast<char>('A' + i))));
    ASSERT_TRUE(change.Append(Scenery(), std::to_string(i) + "\r\n"));
    ASSERT_TRUE(change.Commit()) << change.Status().path;
  }
  std::string State() const {
    return ReadFile(Program("trelin.scm")) + "|" +
           (std::filesystem::exists(Scenery("trelin.scm")) ? ReadFile(Scenery("trelin.scm"))
                                                           : "-") +
           "|" + ReadFile(Program("dane.bin")) + "|" + ReadFile(Scenery());
  }
  std::string Newest() const {
    return Program("trelin.undo/" + std::to_string(UndoGenerations(ProgramFolder())[0].number) +
                   ".gen");
  }
  // Undo refused as `result` naming `path`, and not a byte changed.
  void ExpectRefused(UndoResult result, const std::string& path) {
    const auto before = Snapshot();
    const UndoOutcome outcome = UndoLast(Places());
    EXPECT_EQ(outcome.result, result);
    EXPECT_EQ(outcome.path, path);
    EXPECT_EQ(Snapshot(), before);
  }
};

const std::string kScenery = "include tory.scm end\r\n";

// Three generations are kept; each undo restores the newest, whole files, in-place updates and
// additions at a file's end alike, a scenery file kept by copying.
TEST_F(UndoStoreTest, RestoresTheNewestGenerationThenTheOneBefore) {
  for (int i = 1; i <= 4; ++i) Change(i);
  const std::vector<UndoGeneration> kept = UndoGenerations(ProgramFolder());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].label, "change 4");
  EXPECT_EQ(kept[2].label, "change 2");
  // Without the configuration the list names scenery files as they are recorded.
  EXPECT_EQ(kept[0].targets, (Names{Program("trelin.scm"), "scenery/trelin.scm",
                                    Program("dane.bin"), "scenery/linia.scn"}));
  EXPECT_EQ(State(), "module 4|copy 4|0BCDE56789|" + kScenery + "1\r\n2\r\n3\r\n4\r\n");
  const std::string states[] = {"module 3|copy 3|0BCD456789|" + kScenery + "1\r\n2\r\n3\r\n",
                                "module 2|copy 2|0BC3456789|" + kScenery + "1\r\n2\r\n",
                                "module 1|copy 1|0B23456789|" + kScenery + "1\r\n"};
  for (const std::string& expected : states) {
    EXPECT_EQ(UndoLast(Places()).result, UndoResult::Done);
    EXPECT_EQ(State(), expected);
  }
  EXPECT_EQ(UndoLast(Places()).result, UndoResult::Nothing);
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path() / "prog/trelin.undo"));
}

// A file that is no longer what the change left (an edit of any length, or gone) is not
// replaced by an undo: every file stays, the scenery's too, and the undo can be made once the
// file is as the change left it again.
TEST_F(UndoStoreTest, RefusesWhileAFileDiffersFromWhatTheChangeLeft) {
  Change(1);
  Change(2);
  const std::string module = ReadFile(Program("trelin.scm"));
  struct Case {
    const char* name;
    std::string path;
    std::function<void(const std::string&)> edit;
  };
  const Case cases[] = {
      {"a line added to trelin.scm", Program("trelin.scm"),
       [](const std::string& p) { WriteFile(p, ReadFile(p) + "// mine\r\n"); }},
      {"trelin.scm with other bytes of its length", Program("trelin.scm"),
       [](const std::string& p) { WriteFile(p, std::string(ReadFile(p).size(), 'x')); }},
      {"dane.bin with another byte", Program("dane.bin"),
       [](const std::string& p) { WriteFile(p, "X" + ReadFile(p).substr(1)); }},
      {"dane.bin longer", Program("dane.bin"),
       [](const std::string& p) { WriteFile(p, ReadFile(p) + " and more"); }},
      {"dane.bin gone", Program("dane.bin"),
       [](const std::string& p) { std::filesystem::remove(p); }},
      {"the scenery edited", Scenery(),
       [](const std::string& p) { WriteFile(p, "include inne.scm end\r\n" + ReadFile(p)); }},
      {"the module copy edited", Scenery("trelin.scm"),
       [](const std::string& p) { WriteFile(p, ReadFile(p) + "x"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = ReadFile(c.path);
    c.edit(c.path);
    ExpectRefused(UndoResult::Changed, c.path);
    WriteFile(c.path, original);
  }
  EXPECT_EQ(UndoLast(Places()).result, UndoResult::Done);
  EXPECT_EQ(State(), "module 1|copy 1|0B23456789|" + kScenery + "1\r\n");
  EXPECT_NE(module, ReadFile(Program("trelin.scm")));
}

// The newest generation damaged (its description cut short, a kept file with other bytes or
// gone) is refused by its name; the change before it is not undone instead, until that file
// is removed.
TEST_F(UndoStoreTest, ADamagedNewestGenerationIsNeverPassedOver) {
  struct Case {
    const char* name;
    std::function<void(const std::string& gen)> damage;
    bool descriptionDamaged;  // the list shows it so
  };
  const Case cases[] = {
      {"the description cut short",
       [](const std::string& gen) {
         std::filesystem::resize_file(gen, std::filesystem::file_size(gen) - 9);
       },
       true},
      {"a kept file with other bytes of its length",
       [](const std::string& gen) {
         const std::string kept = gen.substr(0, gen.size() - 4) + "-1.dat";
         WriteFile(kept, std::string(ReadFile(kept).size(), '?'));
       },
       false},
      {"a kept file gone",
       [](const std::string& gen) {
         std::filesystem::remove(gen.substr(0, gen.size() - 4) + "-1.dat");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Change(1);
    Change(2);
    const std::string gen = Newest();
    c.damage(gen);
    EXPECT_EQ(UndoGenerations(ProgramFolder())[0].damaged, c.descriptionDamaged);
    ExpectRefused(UndoResult::Damaged, gen);
    std::filesystem::remove(gen);
    EXPECT_EQ(UndoLast(Places()).result, UndoResult::Changed) << "change 2's files are there";
  }
}

// A generation written before the states were kept has no way to tell that the files are
// still as its change left them: it is refused as a changed file.
TEST_F(UndoStoreTest, AGenerationOfTheVersionBeforeIsRefused) {
  std::filesystem::create_directories(tmp.Path() / "prog/trelin.undo");
  std::string bytes = journal::Header(journal::kOldGenerationMagic, 7);
  journal::RecordOut label, entry, end;
  bytes += journal::Framed(label.U8('L').Text("Drutuj"));
  bytes += journal::Framed(
      entry.U8('E').U8(1).U8(0).Text("trelin.scm").U8(0).Text("trelin.undo/7-1.dat"));
  bytes += journal::Framed(end.U8('Z'));
  WriteFile(Program("trelin.undo/7.gen"), bytes);
  WriteFile(Program("trelin.undo/7-1.dat"), "older module\r\n");
  EXPECT_EQ(UndoGenerations(ProgramFolder()).front().label, "Drutuj");
  ExpectRefused(UndoResult::Changed, Program("trelin.scm"));
}

}  // namespace
}  // namespace trelin::platform
