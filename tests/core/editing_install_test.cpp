// "Wstaw do scenerii": the module copied into the scenery folder and included once, in one
// change that undo takes back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/messages.h"
#include "core/editing_support.h"
#include "editing/commands.h"
#include "platform/raw_file.h"
#include "platform/undo_store.h"

namespace trelin::editing {
namespace {

// LF line ends, Windows-1250 letters and no line end after the last line: all to be kept.
const std::string kScenery =
    "// Sceneria \xA3\xF3"
    "d\x9F\ninclude tory.scm end\nkoniec";
const std::string kModule =
    "// 2-3 3-2\r\nnode 300 0 none lines 0 0 0 2\r\n1 2 3 4 5 6\r\nendline\r\n";

// A program folder whose simulator folder holds the scenery linia.scn, and a trelin.scm.
struct InstallFolder {
  InstallFolder() {
    test::WriteFile(tmp / "trelin.ini", "[Sciezka dostepu]\r\n" + (tmp / "sim") + "\r\n" +
                                            test::EditingIni(test::TwoWirePole()));
    test::WriteFile(tmp / "trelin.scm", kModule);
    test::WriteFile(tmp / "sim/scenery/linia.scn", kScenery);
    ReadSettings(tmp.Folder(), settings, feedback);
  }
  InstallResult Install(const std::string& scenery = "linia.scn") {
    return InstallModule(tmp.Folder(), settings, scenery, feedback);
  }
  std::string Scenery() const { return test::ReadFile(tmp / "sim/scenery/linia.scn"); }
  std::string Copy() const { return test::ReadFile(tmp / "sim/scenery/trelin.scm"); }
  bool CopyExists() const { return std::filesystem::exists(tmp.Path() / "sim/scenery/trelin.scm"); }

  test::TempFolder tmp;
  Settings settings;
  test::RecordingFeedback feedback;
};

class InstallFixture : public ::testing::Test, public InstallFolder {};

TEST_F(InstallFixture, CopiesTheModuleAndAddsTheIncludeOnceKeepingEveryOtherByte) {
  InstallResult result = Install();
  ASSERT_TRUE(result.Done()) << result.message;
  EXPECT_TRUE(result.includeAdded);
  EXPECT_EQ(Copy(), kModule);
  EXPECT_EQ(Scenery(), kScenery + "\ninclude trelin.scm end\n");
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(InstallLine("linia.scn", result),
            "Wstawiono trelin.scm do katalogu scenerii i dołączono go do scenerii linia.scn.");

  // Again, with a new module: the copy follows it, the include is there already.
  test::WriteFile(tmp / "trelin.scm", kModule + kModule);
  const std::string included = Scenery();
  result = Install();
  ASSERT_TRUE(result.Done());
  EXPECT_FALSE(result.includeAdded);
  EXPECT_EQ(Scenery(), included);
  EXPECT_EQ(Copy(), kModule + kModule);
  EXPECT_EQ(InstallLine("linia.scn", result),
            "Wstawiono trelin.scm do katalogu scenerii; dołącza go już sceneria linia.scn.");

  // Undo takes each change back whole: first the second copy, then the copy and the include.
  EXPECT_EQ(UndoLastChange(tmp.Folder(), feedback).outcome, Outcome::Done);
  EXPECT_EQ(Copy(), kModule);
  EXPECT_EQ(Scenery(), included);
  EXPECT_EQ(UndoLastChange(tmp.Folder(), feedback).outcome, Outcome::Done);
  EXPECT_FALSE(CopyExists());
  EXPECT_EQ(Scenery(), kScenery);
  EXPECT_EQ(test::ReadFile(tmp / "trelin.scm"), kModule + kModule);  // the program's own is left
}

// A second install of the same module changes no byte: it keeps no undo generation, so that
// undo takes back the install that did change something.
TEST_F(InstallFixture, TheSameInstallAgainIsNoChange) {
  ASSERT_TRUE(Install().Done());
  const std::string included = Scenery();
  ASSERT_TRUE(Install().Done());
  EXPECT_EQ(platform::UndoGenerations(tmp.Folder()).size(), 1u);
  EXPECT_EQ(Scenery(), included);
  EXPECT_EQ(UndoLastChange(tmp.Folder(), feedback).outcome, Outcome::Done);
  EXPECT_FALSE(CopyExists());
  EXPECT_EQ(Scenery(), kScenery);
}

// The module is copied piece by piece with its progress; asked to stop at a piece, the install
// ends there with every file as it was and no temporary left.
TEST_F(InstallFixture, ALargeModuleShowsProgressAndCanBeStopped) {
  std::string large;
  while (large.size() < 3 * platform::kCopyChunk + 10) large += kModule;
  test::WriteFile(tmp / "trelin.scm", large);
  struct Stopping : test::RecordingFeedback {
    bool StopRequested() override { return statuses.size() >= 2; }
  } stopping;
  EXPECT_THROW(InstallModule(tmp.Folder(), settings, "linia.scn", stopping), RunCancelled);
  const std::string percent = std::to_string(platform::kCopyChunk * 100 / large.size()) + "%";
  ASSERT_EQ(stopping.statuses.size(), 2u);  // stopped after the second piece
  EXPECT_EQ(stopping.statuses.front(), msg::kCopying + percent);
  EXPECT_EQ(Scenery(), kScenery);
  EXPECT_FALSE(CopyExists());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.Path() / "sim/scenery"))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"linia.scn"});
  EXPECT_TRUE(platform::UndoGenerations(tmp.Folder()).empty());

  test::RecordingFeedback shown;
  ASSERT_TRUE(InstallModule(tmp.Folder(), settings, "linia.scn", shown).Done());
  ASSERT_EQ(shown.statuses.size(), 5u);  // four pieces, then the change put in place
  EXPECT_EQ(shown.statuses.front(), msg::kCopying + percent);
  EXPECT_EQ(shown.statuses[3], msg::kCopying + std::string("100%"));
  EXPECT_EQ(shown.statuses[4], msg::kInstallCommitting);
  EXPECT_EQ(Copy(), large);
}

