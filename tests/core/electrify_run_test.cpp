// "Elektryfikuj tory" as a whole: the masts' module and the wiring in one change, undone in one
// step, installed with the wires, placed anew when the scenery holds an earlier copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/messages.h"
#include "editing/commands.h"
#include "engine/electrify/electrify_run.h"
#include "engine/records/run_record.h"
#include "engine/wiring_run.h"
#include "plan/plan_reading.h"
#include "platform/undo_store.h"
#include "support/track_sketch.h"

namespace trelin {
namespace {

namespace fs = std::filesystem;

class ElectrifyRun : public ::testing::Test {
 protected:
  ElectrifyRun() {
    fs::create_directories(tmp.Path() / "prog");
    settings = test::TrackSketch::Configuration(tmp.Folder() + "sim/");
    test::TrackPen pen;
    sketch.Straight(pen, 1000);
    test::WriteFile(tmp / "sim/scenery/linia.scn", sketch.Text());
  }
  std::string Prog() const { return tmp.Folder() + "prog/"; }
  std::string Read(const std::string& name) const { return test::ReadFile(Prog() + name); }
  ElectrifyResult Electrify() {
    return ElectrifyScenery(Prog(), settings, "linia.scn", nullptr, 1, feedback);
  }

  test::TempFolder tmp;
  test::TrackSketch sketch;
  Settings settings;
  test::RecordingFeedback feedback;
};

TEST_F(ElectrifyRun, TheMastsAndTheirWiresLandTogetherAndGoBackInOneStep) {
  const ElectrifyResult result = Electrify();
  ASSERT_FALSE(result.run.refusal) << result.run.refusal->message;
  EXPECT_EQ(result.counts.masts, 17);
  EXPECT_EQ(result.counts.anchors, 2);
  // The module: its comment line, then one include line per mast, CR LF; each entry 0.3 m
  // from its wire point, where its type's contact row reaches it.
  const std::string module = Read(kMastModuleName);
  EXPECT_EQ(module.substr(0, module.find("\r\n")), msg::kElectrifyModuleHeader);
  EXPECT_NE(module.find("\r\ninclude maszt.inc 25 5.6 .5 90 end\r\n"), std::string::npos);
  EXPECT_NE(module.find("\r\ninclude kotwa.inc 5 6.2 -1.6 90 end\r\n"), std::string::npos);
  EXPECT_EQ(std::count(module.begin(), module.end(), '\n'), 18);
  // The wiring: every mast a pole of the run, after the scenery's own (it has none).
  EXPECT_EQ(result.run.stats.poles, 17);
  EXPECT_EQ(fs::file_size(Prog() + "dane.bin"), 17u * 46);
  const auto record = ReadRunRecord(platform::FileView{RunRecordPath(Prog()), {}});
  ASSERT_TRUE(record);
  EXPECT_EQ(record->placedFrom, 1);
  EXPECT_EQ(record->placed, 17);
  EXPECT_GE(result.run.stats.spans, 14);
  const std::string summary = ElectrifySummary(result, Prog(), settings);
  EXPECT_EQ(summary.rfind("maszty: 17  kotwy: 2  naprężenia: 1  bramki: 0  przęsła: ", 0), 0u)
      << summary;
  EXPECT_EQ(summary.find("słupy: "), std::string::npos);
  // The plan draws the placed masts in their own colour while they have no problem.
  plan::PlanModel model;
  ASSERT_TRUE(plan::LoadPlan(Prog(), model, 1, false).Ok());
  ASSERT_EQ(model.poles.size(), 17u);
  EXPECT_TRUE(std::all_of(model.poles.begin(), model.poles.end(),
                          [](const plan::PlanPole& p) { return p.placedMast; }));
  const std::vector<std::int64_t> looks = model.LookCounts();
  EXPECT_EQ(looks[static_cast<int>(plan::PoleLook::Placed)],
            model.StateCounts()[static_cast<int>(plan::PoleState::Wired)]);
  EXPECT_EQ(looks[static_cast<int>(plan::PoleLook::Wired)], 0);
  // One change: undo takes the module with the wires.
  const std::vector<platform::UndoGeneration> kept = platform::UndoGenerations(Prog());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].label, msg::kLabelElectrify);
  ASSERT_EQ(editing::UndoLastChange(Prog(), feedback).outcome, editing::Outcome::Done);
  for (const char* name : {kMastModuleName, "trelin.scm", "dane.bin", "trelin.run"})
    EXPECT_FALSE(fs::exists(Prog() + name)) << name;
}

