#include "plan/plan_overview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace trelin::plan {
namespace {

PlanPole At(double x, double y, PoleState state) {
  PlanPole p;
  p.x = x;
  p.y = y;
  p.state = state;
  p.placed = true;
  return p;
}

constexpr double kUnitsPerPixel = 100, kRadius = 3;  // marks of 512-unit cells, line of 128

// A cluster of poles around a point well inside a cell of the marks' level.
struct Cluster {
  const char* name;
  int wired, notBothSides, turned, crossed;
  // The marks expected: radius per state (0: none); single: the one pole is shown as it is.
  double radius[kStateCount];
  bool single;
};

const Cluster kClusters[] = {
    // Shares of the poles with that problem or a worse one: 40, 20 and 16 in 100.
    {"a mixed stretch", 60, 20, 4, 16, {0, 3 * std::sqrt(0.4), 3 * std::sqrt(0.2), 1.2}, false},
    {"one bad pole in a thousand", 999, 0, 0, 1, {0, 0, 0, kLeastMarkRadius}, false},
    {"every pole bad", 0, 0, 0, 2, {0, 0, 0, kRadius}, false},
    {"a lone turned pole", 0, 0, 1, 0, {0, 0, kRadius, 0}, true},
    {"a lone wired pole", 1, 0, 0, 0, {kRadius, 0, 0, 0}, true},
};

// Cluster k around the middle of the cell of the marks' level at (10240 (k + 1), 0).
std::vector<PlanPole> ClusterPoles() {
  std::vector<PlanPole> poles;
  std::mt19937 random(5);
  std::uniform_real_distribution<double> jitter(-40, 40);
  for (std::size_t k = 0; k < std::size(kClusters); ++k) {
    const Cluster& c = kClusters[k];
    const int counts[kStateCount] = {c.wired, c.notBothSides, c.turned, c.crossed};
    for (int s = 0; s < kStateCount; ++s)
      for (int i = 0; i < counts[s]; ++i)
        poles.push_back(At(10240.0 * (k + 1) + 256 + jitter(random), 256 + jitter(random),
                           static_cast<PoleState>(s)));
  }
  return poles;
}

TEST(PlanOverview, EachProblemIsAMarkAsLargeAsItsShareAndLonePolesShowThemselves) {
  const std::vector<PlanPole> poles = ClusterPoles();
  const PoleIndex index(poles);
  const OverviewLevels levels = OverviewAt(index, kUnitsPerPixel, kRadius);
  ASSERT_EQ(levels.marks, 5);
  ASSERT_EQ(levels.line, 3);
  OverviewShapes shapes;
  CollectOverview(index, poles, levels, {-1e9, -1e9, 1e9, 1e9}, kRadius, shapes);
  for (std::size_t k = 0; k < std::size(kClusters); ++k) {
    const Cluster& c = kClusters[k];
    SCOPED_TRACE(c.name);
    const PlanRect cell{10240.0 * (k + 1), 0, 10240.0 * (k + 1) + 512, 512};
    const int worst = c.crossed ? 3 : c.turned ? 2 : c.notBothSides ? 1 : 0;
    for (int s = 0; s < kStateCount; ++s) {
      std::vector<OverviewMark> marks;
      for (const OverviewMark& m : shapes.marks[s])
        if (cell.Contains(m.at.x, m.at.y)) marks.push_back(m);
      if (c.radius[s] == 0) {
        EXPECT_TRUE(marks.empty()) << s;
        continue;
      }
      ASSERT_EQ(marks.size(), 1u) << s;
      EXPECT_NEAR(marks[0].radius, c.radius[s], 1e-9) << s;
      EXPECT_EQ(marks[0].single, c.single);
      // Centred on the worst pole of the cell.
      EXPECT_EQ(poles[marks[0].pole].state, static_cast<PoleState>(worst));
    }
    // The wired poles make the line, whatever else the cell holds.
    std::size_t dots = 0;
    for (const PlanPoint& p : shapes.line) dots += cell.Contains(p.x, p.y);
    EXPECT_EQ(dots > 0, c.wired > 0);
  }
}

// On poles of every state strewn at random, at every scale from far: every problem pole is
// counted by exactly one mark of its state, no mark is smaller than a visible dot or larger
// than a pole's own, and a mark of one pole is that pole.
TEST(PlanOverview, EveryProblemPoleIsInOneMarkAtEveryScale) {
  std::mt19937 random(8);
  std::uniform_real_distribution<double> place(-30000, 30000);
  std::vector<PlanPole> poles;
  for (int i = 0; i < 20000; ++i) {
    const auto state = static_cast<PoleState>(random() % 7 < 4 ? 0 : 1 + random() % 3);
    poles.push_back(At(place(random), place(random) / (1 + i % 5), state));
  }
  const PoleIndex index(poles);
  std::int64_t expected[kStateCount] = {};
  for (const PlanPole& p : poles) ++expected[static_cast<int>(p.state)];
  for (double unitsPerPixel : {3.0, 20.0, 150.0, 2000.0, 1e6}) {
    SCOPED_TRACE(unitsPerPixel);
    const OverviewLevels levels = OverviewAt(index, unitsPerPixel, kRadius);
    ASSERT_TRUE(levels.Overview());
    OverviewShapes shapes;
    CollectOverview(index, poles, levels, {-1e9, -1e9, 1e9, 1e9}, kRadius, shapes);
    for (int s = 1; s < kStateCount; ++s) {
      std::int64_t counted = 0;
      for (const OverviewMark& m : shapes.marks[s]) {
        counted += m.poles;
        EXPECT_GE(m.radius, kLeastMarkRadius);
        EXPECT_LE(m.radius, kRadius);
        if (m.single) {
          EXPECT_EQ(poles[m.pole].state, static_cast<PoleState>(s));
          EXPECT_EQ(m.poles, 1u);
        }
      }
      EXPECT_EQ(counted, expected[s]) << s;
    }
    EXPECT_FALSE(shapes.line.empty());
  }
  // Closer in there is no overview: every pole is drawn as it is.
  EXPECT_FALSE(OverviewAt(index, 2, kRadius).Overview());
}

}  // namespace
}  // namespace trelin::plan
