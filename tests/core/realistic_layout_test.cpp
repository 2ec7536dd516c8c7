// The realistic generator's sceneries against the rules: the structures of real lines are all
// there with their true spans, the track-guided rule draws them, and no rule ever draws a span
// outside the distance window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/scenery_generator.h"
#include "bench/true_masts.h"
#include "bench/true_spans.h"
#include "engine/electrify/electrify_run.h"
#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"
#include "engine/pairing/track_rule.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using Spans = std::vector<bench::TrueSpan>;

struct Made {
  test::TempFolder folder;
  bench::GeneratedScenery scenery;
  Settings settings;
};

void Make(Made& made, const bench::SceneryParams& params) {
  made.scenery = bench::GenerateScenery(params, made.folder.Folder());
  test::RecordingFeedback feedback;
  ReadSettings(made.scenery.programFolder, made.settings, feedback);
  ASSERT_TRUE(feedback.messages.empty());
}

bench::SceneryParams Realistic(std::uint64_t seed, double misturned = 0) {
  bench::SceneryParams p;
  p.poles = 8000;
  p.files = 12;
  p.linesPerPole = 1;
  p.seed = seed;
  p.realistic = true;
  p.misturned = misturned;
  return p;
}

// The spans of a rule that chooses two neighbours, in pole numbers.
Spans Chosen(PoleTable poles, const Settings& s, double tolerance) {
  NullFeedback quiet;
  if (tolerance > 0)
    FindNeighboursAlongTrack(poles, s.MinPoleDistance, s.MaxPoleDistance, tolerance, quiet);
  else
    FindNeighbours(poles, s.MinPoleDistance, s.MaxPoleDistance, quiet);
  Spans spans;
  PairNeighbours(poles, [&](std::int64_t a, std::int64_t b) { spans.push_back({a, b}); });
  return spans;
}

// The track-guided rule's spans, and the poles it wired.
Spans AlongTracks(const Made& made, PoleTable& poles) {
  Settings s = made.settings;
  s.TrackRule.WireLimit = 1;
  NullFeedback quiet;
  SceneryWorld world;
  SceneryReader(s, quiet).Read(made.scenery.sceneryName, world, s.TrackRule.KinkLimit);
  poles = world.poles;
  const TrackRuleResult result = FindSpansAlongTracks(world, s, quiet);
  Spans spans;
  for (const auto& [a, b] : result.spans) spans.push_back({a, b});
  return spans;
}

void ExpectInWindow(const Spans& spans, const PoleTable& poles, const Settings& s) {
  for (const bench::TrueSpan& span : spans) {
    const double d = PoleDistance(poles[static_cast<std::size_t>(span.a)],
                                  poles[static_cast<std::size_t>(span.b)]);
    ASSERT_TRUE(s.MinPoleDistance <= d && d <= s.MaxPoleDistance)
        << span.a << "-" << span.b << ": " << d;
  }
}

