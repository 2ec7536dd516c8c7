#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/rotation.h"
#include "base/text.h"
#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"
#include "engine/wiring_run.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin {
namespace {

struct P {
  double x, y, z, rotZ;
};

PoleTable Table(const std::vector<P>& points) {
  PoleTable poles(1);
  for (const P& p : points) {
    Pole pole;
    pole.x = p.x;
    pole.y = p.y;
    pole.z = p.z;
    pole.rotZ = p.rotZ;
    poles.push_back(pole);
  }
  return poles;
}

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The spans of a run: the nearest-pole rule when `tolerance` is 0, else the along-track rule.
Spans Wire(PoleTable poles, double min, double max, double tolerance) {
  test::RecordingFeedback feedback;
  if (tolerance > 0)
    FindNeighboursAlongTrack(poles, min, max, tolerance, feedback);
  else
    FindNeighbours(poles, min, max, feedback);
  Spans spans;
  PairNeighbours(poles, [&](std::int64_t i, std::int64_t j) { spans.push_back({i, j}); });
  std::sort(spans.begin(), spans.end());
  return spans;
}

// A pole `across` metres left of a point of a track heading `heading` degrees (from +x towards
// +y), set as the example scenery sets them: rotation 90 - heading on the left, 270 - heading
// on the right, whole degrees plus `jitter`.
P Beside(double x, double y, double heading, double across, double jitter = 0) {
  const double h = heading * kMathPi / 180;
  double rot = std::round((across >= 0 ? 90 : 270) - heading) + jitter;
  rot = std::fmod(rot + 720, 360);
  return P{x - across * std::sin(h), y + across * std::cos(h), 100 + 0.01 * x, rot};
}

// Poles along a straight track in x at `across`, every `step` metres from `from`.
std::vector<P> Row(double from, int count, double step, double across,
                   const std::vector<double>& jitter = {}) {
  std::vector<P> row;
  for (int k = 0; k < count; ++k)
    row.push_back(Beside(from + k * step, 0, 0, across, k < int(jitter.size()) ? jitter[k] : 0));
  return row;
}

std::vector<P> Join(std::vector<std::vector<P>> parts) {
  std::vector<P> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Both rows of a left curve of `radius` metres, with poles at `places` metres along the
// centre line.
std::vector<P> CurveRows(double radius, const std::vector<double>& places, double across) {
  std::vector<P> left, right;
  for (double place : places) {
    const double a = place / radius;
    const double x = radius * std::sin(a), y = radius * (1 - std::cos(a));
    left.push_back(Beside(x, y, a * 180 / kMathPi, across));
    right.push_back(Beside(x, y, a * 180 / kMathPi, -across));
  }
  return Join({left, right});
}

// The station throat: the left row of a double track swings out by 3 m a span from x = 100
// to 200, its poles turned to follow it; a row between the tracks begins at x = 175, half a
// span after the left row's poles; the right row runs straight on.
std::vector<P> Throat() {
  const double slope = std::atan(3.0 / 50) * 180 / kMathPi;
  std::vector<P> left = {
      Beside(0, 0, 0, 6),       Beside(50, 0, 0, 6),           Beside(100, 0, slope / 2, 6),
      Beside(150, 0, slope, 9), Beside(200, 0, slope / 2, 12), Beside(250, 0, 0, 12)};
  return Join({left, Row(175, 2, 50, 0.01), Row(0, 6, 50, -6)});
}

// A pole at x = 100 of the left row stands crosswise (rotation 0 instead of 90).
std::vector<P> Crosswise() {
  std::vector<P> left = Row(0, 5, 50, 6);
  left[2].rotZ = 0;
  return Join({left, Row(0, 5, 50, -6)});
}

// Pole 1 at the origin, held on its line by pole 2 behind it; pole 3 ahead along `chord`
// (degrees, as rotations are measured) with rotation `rot3`.
std::vector<P> Ahead(double chord, double rot3) {
  const double c = chord * kMathPi / 180;
  return {{0, 0, 0, 90}, {-50, 0, 0, 90}, {50 * std::sin(c), 50 * std::cos(c), 0, rot3}};
}

const std::vector<P> kAside = {{0, 0, 0, 90}, {-50, 0, 0, 90}, {40, 20, 0, 90}, {55, 0, 0, 90}};

TEST(AlongTrack, SmallLayouts) {
  struct Case {
    const char* name;
    std::vector<P> poles;
    double min, max, tolerance;
    Spans nearest, along;
  } cases[] = {
      // Rows 12 m apart inside the window: the nearest-pole rule joins them across the track.
      {"straight double track, rotations 1 or 2 degrees off",
       Join({Row(0, 4, 50, 6, {1, -2, 2, 0}), Row(0, 4, 50, -6, {-1, 2, 0, -2})}),
       10,
       60,
       4,
       {{1, 2}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 6}},
       {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}}},
      // 8.6 degrees of turn per span: only the bisector of the two axes follows the chord.
      {"curve of 300 m",
       CurveRows(300, {0, 45, 89, 135, 180}, 6),
       10,
       60,
       2,
       {{1, 6}, {2, 3}, {2, 7}, {3, 8}, {4, 5}, {4, 9}, {5, 10}, {7, 8}, {9, 10}},
       {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}},
      {"station throat",
       Throat(),
       10,
       60,
       3,
       {{1, 9}, {2, 10}, {3, 11}, {4, 12}, {5, 13}, {6, 14}, {7, 12}, {7, 13}, {8, 14}, {9, 10}},
       {{1, 2},
        {2, 3},
        {3, 4},
        {4, 5},
        {5, 6},
        {7, 8},
        {9, 10},
        {10, 11},
        {11, 12},
        {12, 13},
        {13, 14}}},
      // A portal over four tracks between two rows 12 m off; one portal set the other way round.
      {"portal",
       [] {
         std::vector<P> portals = Row(0, 3, 50, 0.01);
         portals[1].rotZ = 270;
         return Join({portals, Row(0, 3, 50, 12), Row(0, 3, 50, -12)});
       }(),
       10,
       60,
       3,
       {{1, 4}, {1, 7}, {2, 5}, {2, 8}, {3, 6}, {3, 9}, {4, 7}, {5, 8}, {6, 9}},
       {{1, 2}, {2, 3}, {4, 5}, {5, 6}, {7, 8}, {8, 9}}},
      // The crosswise pole agrees with no pole around, and its own axis cannot tell on which
      // side of it its neighbours stand. They take it along their own axes, having no aligned
      // pole on that side, and it answers them, its sides told by the nearer of them.
      {"a pole standing crosswise",
       Crosswise(),
       10,
       60,
       3,
       {{1, 2}, {1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 7}},
       {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}},
      // Pole 3 is turned 25 degrees off: the chord to pole 6 of the other row follows the
      // bisector of their axes, so pole 3 proposes to it instead of pole 2, whose proposal it
      // then answers.
      {"a pole turned 25 degrees off its track",
       [] {
         std::vector<P> left = Row(0, 5, 50, 6);
         left[2].rotZ = 65;
         return Join({left, Row(0, 5, 50, -6)});
       }(),
       10,
       60,
       5,
       {{1, 2}, {1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {6, 7}},
       {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}},
      {"axes 30 degrees apart", Ahead(105, 120), 10, 60, 1, {{1, 2}, {1, 3}}, {{1, 2}, {1, 3}}},
      {"axes 30 degrees apart, modulo 180",
       Ahead(105, 300),
       10,
       60,
       1,
       {{1, 2}, {1, 3}},
       {{1, 2}, {1, 3}}},
      {"axes 31 degrees apart", Ahead(105.5, 121), 10, 60, 1, {{1, 2}, {1, 3}}, {{1, 2}}},
      {"chord inside the tolerance",
       Ahead(92.9, 90),
       10,
       60,
       3,
       {{1, 2}, {1, 3}},
       {{1, 2}, {1, 3}}},
      {"chord outside the tolerance", Ahead(93.1, 90), 10, 60, 3, {{1, 2}, {1, 3}}, {{1, 2}}},
      {"the distance window holds", Row(0, 4, 50, 6), 51, 60, 4, {}, {}},
      // Pole 3 stands 63 degrees off pole 1's axis, nearer than pole 4 straight ahead.
      {"a tolerance of 5 degrees", kAside, 10, 60, 5, {{1, 2}, {1, 3}, {3, 4}}, {{1, 2}, {1, 4}}},
      {"a tolerance above 90 degrees takes every chord",
       kAside,
       10,
       60,
       100,
       {{1, 2}, {1, 3}, {3, 4}},
       {{1, 2}, {1, 3}, {3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wire(Table(c.poles), c.min, c.max, 0), c.nearest);
    EXPECT_EQ(Wire(Table(c.poles), c.min, c.max, c.tolerance), c.along);
  }
}

TEST(AlongTrack, AxisFollowsTheProgramsRotation) {
  // The program turns a pole's own axes by 180 - rotation: its y axis onto minus the
  // along-track axis, its x axis (the insulators' reach) across it.
  for (double rot : {0.0, 37.0, 90.0, 181.0, 270.0, 359.0}) {
    SCOPED_TRACE(rot);
    const PlanAxis u = AlongTrackAxis(rot);
    AttachPoint y{0, 0, 1, 0}, x{0, 1, 0, 0};
    RotPointsZ(y, DegToRad(180 - rot));
    RotPointsZ(x, DegToRad(180 - rot));
    EXPECT_NEAR(y[1], -u.x, 1e-12);
    EXPECT_NEAR(y[2], -u.y, 1e-12);
    EXPECT_NEAR(x[1] * u.x + x[2] * u.y, 0, 1e-12);
  }
  // The example scenery's left poles, 90 - heading, face along the track's heading.
  const PlanAxis u = AlongTrackAxis(90 - 30);
  EXPECT_NEAR(u.x, std::cos(30 * kMathPi / 180), 1e-12);
  EXPECT_NEAR(u.y, std::sin(30 * kMathPi / 180), 1e-12);
}

TEST(AlongTrack, NearerChoiceFirstTiesToTheSmallerNumber) {
  struct Case {
    const char* name;
    std::vector<P> poles;
    std::int64_t first, second;
  } cases[] = {
      {"behind nearer", {{0, 0, 0, 90}, {60, 0, 0, 90}, {-40, 0, 0, 90}}, 3, 2},
      {"ahead nearer", {{0, 0, 0, 270}, {60, 0, 0, 90}, {-40, 0, 0, 90}}, 3, 2},
      {"equal distances", {{0, 0, 0, 90}, {50, 0, 0, 90}, {-50, 0, 0, 90}}, 2, 3},
      {"equal distances, numbers the other way",
       {{0, 0, 0, 90}, {-50, 0, 0, 90}, {50, 0, 0, 90}},
       2,
       3},
      // Two poles ahead at one distance, one 3 m above the line and one 3 m below.
      {"tie on one side", {{0, 0, 0, 90}, {50, 0, 3, 90}, {50, 0, -3, 90}, {-60, 0, 0, 90}}, 2, 4},
      {"one side only", {{0, 0, 0, 90}, {50, 0, 0, 90}, {51, 20, 0, 90}}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PoleTable poles = Table(c.poles);
    test::RecordingFeedback feedback;
    FindNeighboursAlongTrack(poles, 10, 70, 3, feedback);
    EXPECT_EQ(poles[1].first, c.first);
    EXPECT_EQ(poles[1].second, c.second);
  }
}

TEST(AlongTrack, ProgressForEveryPole) {
  PoleTable poles = Table(Row(0, 3, 50, 6));
  test::RecordingFeedback feedback;
  FindNeighboursAlongTrack(poles, 1, 60, 3, feedback);
  ASSERT_EQ(feedback.statuses.size(), 3u);
  EXPECT_EQ(feedback.statuses[0], "Wyznaczanie sąsiadów dla słupa: 1/3");
  EXPECT_EQ(feedback.statuses[2], "Wyznaczanie sąsiadów dla słupa: 3/3");
}

TEST(AlongTrack, ThreadsChooseAsOneThread) {
  // Poles on a few thousand places of crossing lines, some turned wrong: enough blocks of work
  // for every thread, and choices of every kind.
  std::vector<P> points;
  for (int k = 0; k < 3000; ++k) {
    const double heading = (k % 7) * 11.0;
    P p = Beside(50.0 * (k % 100), 40.0 * (k / 100), heading, (k % 2) ? 6 : -6);
    if (k % 37 == 0) p.rotZ += 60;
    points.push_back(p);
  }
  const PoleTable poles = Table(points);
  PoleTable one = poles, many = poles;
  test::RecordingFeedback a, b;
  FindNeighboursAlongTrack(one, 1, 70, 5, a, 0);
  FindNeighboursAlongTrack(many, 1, 70, 5, b, 4);
  for (std::size_t i = 1; i < poles.size(); ++i) {
    ASSERT_EQ(one[i].first, many[i].first) << i;
    ASSERT_EQ(one[i].second, many[i].second) << i;
  }
  EXPECT_EQ(a.statuses, b.statuses);
}

// Dense layouts, where the rule looked at every pole within the window of every pole: packed
// in a 100 m square, all at one point, half at x = 1e30, a few crowded places; turned every
// way, or all along one axis.
std::vector<P> DenseLayout(int kind, int n, bool oneAxis, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<P> points;
  for (int k = 0; k < n; ++k) {
    const double rotZ = oneAxis ? 90 : static_cast<double>(rng() % 360);
    switch (kind) {
      case 0:
        points.push_back({unit(rng) * 100, unit(rng) * 100, 0, rotZ});
        break;
      case 1:
        points.push_back({5, 5, 0, rotZ});
        break;
      case 2:
        points.push_back({k % 2 ? 1e30 : unit(rng) * 100, unit(rng) * 100, 0, rotZ});
        break;
      default:
        points.push_back({10.0 * (rng() % 5), 7.0 * (rng() % 3), 0, rotZ});
        break;
    }
  }
  return points;
}

const char* const kDenseNames[] = {"packed in a 100 m square", "all at one point",
                                   "half at x = 1e30", "a few crowded places"};

TEST(AlongTrack, DenseLayoutsMatchEveryPoleOfferedEveryPole) {
  std::mt19937_64 rng(11);
  for (int kind = 0; kind < 4; ++kind)
    for (bool oneAxis : {false, true})
      for (double tolerance : {5.0, 30.0, 95.0})
        for (const auto& [min, max] : {std::pair{0.0, 70.0}, std::pair{5.0, 70.0}}) {
          SCOPED_TRACE(std::string(kDenseNames[kind]) + (oneAxis ? ", one axis" : "") +
                       ", tolerance " + std::to_string(tolerance) + ", minimum " +
                       std::to_string(min));
          const PoleTable poles = Table(DenseLayout(kind, 800, oneAxis, rng));
          PoleTable searched = poles, oracle = poles;
          test::RecordingFeedback feedback;
          FindNeighboursAlongTrack(searched, min, max, tolerance, feedback, 2);
          FindNeighboursAlongTrackAllPairs(oracle, min, max, tolerance);
          for (std::size_t i = 1; i < poles.size(); ++i) {
            ASSERT_EQ(searched[i].first, oracle[i].first) << i;
            ASSERT_EQ(searched[i].second, oracle[i].second) << i;
          }
        }
}

// 50,000 poles of each dense layout in about the time of a line of them.
TEST(AlongTrack, DenseLayoutsTakeAboutNLogN) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a measure of time, for the optimised build";
#endif
  std::mt19937_64 rng(12);
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kDenseNames[kind]);
    PoleTable poles = Table(DenseLayout(kind, 50000, false, rng));
    test::RecordingFeedback feedback;
    // Processor time of the whole process, so that a loaded host does not count: a quadratic
    // search takes a hundred times this.
    const std::clock_t start = std::clock();
    FindNeighboursAlongTrack(poles, 5, 70, 10, feedback);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    std::printf("%s: %.3f s of processor time\n", kDenseNames[kind], seconds);
    EXPECT_LT(seconds, 12);
  }
}

// Wires a double track of three places with rows 12 m apart, under the example's pole types,
// with `section` appended to the configuration; the spans' comment lines of trelin.scm.
class SectionFixture : public ::testing::Test {
 protected:
  std::vector<std::string> Run(const std::string& section) {
    std::string ini = test::ExampleTemplate();
    ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, tmp.Folder() + "sim");
    ini.replace(ini.find("30", ini.find("[Minimalna")), 2, "10");
    test::WriteFile(tmp / "trelin.ini", ini + section);
    test::WriteFile(tmp / "sim/scenery/tor.scn",
                    test::CrLf({"include poles/mast1.inc 1 0 100 6 90 end",
                                "include poles/mast1.inc 1 50 100 6 91 end",
                                "include poles/mast1.inc 1 100 100 6 89 end",
                                "include poles/mast1.inc 1 0 100 -6 270 end",
                                "include poles/mast1.inc 1 50 100 -6 268 end",
                                "include poles/mast1.inc 1 100 100 -6 271 end"}));
    settings = Settings();
    ReadSettings(tmp.Folder(), settings, feedback);
    EXPECT_TRUE(feedback.messages.empty());
    std::string scenery = "tor.scn";
    WireScenery(tmp.Folder(), settings, &scenery, 3, feedback);
    module = test::ReadFile(tmp / "trelin.scm");
    std::vector<std::string> heads;
    for (std::string_view line : SplitAt(module, '\n'))
      if (line.substr(0, 3) == "// ") heads.emplace_back(line);
    return heads;
  }

