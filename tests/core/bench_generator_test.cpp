// The benchmark's scenery generator: its sceneries are what the engine is measured on, so they
// must be read completely by the scan and must wire the same way every time.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/scenery_generator.h"
#include "engine/neighbours.h"
#include "engine/scan.h"
#include "engine/wiring_run.h"
#include "settings/numbers.h"
#include "support/test_support.h"

namespace trelin {
namespace {

bench::SceneryParams SmallScenery() {
  bench::SceneryParams p;
  p.poles = 3001;  // odd: the last place of the last line has one pole
  p.files = 12;
  p.linesPerPole = 6;
  p.seed = 5;
  return p;
}

Settings ReadSettings(const std::string& programFolder) {
  test::RecordingFeedback feedback;
  Settings settings;
  odczyt_ini(programFolder, settings, feedback);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_FALSE(settings.SimulatorFolder.empty());
  return settings;
}

struct Wired {
  std::string module, data;
  RunStats stats;
};

Wired Wire(const bench::GeneratedScenery& made, std::uint64_t seed) {
  Settings settings = ReadSettings(made.programFolder);
  test::RecordingFeedback feedback;
  Wired out;
  out.stats = WireScenery(made.programFolder, settings, &made.sceneryName, seed, feedback);
  out.module = test::ReadFile(made.programFolder + "trelin.scm");
  out.data = test::ReadFile(made.programFolder + "dane.bin");
  return out;
}

TEST(BenchGenerator, SameSeedGivesTheSameSceneryAndTheSameWires) {
  test::TempFolder one, two;
  const auto a = bench::GenerateScenery(SmallScenery(), one.Folder());
  const auto b = bench::GenerateScenery(SmallScenery(), two.Folder());
  EXPECT_EQ(a.bytes, b.bytes);
  const Wired first = Wire(a, 42), again = Wire(b, 42);
  ASSERT_EQ(first.stats.poles, 3001);
  EXPECT_GT(first.stats.spans, 2900);  // nearly every pole joined on both sides
  EXPECT_EQ(first.data.size(), 3001u * 46);
  EXPECT_TRUE(first.module == again.module);
  EXPECT_TRUE(first.data == again.data);
  // Another sag seed moves the sags only: the same spans, links, turns and crossings.
  const Wired other = Wire(a, 43);
  EXPECT_FALSE(other.module == first.module);
  EXPECT_TRUE(other.data == first.data);
}

TEST(BenchGenerator, ScanReadsEveryFileAndRecognisesEveryPoleAlongItsTrack) {
  test::TempFolder folder;
  const auto made = bench::GenerateScenery(SmallScenery(), folder.Folder());
  const Settings settings = ReadSettings(made.programFolder);
  PoleTable poles;
  test::RecordingFeedback feedback;
  SceneryScan scan(settings, poles, feedback);
  scan.Run(made.sceneryName);
  EXPECT_EQ(static_cast<std::int64_t>(poles.size()) - 1, made.poleEntries);
  EXPECT_EQ(made.poleEntries, 3001);
  // Every file once whatever the spelling of its includes; the one missing file is skipped.
  EXPECT_EQ(scan.Stats().files, made.files);
  EXPECT_EQ(scan.Stats().bytesIn, made.bytes);
  int types[4] = {0, 0, 0, 0};
  for (std::size_t n = 1; n < poles.size(); ++n) ++types[poles[n].type];
  EXPECT_GT(types[1], 0);
  EXPECT_GT(types[2], 0);
  EXPECT_GT(types[3], 0);

  // The pole's own x axis (its z angle 180 - rotZ) points along the span to its neighbour.
  FindNeighbours(poles, settings.MinPoleDistance, settings.MaxPoleDistance, feedback);
  int along = 0, chosen = 0;
  for (std::size_t n = 1; n < poles.size(); ++n) {
    const Pole& p = poles[n];
    if (!p.first) continue;
    const Pole& q = poles[static_cast<std::size_t>(p.first)];
    const double angle = DegToRad(180 - p.rotZ);
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double across = std::fabs(-std::sin(angle) * dx + std::cos(angle) * dy);
    ++chosen;
    along += across < 0.1 * std::hypot(dx, dy);
  }
  EXPECT_GT(chosen, 2990);
  EXPECT_GT(along, chosen * 99 / 100);
}

}  // namespace
}  // namespace trelin