TEST(RealisticLayout, NoRuleDrawsASpanOutsideTheDistanceWindow) {
  struct Case {
    const char* name;
    bench::SceneryParams params;
  } cases[] = {{"realistic", Realistic(3)},
               {"realistic, a tenth of the poles misturned", Realistic(4, 0.1)},
               {"open line", [] {
                  bench::SceneryParams p = Realistic(5);
                  p.realistic = false;
                  return p;
                }()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Made made;
    Make(made, c.params);
    PoleTable scanned;
    NullFeedback quiet;
    SceneryScan(made.settings, scanned, quiet).Run(made.scenery.sceneryName);
    for (double tolerance : {0.0, 5.0}) {
      SCOPED_TRACE(tolerance);
      ExpectInWindow(Chosen(scanned, made.settings, tolerance), scanned, made.settings);
    }
    if (!c.params.realistic) continue;
    PoleTable read;
    const Spans spans = AlongTracks(made, read);
    EXPECT_GT(spans.size(), 7000u);
    ExpectInWindow(spans, read, made.settings);
  }
}

// Every structure is built, its true spans lie in the window and the second of two entries at
// one point carries none; the rule draws nearly all of them and few besides.
TEST(RealisticLayout, StructuresAreBuiltAndWiredAsTheirAuthorWiresThem) {
  Made made;
  Make(made, Realistic(6));
  const Spans truth = bench::ReadTrueSpans(made.scenery.programFolder + bench::kTrueSpansFile);
  const bench::PoleKinds kinds =
      bench::ReadStructureKinds(made.scenery.programFolder + bench::kStructureKindsFile);
  std::array<int, bench::kStructureKinds> perKind{};
  for (const auto& [pole, kind] : kinds) ++perKind[static_cast<std::size_t>(kind)];
  for (int k = 1; k < bench::kStructureKinds; ++k)
    EXPECT_GT(perKind[static_cast<std::size_t>(k)], 10) << bench::kStructureKindNames[k];

  PoleTable poles;
  Spans drawn = AlongTracks(made, poles);
  ExpectInWindow(truth, poles, made.settings);
  std::map<std::int64_t, int> spansOf;
  for (const bench::TrueSpan& s : truth) ++spansOf[s.a], ++spansOf[s.b];
  for (const auto& [pole, kind] : kinds)
    if (kind == bench::StructureKind::Duplicate && spansOf[pole] == 0) {
      const Pole& p = poles[static_cast<std::size_t>(pole)];
      const bool beside = std::any_of(kinds.begin(), kinds.end(), [&](const auto& other) {
        const Pole& q = poles[static_cast<std::size_t>(other.first)];
        return other.first != pole && PlanLength(p.x - q.x, p.y - q.y) <= 0.05;
      });
      EXPECT_TRUE(beside) << pole;
    }

  std::sort(drawn.begin(), drawn.end());
  Spans found;
  std::set_intersection(drawn.begin(), drawn.end(), truth.begin(), truth.end(),
                        std::back_inserter(found));
  EXPECT_GE(found.size(), truth.size() * 995 / 1000);
  EXPECT_LE(drawn.size() - found.size(), truth.size() * 5 / 1000);
}

// Wired by the tracks with traction wires, the layout's lines, overlaps, throats and poles
// standing twice give a train no step and no contact point out of range.
TEST(RealisticLayout, TractionWiresMeetTheChecks) {
  for (std::uint64_t seed : {7u, 8u}) {
    SCOPED_TRACE(seed);
    Made made;
    Make(made, Realistic(seed));
    Settings s = made.settings;
    s.TrackRule.WireLimit = 1;
    s.Traction.present = true;
    test::RecordingFeedback feedback;
    const RunStats stats =
        WireScenery(made.scenery.programFolder, s, &made.scenery.sceneryName, 1, feedback).stats;
    ASSERT_TRUE(stats.traction.used);
    EXPECT_GT(stats.traction.nodes, 7000);
    EXPECT_EQ(stats.traction.steps, 0);
    EXPECT_EQ(stats.traction.heights, 0);
    EXPECT_EQ(stats.traction.unpowered, 0);
  }
}

// Written without its poles, the scenery keeps every track and byte but the pole entries; the
// true masts set aside are those entries, in their order and at their places, and the scenery
// electrifies as it stands.
TEST(RealisticLayout, WithoutPolesTheTrueMastsAreSetAsideAndTheTracksElectrify) {
  bench::SceneryParams params = Realistic(7);
  params.poles = 1500;
  Made with, without;
  Make(with, params);
  params.noPoles = true;
  Make(without, params);
  NullFeedback quiet;
  SceneryWorld full, bare;
  SceneryReader(with.settings, quiet).Read(with.scenery.sceneryName, full);
  SceneryReader(without.settings, quiet).Read(without.scenery.sceneryName, bare);
  EXPECT_EQ(bare.poles.size(), 1u) << "no pole entry";
  EXPECT_EQ(bare.tracks.Paths(), full.tracks.Paths());
  const std::vector<bench::TrueMast> masts =
      bench::ReadTrueMasts(without.scenery.programFolder + bench::kTrueMastsFile);
  ASSERT_EQ(masts.size() + 1, full.poles.size());
  EXPECT_EQ(without.scenery.trueMasts, static_cast<std::int64_t>(masts.size()));
  for (std::size_t i = 0; i < masts.size(); ++i) {
    const Pole& p = full.poles[i + 1];
    ASSERT_NEAR(masts[i].x, p.x, 0.01) << i;
    ASSERT_NEAR(masts[i].y, p.y, 0.01) << i;
  }

  const ElectrifyResult result = ElectrifyScenery(without.scenery.programFolder, without.settings,
                                                  without.scenery.sceneryName, nullptr, 1, quiet);
  ASSERT_FALSE(result.run.refusal);
  EXPECT_GT(result.counts.masts, static_cast<std::int64_t>(masts.size()) / 2);
  EXPECT_GT(result.counts.portals, 0);

  params.realistic = false;
  test::TempFolder folder;
  EXPECT_THROW(bench::GenerateScenery(params, folder.Folder()), std::runtime_error)
      << "the open-line layout sets no poles aside";
}

}  // namespace
}  // namespace trelin