  test::TempFolder tmp;
  Settings settings;
  test::RecordingFeedback feedback;
  std::string module;
};

TEST_F(SectionFixture, TheSectionSwitchesTheRule) {
  const std::vector<std::string> nearest = {"// 2-5 5-2\r", "// 2-3 3-2\r", "// 3-6 6-3\r",
                                            "// 4-7 7-4\r", "// 5-6 6-5\r"};
  const std::vector<std::string> along = {"// 2-3 3-2\r", "// 3-4 4-3\r", "// 5-6 6-5\r",
                                          "// 6-7 7-6\r"};
  EXPECT_EQ(Run(""), nearest);
  EXPECT_EQ(settings.AlongTrackTolerance, 0);
  const std::string without = module;
  EXPECT_EQ(Run("\r\n[Dobor sasiadow wzdluz toru]\r\n3\r\n"), along);
  EXPECT_EQ(settings.AlongTrackTolerance, 3);
  // Empty, 0 or negative: the nearest-pole rule, to the byte.
  for (const char* value : {"", "0", "-2", "nie"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Run(std::string("\r\n[Dobor sasiadow wzdluz toru]\r\n") + value + "\r\n"), nearest);
    EXPECT_EQ(module, without);
  }
}

}  // namespace
}  // namespace trelin
