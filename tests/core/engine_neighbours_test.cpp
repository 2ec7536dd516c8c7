#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/pairing/neighbours.h"
#include "support/test_support.h"

namespace trelin {
namespace {

struct P {
  double x, y, z;
};

PoleTable Table(const std::vector<P>& points) {
  PoleTable poles(1);
  for (const P& p : points) {
    Pole pole;
    pole.x = p.x;
    pole.y = p.y;
    pole.z = p.z;
    poles.push_back(pole);
  }
  return poles;
}

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

Spans Wire(PoleTable poles, double min, double max) {
  test::RecordingFeedback feedback;
  FindNeighbours(poles, min, max, feedback);
  Spans spans;
  PairNeighbours(poles, [&](std::int64_t i, std::int64_t j) { spans.push_back({i, j}); });
  return spans;
}

std::vector<P> OnLine(const std::vector<double>& xs) {
  std::vector<P> points;
  for (double x : xs) points.push_back({x, 0, 0});
  return points;
}

TEST(Neighbours, SmallLayouts) {
  struct Case {
    const char* name;
    std::vector<P> poles;
    double min, max;
    Spans spans;
  } cases[] = {
      {"four in a line", OnLine({0, 50, 100, 150}), 1, 60, {{1, 2}, {2, 3}, {3, 4}}},
      {"three in a line, ends joined", OnLine({0, 50, 100}), 1, 120, {{1, 2}, {1, 3}, {2, 3}}},
      {"a gap the search cannot bridge",
       OnLine({0, 50, 100, 150, 400, 450, 500, 550, 600}),
       1,
       300,
       {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}, {8, 9}}},
      // Pole 3 skips nothing but must choose between 1 and 4 at 50: the smaller number wins,
      // so 4 is left with a one-sided choice; pole 2 skips pole 1, nearer than the minimum.
      {"minimum and ties", OnLine({0, 5, 50, 100}), 10, 60, {{1, 3}, {2, 3}}},
      {"window ends are inclusive", OnLine({0, 60, 70}), 10, 60, {{1, 2}, {2, 3}}},
      {"no pole in the window", OnLine({0, 500}), 1, 60, {}},
      {"height counts", {{0, 0, 0}, {40, 0, 30}}, 1, 49.9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Wire(Table(c.poles), c.min, c.max), c.spans);
  }
}

TEST(Neighbours, ProgressForEveryPole) {
  PoleTable poles = Table(OnLine({0, 50, 100}));
  test::RecordingFeedback feedback;
  FindNeighbours(poles, 1, 60, feedback);
  ASSERT_EQ(feedback.statuses.size(), 3u);
  EXPECT_EQ(feedback.statuses[0], "Wyznaczanie sąsiadów dla słupa: 1/3");
  EXPECT_EQ(feedback.statuses[2], "Wyznaczanie sąsiadów dla słupa: 3/3");
}

// The grid search must choose exactly what the all-pairs search chooses.
void ExpectSameChoices(const PoleTable& poles, double min, double max) {
  PoleTable grid = poles, oracle = poles;
  test::RecordingFeedback feedback;
  FindNeighbours(grid, min, max, feedback);
  FindNeighboursAllPairs(oracle, min, max);
  for (std::size_t i = 1; i < poles.size(); ++i) {
    ASSERT_EQ(grid[i].first, oracle[i].first) << "pole " << i;
    ASSERT_EQ(grid[i].second, oracle[i].second) << "pole " << i;
  }
}

TEST(Neighbours, GridMatchesAllPairsOnRandomSets) {
  std::mt19937_64 rng(20261230);
  std::uniform_real_distribution<double> unit(0, 1);
  int sets = 0;
  for (int round = 0; round < 3000; ++round) {
    const int n = 2 + static_cast<int>(unit(rng) * 120);
    const int kind = round % 6;
    std::vector<P> points;
    double min = unit(rng) * 30, max = min + unit(rng) * 80;
    for (int k = 0; k < n; ++k) {
      switch (kind) {
        case 0:  // scattered
          points.push_back({unit(rng) * 600 - 300, unit(rng) * 600 - 300, unit(rng) * 10});
          break;
        case 1:  // a lattice: many exact ties
          points.push_back({50.0 * (rng() % 8), 50.0 * (rng() % 8), 0});
          min = 0;
          max = (round % 12 < 6) ? 50 : 50 * 1.4142135623730951;
          break;
        case 2:  // coincident poles and a minimum of 0
          points.push_back({10.0 * (rng() % 3), 0, 0});
          min = 0;
          break;
        case 3:  // far apart, large coordinates
          points.push_back({1e6 + unit(rng) * 5000, -2e6 + unit(rng) * 5000, 300 + unit(rng)});
          break;
        case 4:  // a maximum of 0: only coincident poles qualify
          points.push_back({static_cast<double>(rng() % 4), 0, 0});
          min = 0;
          max = 0;
          break;
        default:  // a huge maximum: everything is in the window
          points.push_back({unit(rng) * 1000, unit(rng) * 1000, 0});
          max = 1e300;
          break;
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameChoices(Table(points), min, max);
    ++sets;
  }
  EXPECT_EQ(sets, 3000);
}

TEST(Neighbours, GridMatchesAllPairsAtExactWindowEnds) {
  // Poles at exactly the minimum and the maximum distance along both axes and diagonals.
  std::vector<P> points;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) points.push_back({i * 30.0, j * 40.0, 0});
  for (double max : {30.0, 40.0, 50.0, 60.0, 80.0})
    for (double min : {0.0, 30.0, 40.0, 50.0}) ExpectSameChoices(Table(points), min, max);
}

TEST(Neighbours, GridMatchesAllPairsWithPolesOutsideTheGrid) {
  std::vector<P> points = OnLine({0, 50, 100});
  points.push_back({1e300, 0, 0});
  points.push_back({-1e300, 0, 0});
  points.push_back({std::numeric_limits<double>::infinity(), 0, 0});
  points.push_back({0, 1e20, 0});
  points.push_back({0, 1e20 + 1e5, 0});
  for (double max : {60.0, 1e6, std::numeric_limits<double>::infinity()})
    ExpectSameChoices(Table(points), 1, max);
}

// Dense layouts, where a grid of cells as large as the window held everything in a few cells
// and the search turned quadratic (25,000 packed poles took 9.7 s).
std::vector<P> DenseLayout(int kind, int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<P> points;
  for (int k = 0; k < n; ++k) {
    switch (kind) {
      case 0:  // packed in a 100 m square
        points.push_back({unit(rng) * 100, unit(rng) * 100, unit(rng)});
        break;
      case 1:  // all at one point
        points.push_back({12.5, -3, 1});
        break;
      case 2:  // half of them at x = 1e30
        points.push_back({k % 2 ? 1e30 : unit(rng) * 100, unit(rng) * 100, 0});
        break;
      default:  // a few places, each with many poles
        points.push_back({10.0 * (rng() % 5), 7.0 * (rng() % 3), 0});
        break;
    }
  }
  return points;
}

const char* const kDenseNames[] = {"packed in a 100 m square", "all at one point",
                                   "half at x = 1e30", "a few crowded places"};

TEST(Neighbours, DenseLayoutsMatchAllPairs) {
  std::mt19937_64 rng(7);
  for (int kind = 0; kind < 4; ++kind)
    for (const auto& [min, max] :
         {std::pair{0.0, 70.0}, std::pair{5.0, 70.0}, std::pair{0.0, 0.0}}) {
      SCOPED_TRACE(std::string(kDenseNames[kind]) + ", window " + std::to_string(min) + " to " +
                   std::to_string(max));
      ExpectSameChoices(Table(DenseLayout(kind, 1500, rng)), min, max);
    }
}

// 50,000 poles of each dense layout in about the time of a line of them (before: 8 s for all
// at one point, 38 s packed).
TEST(Neighbours, DenseLayoutsTakeAboutNLogN) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "a measure of time, for the optimised build";
#endif
  std::mt19937_64 rng(8);
  for (int kind = 0; kind < 4; ++kind)
    for (double min : {0.0, 5.0}) {
      SCOPED_TRACE(std::string(kDenseNames[kind]) + ", minimum " + std::to_string(min));
      PoleTable poles = Table(DenseLayout(kind, 50000, rng));
      test::RecordingFeedback feedback;
      // Processor time of the whole process, so that a loaded host does not count: a
      // quadratic search takes a hundred times this.
      const std::clock_t start = std::clock();
      FindNeighbours(poles, min, 70, feedback);
      const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
      std::printf("%s, minimum %.0f: %.3f s of processor time\n", kDenseNames[kind], min, seconds);
      EXPECT_LT(seconds, 6);
    }
}

TEST(Neighbours, EmptyWindowChoosesNothing) {
  EXPECT_TRUE(Wire(Table(OnLine({0, 50, 100})), 60, 40).empty());
  EXPECT_TRUE(Wire(Table(OnLine({0, 0})), 0, -1).empty());
}

}  // namespace
}  // namespace trelin
