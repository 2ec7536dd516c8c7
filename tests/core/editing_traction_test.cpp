// The editing commands on a module with traction wires: a span's block goes whole, its LINE
// declarations and its traction nodes together, the module's power source stays; and where
// install puts the include of a module whose coordinates are the world's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/messages.h"
#include "editing/commands.h"
#include "editing/module_blocks.h"
#include "support/module_grammar.h"
#include "support/traction_fixture.h"

namespace trelin::editing {
namespace {

using test::PoleLine;
using test::TractionFolder;

// The pairs of the module's traction nodes, as PoleIDs.
std::vector<std::pair<std::int64_t, std::int64_t>> TractionPairs(const std::string& path) {
  ModuleTraction t;
  EXPECT_TRUE(ReadModuleTraction(path, t));
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  for (const TractionSpan& s : t.spans) pairs.push_back({s.a + 1, s.b + 1});
  EXPECT_EQ(t.sources.size(), 1u);
  return pairs;
}

// The comment lines of the module.
std::vector<std::string> Comments(const std::string& module) {
  std::vector<std::string> comments;
  for (std::size_t at = 0; (at = module.find("// ", at)) != std::string::npos;) {
    const std::size_t end = module.find("\r\n", at);
    comments.push_back(module.substr(at, end - at));
    at = end;
  }
  return comments;
}

const std::vector<std::pair<std::int64_t, std::int64_t>> kAll = {{2, 3}, {3, 4}, {4, 5}, {5, 6}};

std::vector<std::pair<std::int64_t, std::int64_t>> Without(
    std::pair<std::int64_t, std::int64_t> p) {
  auto pairs = kAll;
  pairs.erase(std::find(pairs.begin(), pairs.end(), p));
  return pairs;
}

TEST(EditingTraction, UnlinkRemovesTheSpansTractionWithItsLines) {
  for (const char* visibility : {"widocznosc=unvis", "widocznosc=vis"}) {
    // The first, a middle and the last span.
    for (const auto& pair : {kAll.front(), kAll[2], kAll.back()}) {
      SCOPED_TRACE(std::string(visibility) + " " + std::to_string(pair.first));
      // Declarations of one line each: an unvis span has three, its traction after the last.
      const std::vector<std::string> lines = {visibility};
      TractionFolder f(&lines);
      f.Set("[Maksymalna ilosc linii w deklaracli LINE]", "1");
      f.Wire(PoleLine("poles/marked.inc", 5));
      const std::string before = f.Module();
      ASSERT_EQ(TractionPairs(f.tmp / "trelin.scm"), kAll);
      const PoleCheck check =
          CheckUnlink(f.tmp.Folder(), std::to_string(pair.second), std::to_string(pair.first));
      const UnlinkResult result = RunUnlink(f.tmp.Folder(), f.settings, check, f.feedback);
      ASSERT_TRUE(result.Done()) << result.message;
      EXPECT_TRUE(result.found);
      const std::string after = f.Module();
      EXPECT_EQ(TractionPairs(f.tmp / "trelin.scm"), Without(pair));
      const std::string comment =
          "// " + std::to_string(pair.first) + "-" + std::to_string(pair.second);
      const auto comments = Comments(after);
      EXPECT_EQ(std::count_if(comments.begin(), comments.end(),
                              [&](const std::string& c) { return c.rfind(comment, 0) == 0; }),
                0);
      EXPECT_EQ(test::ModuleGrammarFault(after, 6), "");
      // Every other span's block stays as it was.
      EXPECT_LT(after.size(), before.size());
      for (const auto& other : Without(pair)) {
        const std::string head = "// " + std::to_string(other.first) + "-";
        EXPECT_NE(after.find(head), std::string::npos);
      }
    }
  }
}

// A module of LINE declarations only is read as it always was: a declaration ends at its first
// "endline", whatever follows it before the next comment line.
TEST(EditingTraction, ALineOnlyModuleEndsADeclarationAtItsFirstEndline) {
  TractionFolder f;
  f.Wire(PoleLine("poles/marked.inc", 3));
  const std::string module =
      "// 2-3 3-2\r\nnode 500 0 none lines 0 0 0 2 \r\n1 2 3 4 5 6\r\nendline\r\n"
      "node 1 0 reka lines 0 0 0 1\r\n7 8 9 1 2 3\r\nendline\r\n\r\n";
  test::WriteFile(f.tmp / "trelin.scm", module);
  const PoleCheck check = CheckUnlink(f.tmp.Folder(), "2", "3");
  ASSERT_TRUE(RunUnlink(f.tmp.Folder(), f.settings, check, f.feedback).Done());
  EXPECT_EQ(f.Module(), "node 1 0 reka lines 0 0 0 1\r\n7 8 9 1 2 3\r\nendline\r\n\r\n");
}

TEST(EditingTraction, PruneKeepsTheCopysBlocksAndTheModulesSource) {
  for (const char* visibility : {"widocznosc=unvis", "widocznosc=vis"}) {
    SCOPED_TRACE(visibility);
    const std::vector<std::string> lines = {visibility};
    TractionFolder f(&lines);
    f.Wire(PoleLine("poles/marked.inc", 5));
    // The copy holds every span; trelin.scm lost the middle one.
    test::WriteFile(f.tmp / "copy.scm", f.Module());
    test::WriteFile(f.tmp / "trelin.ini", test::ReadFile(f.tmp / "trelin.ini") +
                                              "[Kopiowanie pliku]\r\n" + (f.tmp / "copy.scm") +
                                              "\r\n");
    f.Reread();
    ASSERT_TRUE(
        RunUnlink(f.tmp.Folder(), f.settings, CheckUnlink(f.tmp.Folder(), "4", "5"), f.feedback)
            .Done());
    const PruneResult result = Prune(f.tmp.Folder(), f.settings, f.feedback);
    ASSERT_TRUE(result.Done()) << result.message;
    EXPECT_EQ(TractionPairs(f.tmp / "trelin.scm"), Without({4, 5}));
    EXPECT_EQ(test::ModuleGrammarFault(f.Module(), 6), "");
  }
}

// Where install puts the include, and what it refuses.
TEST(EditingTraction, InstallPutsTheIncludeWhereNothingMovesTheModule) {
  const std::string include = "include trelin.scm end\r\n";
  struct Case {
    const char* name;
    std::string scenery, sub;  // the scenery and a file it includes, sub.scm
    std::string added;         // what install appends, or the refusal
    bool refused;
  } cases[] = {
      {"at the top level", "include sub.scm end\r\n", "", include, false},
      {"after a rotate at the top level", "rotate 0 30 0\r\ninclude sub.scm end\r\n", "",
       "rotate 0 0 0\r\n" + include, false},
      {"after the rotate back to 0",
       "rotate 0 30 0\r\nnode -1 0 a lines 0 0 0 1 1 2 3 4 5 6 endline\r\n"
       "rotate 0 0 0\r\n",
       "", include, false},
      {"after a file that rotates", "include sub.scm end\r\n", "rotate 0 90 0\r\n",
       "rotate 0 0 0\r\n" + include, false},
      {"an end inside an origin block", "origin 10 0 10\r\ninclude sub.scm end\r\n", "",
       msg::kInstallWhere + std::string("linia.scn") + msg::kInstallOpenEnd, true},
      {"an include inside an origin block", "origin 10 0 10\r\n" + include + "endorigin\r\n", "",
       msg::kInstallWhere + std::string("linia.scn") + msg::kInstallInOrigin, true},
      {"an include after a rotate", "rotate 0 90 0\r\n" + include, "",
       msg::kInstallWhere + std::string("linia.scn") + msg::kInstallRotated, true},
      {"an include inside a scale block", "scale 2 2 2\r\n" + include + "endscale\r\n", "",
       msg::kInstallWhere + std::string("linia.scn") + msg::kInstallInScale, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TractionFolder f;
    test::WriteFile(f.tmp / "trelin.scm",
                    "// 2-3 3-2\r\nnode 1 0 none lines 0 0 0 1\r\n1 2 3 4 5 6\r\nendline\r\n");
    test::WriteFile(f.tmp / "sim/scenery/linia.scn", c.scenery);
    test::WriteFile(f.tmp / "sim/scenery/sub.scm", c.sub + "// nic\r\n");
    const InstallResult result = InstallModule(f.tmp.Folder(), f.settings, "linia.scn", f.feedback);
    if (c.refused) {
      EXPECT_TRUE(result.Refused());
      EXPECT_EQ(result.message, c.added);
      EXPECT_EQ(test::ReadFile(f.tmp / "sim/scenery/linia.scn"), c.scenery);
      EXPECT_FALSE(test::Exists(f.tmp / "sim/scenery/trelin.scm"));
    } else {
      ASSERT_TRUE(result.Done()) << result.message;
      EXPECT_EQ(test::ReadFile(f.tmp / "sim/scenery/linia.scn"), c.scenery + c.added);
    }
  }
}

// A scenery with traction wires of its own gets a module's traction over them: a warning.
TEST(EditingTraction, InstallWarnsOfTheScenerysOwnTraction) {
  const std::string own =
      "node -1 0 none traction zasilanie 3000 4500 .075 cu 3 0 0 5.6 0 50 5.6 0 0 7 0 50 7 0 .4 4 "
      "2 "
      ".04 vis endtraction\r\n";
  for (bool moduleTraction : {true, false}) {
    SCOPED_TRACE(moduleTraction);
    const std::vector<std::string> none;
    TractionFolder f(moduleTraction ? &none : nullptr);
    f.Wire(PoleLine("poles/marked.inc", 3), own + own);
    const InstallResult result = InstallModule(f.tmp.Folder(), f.settings, "linia.scn", f.feedback);
    ASSERT_TRUE(result.Done()) << result.message;
    const std::string warning =
        std::string(msg::kInstallTraction) + "2" + msg::kInstallTractionSuffix;
    EXPECT_EQ(result.warning, moduleTraction ? warning : "");
    EXPECT_EQ(f.feedback.messages,
              moduleTraction ? std::vector<std::string>{warning} : std::vector<std::string>{});
  }
  EXPECT_EQ(std::string(msg::kInstallTraction) + "2" + msg::kInstallTractionSuffix,
            "Sceneria ma już 2 węzłów sieci trakcyjnej: przewody będą podwójne.");
}

}  // namespace
}  // namespace trelin::editing
