/*
 * Runs the `plan` command in a temporary program folder and reads the SVG it writes back as a
 * document, so poles, spans and tracks are checked by group and attribute, not by raw text. A
 * fresh copy of the example is set up for each test. `plan` draws from the data that `wire` leaves
 * in the folder, so the tests wire first, except where the refusal without data is the point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "engine/records/program_files.h"
#include "support/svg_reader.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

// The example scenery wired in a program folder of its own.
class PlanCli : public ::testing::Test {
 protected:
  void SetUp() override { CopyExample(tmp); }
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", tmp.Folder()});
    return RunCli(args, tmp.Path().string());
  }
  std::set<std::string> Poles(const SvgDocument& doc) {
    std::set<std::string> ids;
    for (const auto* c : doc.Named("circle"))
      if (c->InGroup("poles")) ids.insert(c->attributes.at("id"));
    return ids;
  }
  TempFolder tmp;
};

TEST_F(PlanCli, WritesEveryPoleAndSpanOfTheWiredExample) {
  ASSERT_EQ(Run({"--seed", "3", "wire", "demo.scn"}).status, 0);
  const std::string before = ReadFile(tmp / "trelin.scm") + ReadFile(tmp / "dane.bin");
  CliRun run = Run({"plan", tmp / "plan.svg"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm") + ReadFile(tmp / "dane.bin"), before);
  const SvgDocument doc = ReadSvg(ReadFile(tmp / "plan.svg"));
  ASSERT_TRUE(doc.wellFormed);
  const std::set<std::string> poles = Poles(doc);
  // Identifiers start at 2 for the first record, so 54 poles run from p2 to p55 (55 - 2 + 1 = 54).
  // The count together with both end identifiers catches a shift by one.
  EXPECT_EQ(poles.size(), 54u);
  EXPECT_TRUE(poles.count("p2") && poles.count("p55"));
  // The 50 spans of the summary, each once, though the module names most of them twice.
  std::set<std::pair<int, int>> spans;
  // The set alone would hide a span drawn twice, so the lines are counted as well: 50 lines and 50
  // distinct pairs mean no repeat.
  std::size_t lines = 0;
  for (const auto* l : doc.Named("line"))
    if (l->InGroup("spans")) {
      ++lines;
      const int a = std::stoi(l->attributes.at("data-a")),
                b = std::stoi(l->attributes.at("data-b"));
      // The smaller identifier comes first; otherwise 2-3 and 3-2 would pass as two different
      // spans.
      EXPECT_LT(a, b);
      spans.emplace(a, b);
    }
  EXPECT_EQ(lines, 50u);
  EXPECT_EQ(spans.size(), 50u);
}

TEST_F(PlanCli, ASquareAroundAPoleAndItsRefusals) {
  ASSERT_EQ(Run({"--seed", "3", "wire", "demo.scn"}).status, 0);
  // Poles 2 and 3 stand at (0, 10) and (0, -10), the next pair 50 units along x.
  CliRun run = Run({"plan", tmp / "near.svg", "--centre", "2", "--radius", "30"});
  EXPECT_EQ(run.status, 0) << run.err;
  // 30 units each way from pole 2 reach y from -20 to 40 and x from -30 to 30: pole 3 at y -10 is
  // inside, the next pair at x 50 is not.
  EXPECT_EQ(Poles(ReadSvg(ReadFile(tmp / "near.svg"))), (std::set<std::string>{"p2", "p3"}));
  // A centre that names no pole ends with status 1, even when it is no number; a wrong option or
  // radius ends with status 2. 56 is the first identifier past the last pole, 55.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* err;  // the start of stderr
  } cases[] = {
      {"an identifier past the records", {"--centre", "56"}, 1, "Zły numer ID słupa 1\n"},
      {"identifier 1", {"--centre", "1"}, 1, "Zły numer ID słupa 1\n"},
      {"no number", {"--centre", "abc"}, 1, "Zły numer ID słupa 1\n"},
      {"a radius of 0",
       {"--centre", "2", "--radius", "0"},
       2,
       "Opcja --radius wymaga liczby dodatniej do 1e12: 0\n"},
      {"a radius that is no number",
       {"--centre", "2", "--radius", "1,5"},
       2,
       "Opcja --radius wymaga liczby dodatniej do 1e12: 1,5\n"},
      {"a radius without a centre",
       {"--radius", "30"},
       2,
       "Opcja --radius działa tylko z opcją --centre.\n"},
      {"an unknown option", {"--zoom", "3"}, 2, "Nieznana opcja: --zoom\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args{"plan", tmp / "refused.svg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    run = Run(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, std::string(c.err).size()), c.err) << run.err;
    EXPECT_FALSE(std::filesystem::exists(tmp / "refused.svg"));
  }
  EXPECT_EQ(Run({"plan"}).status, 2);
}

TEST_F(PlanCli, NothingToShowOrNowhereToWrite) {
  CliRun run = Run({"plan", tmp / "plan.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Brak pliku dane.bin\n");
  WriteFile(tmp / "dane.bin", "1234");
  EXPECT_EQ(Run({"plan", tmp / "plan.svg"}).err, "Plik dane.bin jest pusty.\n");
  EXPECT_FALSE(std::filesystem::exists(tmp / "plan.svg"));
  // Wiring puts real data in place of the four bytes, so the next failure comes from the output
  // path alone: its folder `none` does not exist.
  ASSERT_EQ(Run({"--seed", "3", "wire", "demo.scn"}).status, 0);
  run = Run({"plan", tmp / "none/plan.svg"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "Nie udało się zapisać pliku: " + (tmp / "none/plan.svg") + "\n");
}

TEST_F(PlanCli, TheTracksOfTheWiredSceneryLieBeneath) {
  // Six line masts beside two straight rails, in the simulator's own form.
  std::string scn;
  for (int i = 0; i < 6; ++i)
    scn += "include poles/mast1.inc 1 " + std::to_string(i * 50) + " 100 10 90 0 0 end\r\n";
  for (const char* rail :
       {"-10 100 0 0  0 0 0  0 0 0  130 100 0 0 0", "130 100 0 0  0 0 0  0 0 0  270 100 0 0 0"})
    scn += std::string("node -1 0 tor track normal 10 1.435 0.2 0.15 20 0 1 flat unvis ") + rail +
           " endtrack\r\n";
  WriteFile(tmp / "sim/scenery/tory.scn", scn);
  ASSERT_EQ(Run({"--seed", "1", "wire", "tory.scn"}).status, 0);
  EXPECT_EQ(ReadFile(tmp / "trelin.run").substr(0, 22), "scenery=tory.scn\r\nsimu");
  // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
  // value.
  auto tracks = [&](std::vector<std::string> options = {}) {
    options.insert(options.begin(), {"plan", tmp / "plan.svg"});
    EXPECT_EQ(Run(options).status, 0);
    const SvgDocument doc = ReadSvg(ReadFile(tmp / "plan.svg"));
    std::vector<std::string> points;
    for (const auto* p : doc.Named("polyline"))
      if (p->InGroup("tracks")) points.push_back(p->attributes.at("points"));
    return points;
  };
  // Each rail a straight polyline, greater x further left: from x 130 to x -10, right of it;
  // 67.5 below the top: 20 of the area, 47.5 (190 pixels) of the band above it for the legend,
  // whose last two rows are the traction wires'.
  EXPECT_EQ(tracks(), (std::vector<std::string>{"290,67.5 150,67.5", "150,67.5 10,67.5"}));
  EXPECT_TRUE(tracks({"--no-tracks"}).empty());
  std::filesystem::remove(tmp / "sim/scenery/tory.scn");
  // A scenery file gone since the wiring costs only the tracks: the helper still expects status 0.
  EXPECT_TRUE(tracks().empty());
}

TEST_F(PlanCli, RefusedWhileAnotherProcessKeepsTheFolder) {
  ASSERT_EQ(Run({"--seed", "3", "wire", "demo.scn"}).status, 0);
  CommandLock other;
  // Acquire returns an empty text on success. The wiring is done before it, so missing data cannot
  // be the reason for the refusal.
  ASSERT_EQ(other.Acquire(tmp.Folder(), CommandLock::Access::Change), "");
  const CliRun run = Run({"plan", tmp / "plan.svg"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string(msg::kBusy) + "\n");
  EXPECT_FALSE(std::filesystem::exists(tmp / "plan.svg"));
  other.Release();
  EXPECT_EQ(Run({"plan", tmp / "plan.svg"}).status, 0);
}

}  // namespace
}  // namespace trelin::test