TEST_F(ElectrifyRun, WithoutALineMastNothingIsPlacedNorWritten) {
  settings.Electrify.lineLeft = settings.Electrify.lineRight = "";
  const ElectrifyResult result = Electrify();
  ASSERT_TRUE(result.run.refusal);
  EXPECT_EQ(result.run.refusal->message, msg::kElectrifyNoLineMast);
  EXPECT_TRUE(fs::is_empty(Prog()));
}

TEST_F(ElectrifyRun, InstalledTheMastsGoWithTheWiresAndAreWiredAgainAsTheyWerePlaced) {
  // A scenery that ends under a rotation, its last line unended, and has another name.
  const std::string own = sketch.Text() + "rotate 0 0 90";
  test::WriteFile(tmp / "sim/scenery/linia.scn", own);
  fs::create_hard_link(tmp.Path() / "sim/scenery/linia.scn", tmp.Path() / "sim/linia-kopia.scn");
  ASSERT_FALSE(Electrify().run.refusal);
  const std::string module = Read(kMastModuleName), wires = Read("trelin.scm");
  const editing::InstallResult installed =
      editing::InstallModule(Prog(), settings, "linia.scn", feedback);
  ASSERT_TRUE(installed.Done()) << installed.message;
  EXPECT_TRUE(installed.masts);
  EXPECT_EQ(test::ReadFile(tmp / "sim/scenery/trelin-maszty.scm"), module);
  // Both includes in one piece added in place, one unrotation before them.
  const std::string added =
      "\nrotate 0 0 0\ninclude trelin-maszty.scm end\ninclude trelin.scm end\n";
  EXPECT_EQ(test::ReadFile(tmp / "sim/scenery/linia.scn"), own + added);
  EXPECT_EQ(test::ReadFile(tmp / "sim/linia-kopia.scn"), own + added);
  EXPECT_EQ(editing::InstallLine("linia.scn", installed),
            "Wstawiono trelin.scm i trelin-maszty.scm do katalogu scenerii i dołączono je do "
            "scenerii linia.scn.");
  // A wiring of the scenery now reads the masts in their place: the same poles, the same wires.
  const std::string scenery = "linia.scn";
  ASSERT_FALSE(WireScenery(Prog(), settings, &scenery, 1, feedback).refusal);
  EXPECT_EQ(Read("trelin.scm"), wires);
  // Electrified again, the installed copy is not read: the same masts, not a second row.
  const ElectrifyResult again = Electrify();
  ASSERT_FALSE(again.run.refusal);
  EXPECT_EQ(again.counts.masts, 17);
  EXPECT_EQ(Read(kMastModuleName), module);
  EXPECT_EQ(Read("trelin.scm"), wires);
}

// The wires of the placed masts carry current wherever a train runs: one chain per wire, no
// step where it passes from one wire to the next, every contact wire at its height over the
// track.
TEST(ElectrifyTraction, TheWiresOfThePlacedMastsAreLive) {
  test::TempFolder tmp;
  fs::create_directories(tmp.Path() / "prog");
  Settings settings = test::TrackSketch::Configuration(tmp.Folder() + "sim/");
  settings.TurnIntervalFrom = settings.TurnIntervalTo = 10000;
  settings.Traction.present = true;
  test::TrackSketch sketch;
  test::TrackPen pen;
  sketch.Straight(pen, 3500);
  sketch.Curve(pen, 800, 400);
  sketch.Straight(pen, 3500);
  test::TrackPen branch;
  sketch.Switch(pen, 34, -1, 300, branch);
  pen.x += 34 * std::cos(pen.heading * test::kSketchPi / 180);
  pen.y += 34 * std::sin(pen.heading * test::kSketchPi / 180);
  sketch.Straight(pen, 500);
  sketch.Curve(branch, 300, 34);
  sketch.Straight(branch, 300);
  test::WriteFile(tmp / "sim/scenery/linia.scn", sketch.Text());
  test::RecordingFeedback feedback;
  const ElectrifyResult result =
      ElectrifyScenery(tmp.Folder() + "prog/", settings, "linia.scn", nullptr, 1, feedback);
  ASSERT_FALSE(result.run.refusal);
  const TractionCounts& t = result.run.stats.traction;
  EXPECT_TRUE(t.used);
  EXPECT_EQ(t.nodes, result.run.stats.spans);
  EXPECT_EQ(t.steps, 0);
  EXPECT_EQ(t.heights, 0);
  EXPECT_EQ(t.beside, 0);
  EXPECT_EQ(t.unpowered, 0);
}

}  // namespace
}  // namespace trelin
