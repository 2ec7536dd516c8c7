// The traction wires that a wiring run writes, read back as the simulator reads them: the same
// spans as the comment lines name, each chain's joints identical, every wire fed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editing/module_blocks.h"
#include "engine/wires/contact_rows.h"
#include "support/module_grammar.h"
#include "support/traction_fixture.h"

namespace trelin {
namespace {

using test::PoleEntry;
using test::PoleLine;
using test::TractionFolder;

const std::vector<std::string> kDefaults = {};

void ExpectPoint(const double (&v)[3], double x, double h, double y) {
  EXPECT_NEAR(v[0], x, 1e-9);
  EXPECT_NEAR(v[1], h, 1e-9);
  EXPECT_NEAR(v[2], y, 1e-9);
}

bool SamePoint(const double (&a)[3], const double (&b)[3]) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Every traction node ends where the next one of its chain begins, to the thousandth.
void ExpectJoined(const std::vector<TractionNode>& wires) {
  for (std::size_t i = 1; i < wires.size(); ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(wires[i - 1].contact[1][k], wires[i].contact[0][k], 1e-3);
  }
}

TEST(TractionOutput, AStraightLineReadsBackAsItsSpans) {
  TractionFolder f(&kDefaults);
  const RunStats stats = f.Wire(PoleLine("poles/marked.inc", 6));
  EXPECT_EQ(stats.spans, 5);
  EXPECT_TRUE(stats.traction.used);
  EXPECT_EQ(stats.traction.nodes, 5);
  EXPECT_EQ(stats.traction.chains, 1);
  EXPECT_EQ(stats.traction.unpowered, 0);
  EXPECT_EQ(test::ModuleGrammarFault(f.Module(), 7), "");

  const SceneryWorld world = f.ReadBack();
  ASSERT_EQ(world.sources.size(), 1u);
  EXPECT_EQ(world.sources[0].name, "trelin");
  ExpectPoint(world.sources[0].at, 0, 5.6, 1.3);  // at the first pole's contact wire
  EXPECT_EQ(world.sources[0].voltage, 3000);
  ASSERT_EQ(world.traction.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const TractionNode& t = world.traction[k];
    // Turned 90, the row -1.7 0 5.6 lies 1.7 m towards -y; the messenger row 0.5 m beyond.
    ExpectPoint(t.contact[0], 50.0 * k, 5.6, 1.3);
    ExpectPoint(t.contact[1], 50.0 * k + 50, 5.6, 1.3);
    ExpectPoint(t.messenger[0], 50.0 * k, 6.9, .8);
    ExpectPoint(t.messenger[1], 50.0 * k + 50, 6.9, .8);
    EXPECT_EQ(t.power, "trelin");
    EXPECT_EQ(t.voltage, 3000);
    EXPECT_EQ(t.maxCurrent, 4500);
    EXPECT_EQ(t.resistivity, .075);
    EXPECT_EQ(t.material, "cu");
    EXPECT_EQ(t.thickness, 3);
    EXPECT_EQ(t.damage, 0);
    EXPECT_EQ(t.minHeight, .4);
    EXPECT_EQ(t.dropperSpacing, 4);
    EXPECT_EQ(t.wires, 2);
    EXPECT_FALSE(t.visible);
    EXPECT_EQ(t.parallel, "");
  }
  // The same spans as the comment lines name, each node in its span's block.
  editing::ModuleTraction blocks;
  ASSERT_TRUE(editing::ReadModuleTraction(f.tmp / "trelin.scm", blocks));
  ASSERT_EQ(blocks.spans.size(), 5u);
  for (std::int64_t k = 0; k < 5; ++k) {
    EXPECT_EQ(blocks.spans[static_cast<std::size_t>(k)].a, k + 1);
    EXPECT_EQ(blocks.spans[static_cast<std::size_t>(k)].b, k + 2);
  }
}

// Poles on a curve of 250 m radius, 40 m apart, beside it with their arms towards its centre:
// each contact point where the pole's own rotation puts the row, joined from span to span.
TEST(TractionOutput, ACurveKeepsEveryJointIdentical) {
  TractionFolder f(&kDefaults);
  std::vector<PoleEntry> poles;
  constexpr double kRadius = 251.7, kPi = 3.14159265358979;
  for (int i = 0; i < 6; ++i) {
    const double a = 40.0 * i / 250;  // radians along the track's arc of 250 m
    // Outside the curve, turned so that its -x axis points to the centre.
    poles.push_back({"poles/marked.inc", kRadius * std::sin(a), 0, 250 - kRadius * std::cos(a),
                     std::round(270 - a * 180 / kPi)});
  }
  const RunStats stats = f.Wire(poles);
  ASSERT_EQ(stats.spans, 5);
  EXPECT_EQ(stats.traction.chains, 1);
  const SceneryWorld world = f.ReadBack();
  ASSERT_EQ(world.traction.size(), 5u);
  ExpectJoined(world.traction);
  // By hand for the third pole: turned 270 - 18.33 = 252 (whole degrees), the row -1.7 0 turns by
  // 180 - 252 = -72 degrees to (-0.525, 1.617); the pole stands at (79.176, 11.077).
  const PoleEntry& p = poles[2];
  const double turn = (180 - p.rot) * kPi / 180;
  const double x = p.x + -1.7 * std::cos(turn), y = p.y + -1.7 * std::sin(turn);
  EXPECT_NEAR(x, 79.176 - .525, 2e-3);
  EXPECT_NEAR(y, 11.077 + 1.617, 2e-3);
  EXPECT_NEAR(world.traction[1].contact[1][0], x, 1e-3);
  EXPECT_NEAR(world.traction[1].contact[1][2], y, 1e-3);
  // That point lies over the track, 250 m from the centre.
  EXPECT_NEAR(std::hypot(x, y - 250), 250, 0.05);
}

// The LINE drawing turns a pole set the other way round; its traction wire hangs where its
// arm is, the same point for both its spans.
TEST(TractionOutput, AVirtuallyTurnedPoleGivesBothSpansOnePoint) {
  TractionFolder f(&kDefaults);
  std::vector<PoleEntry> poles = PoleLine("poles/marked.inc", 5);
  poles[2].rot = 270;
  const RunStats stats = f.Wire(poles);
  ASSERT_EQ(stats.spans, 4);
  const SceneryWorld world = f.ReadBack();
  ASSERT_EQ(world.traction.size(), 4u);
  EXPECT_TRUE(SamePoint(world.traction[1].contact[1], world.traction[2].contact[0]));
  ExpectPoint(world.traction[1].contact[1], 100, 5.6, 4.7);  // its arm reaches to +y
  // The LINE wires of the turned pole's spans leave it towards the others' side.
  EXPECT_NE(f.Module().find("100 5.6 1.3"), std::string::npos);
}

TEST(TractionOutput, EachKindOfRowsGivesItsWire) {
  struct Case {
    const char* model;
    double contactY, messengerH, messengerY;
    int wires;
    double offset;
  } cases[] = {
      {"poles/marked.inc", 1.3, 6.9, .8, 2, .04},
      // The row above within 0.3 m is the messenger.
      {"poles/unmarked.inc", 1.3, 6.9, 1.2, 2, .04},
      // Two contact rows 0.16 m apart: one node at their middle, two wires 0.08 m off it.
      {"poles/twin.inc", 1.3, 7.0, 1.3, 3, .08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    TractionFolder f(&kDefaults);
    f.Wire(PoleLine(c.model, 3));
    const SceneryWorld world = f.ReadBack();
    ASSERT_EQ(world.traction.size(), 2u);
    const TractionNode& t = world.traction[0];
    ExpectPoint(t.contact[0], 0, 5.6, c.contactY);
    ExpectPoint(t.messenger[1], 50, c.messengerH, c.messengerY);
    EXPECT_EQ(t.wires, c.wires);
    EXPECT_NEAR(t.wireOffset, c.offset, 1e-12);
  }
}

// With the traction drawn by the simulator a span writes its comment line and its traction
// node alone; a span of poles without contact rows keeps its LINE declaration, so that no span
// goes missing from the scenery.
TEST(TractionOutput, VisibleTractionStandsInPlaceOfTheLineWires) {
  const std::vector<std::string> vis = {"widocznosc=vis", "druty=1"};
  TractionFolder f(&vis);
  std::vector<PoleEntry> poles = PoleLine("poles/marked.inc", 4);
  poles[3].model = "poles/feeders.inc";
  const RunStats stats = f.Wire(poles);
  ASSERT_EQ(stats.spans, 3);
  const std::string module = f.Module();
  EXPECT_EQ(test::ModuleGrammarFault(module, 5), "");
  const std::string second =
      "// 3-4 4-3\r\nnode 500 0 none traction\r\ntrelin 3000 4500 .075 cu 3 0\r\n"
      "50 5.6 1.3\r\n100 5.6 1.3\r\n50 6.9 .8\r\n100 6.9 .8\r\n.4 4 1 .04 vis\r\nendtraction\r\n"
      "\r\n// 4-5 5-4\r\nnode 500 0 none lines 0 0 0 2 \r\n";
  EXPECT_NE(module.find(second), std::string::npos);
  const SceneryWorld world = f.ReadBack();
  EXPECT_EQ(world.traction.size(), 2u);
  EXPECT_TRUE(world.traction[0].visible);
}

// The same configuration without the section: the same LINE declarations, no traction.
TEST(TractionOutput, WithoutTheSectionNothingOfItIsWritten) {
  TractionFolder with(&kDefaults), without;
  with.Wire(PoleLine("poles/marked.inc", 4));
  without.Wire(PoleLine("poles/marked.inc", 4));
  const std::string a = with.Module(), b = without.Module();
  EXPECT_EQ(b.find("traction"), std::string::npos);
  EXPECT_NE(a, b);
  EXPECT_EQ(test::WithoutTraction(a), b);
  EXPECT_EQ(test::ReadFile(with.tmp / "dane.bin"), test::ReadFile(without.tmp / "dane.bin"));
}

// A power source named by the section: none of the module's own, and wires that name it; a
// name that nothing provides leaves every span unpowered, "none" none.
TEST(TractionOutput, ThePowerNameDecidesWhatFeedsTheWires) {
  struct Case {
    std::vector<std::string> lines;
    std::size_t sources;
    std::int64_t unpowered;
  } cases[] = {
      {{"zasilanie=podstacja", "napiecie=3300", "prad=3000"}, 1, 0},
      {{"zasilanie=podstacja", "zrodlo=nie"}, 0, 3},
      {{"zasilanie=none"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0] + (c.lines.size() > 1 ? " " + c.lines[1] : ""));
    TractionFolder f(&c.lines);
    const RunStats stats = f.Wire(PoleLine("poles/marked.inc", 4));
    EXPECT_EQ(stats.traction.unpowered, c.unpowered);
    const SceneryWorld world = f.ReadBack();
    ASSERT_EQ(world.sources.size(), c.sources);
    if (c.sources) {
      EXPECT_EQ(world.sources[0].name, "podstacja");
      EXPECT_EQ(world.sources[0].voltage, 3300);
    }
    EXPECT_EQ(world.traction[0].power, f.settings.Traction.power);
  }
}

// Manual wiring writes the span's traction too, and the source that a module without it lacks.
TEST(TractionOutput, LinkWritesTractionAndTheSourceAModuleLacks) {
  TractionFolder f;
  f.Wire(PoleLine("poles/marked.inc", 4));  // without the section: no source, no traction
  test::WriteFile(f.tmp / "trelin.ini",
                  test::ReadFile(f.tmp / "trelin.ini") + "[Siec trakcyjna]\r\n");
  f.Reread();
  for (int round = 0; round < 2; ++round) {
    RunRequest request;
    request.mode = WiringMode::TwoPoles;
    request.ManualPole1 = 1;
    request.ManualPole2 = 2;  // within the distance window, as a manual link must be
    ASSERT_FALSE(RunWiring(f.tmp.Folder(), f.settings, request, f.feedback).refusal);
  }
  const SceneryWorld world = f.ReadBack();
  EXPECT_EQ(world.sources.size(), 1u);  // written once, before the first span
  ASSERT_EQ(world.traction.size(), 2u);
  ExpectPoint(world.traction[0].contact[0], 0, 5.6, 1.3);
  ExpectPoint(world.traction[0].contact[1], 50, 5.6, 1.3);
  const std::string source = "node -1 0 trelin tractionpowersource 0 5.6 1.3 3000 ";
  EXPECT_EQ(f.Module().substr(0, source.size()), source);
}

}  // namespace
}  // namespace trelin