TEST_F(InstallFixture, AnIncludeInAnotherSpellingCountsAndLeavesTheSceneryAlone) {
  const std::string scenery = "include tory.scm end\r\n  INCLUDE Trelin.SCM end\r\n";
  test::WriteFile(tmp / "sim/scenery/linia.scn", scenery);
  const InstallResult result = Install("LINIA.SCN");  // the file as the folder spells it
  ASSERT_TRUE(result.Done()) << result.message;
  EXPECT_FALSE(result.includeAdded);
  EXPECT_EQ(Scenery(), scenery);
  EXPECT_EQ(Copy(), kModule);
}

TEST_F(InstallFixture, WarnsOfABinaryCacheOfTheScenery) {
  test::WriteFile(tmp / "sim/scenery/Linia.SBT", "binary");
  test::WriteFile(tmp / "sim/scenery/inna.sbt", "another scenery's");
  const InstallResult result = Install();
  ASSERT_TRUE(result.Done());
  EXPECT_EQ(feedback.messages, std::vector<std::string>{result.warning});
  EXPECT_EQ(result.warning, std::string(msg::kBinaryCache) + "Linia.SBT" + msg::kBinaryCacheSuffix);
}

TEST(Install, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(const test::TempFolder&)> prepare;
    std::string scenery;
    std::function<std::string(const test::TempFolder&)> message;
  };
  const Case cases[] = {
      {"no trelin.scm", [](auto& t) { std::filesystem::remove(t / "trelin.scm"); }, "linia.scn",
       [](auto& t) { return msg::kNoFile + (t / "trelin.scm"); }},
      {"trelin.scm of 4 bytes", [](auto& t) { test::WriteFile(t / "trelin.scm", "abcd"); },
       "linia.scn",
       [](auto& t) { return msg::kFilePrefix + (t / "trelin.scm") + msg::kFileEmptySuffix; }},
      {"no such scenery", [](auto&) {}, "brak.scn",
       [](auto&) { return std::string(msg::kNoSuchScenery) + "brak.scn"; }},
      {"no scenery folder",
       [](auto& t) { std::filesystem::rename(t / "sim/scenery", t / "sim/inne"); }, "linia.scn",
       [](auto&) { return std::string(msg::kNoSceneryFolder); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallFolder folder;
    c.prepare(folder.tmp);
    const InstallResult result = folder.Install(c.scenery);
    EXPECT_FALSE(result.Done());
    EXPECT_TRUE(result.Refused());
    EXPECT_EQ(folder.feedback.messages, std::vector<std::string>{c.message(folder.tmp)});
    EXPECT_FALSE(folder.CopyExists());
    if (std::filesystem::exists(folder.tmp.Path() / "sim/scenery")) {
      EXPECT_EQ(folder.Scenery(), kScenery);
    }
    EXPECT_EQ(UndoLastChange(folder.tmp.Folder(), folder.feedback).outcome, Outcome::Refused);
  }
}

}  // namespace
}  // namespace trelin::editing
