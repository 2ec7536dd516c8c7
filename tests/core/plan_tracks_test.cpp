#include "plan/plan_tracks.h"

#include <gtest/gtest.h>

#include "core/editing_support.h"
#include "engine/records/run_record.h"
#include "plan/plan_reading.h"
#include "support/test_support.h"

namespace trelin::plan {
namespace {

using test::TempFolder;

using test::RailTrack;

// A program folder with a wired pair of two poles and a scenery of two tracks, one of them in
// an included file, recorded as the last run's scenery.
struct TrackFolder {
  TempFolder tmp;
  TrackFolder() {
    test::WriteFile(tmp / "dane.bin", test::DataBytes({test::PoleAt(0, 5), test::PoleAt(50, 5)}));
    test::WriteFile(tmp / "trelin.scm", test::CrLf({"// 2-3 3-2"}));
    test::WriteFile(tmp / "sim/scenery/main.scn",
                    RailTrack(-20, 0, 80, 0) + "include sub.scm end\r\n");
    test::WriteFile(tmp / "sim/scenery/sub.scm", RailTrack(80, 0, 180, 40));
    Record("main.scn");
  }
  void Record(const std::string& scenery) const {
    test::WriteFile(tmp / "trelin.run", EncodeRunRecord({tmp / "sim/", scenery}));
  }
};

TEST(PlanTracks, TheRecordedSceneryIsReadAgain) {
  TrackFolder f;
  PlanModel model;
  ASSERT_TRUE(LoadPlan(f.tmp.Folder(), model, 2).Ok());
  ASSERT_EQ(model.tracks.size(), 2u);
  // A straight track keeps its two ends and nothing between.
  ASSERT_EQ(model.tracks[0].points.size(), 2u);
  EXPECT_NEAR(model.tracks[0].points[0].x, -20, 1e-6);
  EXPECT_NEAR(model.tracks[1].points.back().x, 180, 1e-6);
  EXPECT_NEAR(model.tracks[1].points.back().y, 40, 1e-6);
  // The tracks widen the plan's bounds.
  EXPECT_NEAR(model.bounds.left, -20, 1e-6);
  EXPECT_NEAR(model.bounds.top, 40, 1e-6);
}

TEST(PlanTracks, NoneWithoutARecordOrItsScenery) {
  TrackFolder f;
  f.Record("gone.scn");
  EXPECT_TRUE(ReadPlanTracks(f.tmp.Folder(), 0).empty());
  test::WriteFile(f.tmp / "trelin.run", "scenery=main.scn\r\n");  // no simulator folder
  EXPECT_TRUE(ReadPlanTracks(f.tmp.Folder(), 0).empty());
  std::filesystem::remove(f.tmp / "trelin.run");
  EXPECT_TRUE(ReadPlanTracks(f.tmp.Folder(), 0).empty());
  // A scenery that includes itself cannot be read as the simulator reads it.
  test::WriteFile(f.tmp / "sim/scenery/loop.scn",
                  RailTrack(0, 0, 1, 1) + "include loop.scn end\r\n");
  f.Record("loop.scn");
  for (int threads : {0, 2}) EXPECT_TRUE(ReadPlanTracks(f.tmp.Folder(), threads).empty());
  PlanModel model;
  EXPECT_TRUE(LoadPlan(f.tmp.Folder(), model, 0).Ok());  // the poles and spans all the same
  EXPECT_EQ(model.spans.size(), 1u);
}

TEST(PlanTracks, SimplifiedLinesKeepTheirShape) {
  struct Case {
    const char* name;
    std::vector<PlanPoint> points, kept;
  } cases[] = {
      {"a straight line", {{0, 0}, {1, 0.01}, {2, -0.01}, {3, 0}}, {{0, 0}, {3, 0}}},
      {"a corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}}},
      {"two points", {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
      {"a line back on itself", {{0, 0}, {5, 0}, {0, 0}}, {{0, 0}, {5, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PlanPoint> kept = SimplifiedLine(c.points, 0.05);
    ASSERT_EQ(kept.size(), c.kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].x, c.kept[i].x);
      EXPECT_EQ(kept[i].y, c.kept[i].y);
    }
  }
}

TEST(RunRecord, RoundTripAndDamage) {
  TempFolder tmp;
  test::WriteFile(tmp / "trelin.run", EncodeRunRecord({"C:\\Sym\\", "linia 1.scn"}));
  const auto record = ReadRunRecord({tmp / "trelin.run", {}});
  ASSERT_TRUE(record);
  EXPECT_EQ(record->simulatorFolder, "C:\\Sym\\");
  EXPECT_EQ(record->scenery, "linia 1.scn");
  for (const char* bad : {"", "scenery=\r\nsimulator=x\r\n", "simulator=x\r\n", "\x01\x02"}) {
    test::WriteFile(tmp / "trelin.run", bad);
    EXPECT_FALSE(ReadRunRecord({tmp / "trelin.run", {}})) << bad;
  }
  EXPECT_FALSE(ReadRunRecord({tmp / "none.run", {}}));
}

}  // namespace
}  // namespace trelin::plan
