// The traction checks from the command line: the summary of a run, `problems 4` and the plan's
// traction chains, on a line whose tracks lie beneath its wires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "support/svg_reader.h"
#include "support/traction_fixture.h"

namespace trelin::test {
namespace {

class TractionCli : public ::testing::Test {
 protected:
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", folder.tmp.Folder()});
    return RunCli(args, folder.tmp.Path().string());
  }
  // Eight poles along a rail 1.3 m beside them (their contact wires over it, 5.6 m up), wired
  // by the tracks; pole 4 (PoleID 5) hangs its wire 0.8 m lower, pole 6 (PoleID 7) stands the
  // wrong way round, its arm reaching away from the rail.
  void WireLine() {
    std::vector<PoleEntry> poles = PoleLine("poles/marked.inc", 8);
    poles[3].z = -0.8;
    poles[5].rot = 270;
    std::string scenery;
    for (const PoleEntry& p : poles) scenery += EntryLine(p);
    scenery += StraightRail(-20, 0, 1.3, 370, 0, 1.3);
    WriteFile(folder.tmp / "sim/scenery/linia.scn", scenery);
    const CliRun run = Run({"wire", "linia.scn"});
    ASSERT_EQ(run.status, 0) << run.err;
    summary = run.out;
  }

  const std::vector<std::string> section = {"zasilanie=trelin"};
  TractionFolder folder{&section, true};
  std::string summary;
};

TEST_F(TractionCli, TheRunsSummaryAndProblemsFourShowWhatATrainWouldMeet) {
  WireLine();
  // Seven spans, one chain; the lowered pole's spans slope to it and leave none a step.
  EXPECT_NE(summary.find("  trakcja: 7  łańcuchy: 1  uskoki: 0  bez zasilania: 0  tory: 1"),
            std::string::npos)
      << summary;
  const CliRun problems = Run({"problems", "4"});
  EXPECT_EQ(problems.status, 0) << problems.err;
  // PoleID x y z LinkCount Turned Crossed: the low one, the one set the wrong way round.
  EXPECT_EQ(problems.out, "5 150 3 -.8 2 0 0\n7 250 3 0 2 1 0\n");
  EXPECT_EQ(problems.err, "");
}

TEST_F(TractionCli, ProblemsFourWithoutProblemsOrWithoutTraction) {
  std::string scenery;
  for (const PoleEntry& p : PoleLine("poles/marked.inc", 4)) scenery += EntryLine(p);
  WriteFile(folder.tmp / "sim/scenery/linia.scn", scenery + StraightRail(-20, 0, 1.3, 200, 0, 1.3));
  ASSERT_EQ(Run({"wire", "linia.scn"}).status, 0);
  CliRun run = Run({"problems", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string(msg::kTractionNoProblems) + "\n");

  WriteFile(folder.tmp / "trelin.ini",
            WithoutSection(ReadFile(folder.tmp / "trelin.ini"), "[Siec trakcyjna]"));
  ASSERT_EQ(Run({"wire", "linia.scn"}).status, 0);
  run = Run({"problems", "4"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string(msg::kTractionNone) + "\n");
}

// The plan draws each traction wire with its chain; a wire that no source feeds is dashed.
TEST_F(TractionCli, ThePlanDrawsTheChainsAndTheUnpoweredWires) {
  WireLine();
  const std::string svg = folder.tmp / "plan.svg";
  ASSERT_EQ(Run({"plan", svg}).status, 0);
  SvgDocument doc = ReadSvg(ReadFile(svg));
  ASSERT_TRUE(doc.wellFormed);
  std::vector<const SvgElement*> wires;
  for (const SvgElement* e : doc.Named("line"))
    if (e->InGroup("traction")) wires.push_back(e);
  ASSERT_EQ(wires.size(), 7u);
  for (const SvgElement* w : wires) {
    EXPECT_EQ(w->attributes.at("data-chain"), "0");
    EXPECT_EQ(w->attributes.count("class"), 0u);
  }

  // A source of another name, which neither the module nor the scenery holds.
  WriteFile(folder.tmp / "trelin.ini",
            WithoutSection(ReadFile(folder.tmp / "trelin.ini"), "[Siec trakcyjna]") +
                "[Siec trakcyjna]\r\nzasilanie=podstacja\r\nzrodlo=nie\r\n");
  const CliRun run = Run({"wire", "linia.scn"});
  EXPECT_NE(run.out.find("bez zasilania: 7"), std::string::npos) << run.out;
  ASSERT_EQ(Run({"plan", svg}).status, 0);
  doc = ReadSvg(ReadFile(svg));
  int unpowered = 0;
  for (const SvgElement* e : doc.Named("line"))
    if (e->InGroup("traction"))
      unpowered += e->attributes.count("class") && e->attributes.at("class") == "unpowered";
  EXPECT_EQ(unpowered, 7);
  EXPECT_FALSE(Run({"problems", "4"}).out.empty());
}

}  // namespace
}  // namespace trelin::test
