#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "plan/grid_cells.h"
#include "plan/plan_scene.h"
#include "plan/plan_viewport.h"
#include "plan/pole_index.h"
#include "plan/segment_index.h"

namespace trelin::plan {
namespace {

PlanPole At(double x, double y, PoleState state = PoleState::Wired) {
  PlanPole p;
  p.x = x;
  p.y = y;
  p.state = state;
  p.placed = std::isfinite(x) && std::isfinite(y);
  return p;
}

// Poles along two crossing lines and in a dense cluster, of every state, with negative
// coordinates, points on cell borders, far outliers and poles without a place.
std::vector<PlanPole> MixedPoles() {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> jitter(-2, 2);
  std::vector<PlanPole> poles;
  auto state = [&] { return static_cast<PoleState>(random() % 4); };
  for (int i = -300; i < 300; ++i) {
    poles.push_back(At(i * 55.0 + jitter(random), 0.02 * i * i + jitter(random), state()));
    poles.push_back(At(-17.0 + jitter(random), i * 48.0, state()));
  }
  for (int i = 0; i < 400; ++i) poles.push_back(At(300 + jitter(random), 300 + jitter(random)));
  for (double v : {-32.0, -16.0, 0.0, 16.0, 32.0}) poles.push_back(At(v, v, state()));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  poles.push_back(At(1e12, -1e12, PoleState::Crossed));
  poles.push_back(At(-1e15, 3, PoleState::Turned));
  poles.push_back(At(nan, 0));
  poles.push_back(At(0, std::numeric_limits<double>::infinity()));
  return poles;
}

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(PoleIndex, PolesInARectangleAreExactlyThoseInside) {
  const std::vector<PlanPole> poles = MixedPoles();
  const PoleIndex index(poles);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-20000, 20000), size(0, 6000);
  std::vector<PlanRect> rects = {{-16, -16, 16, 16},  // bounds on cell borders count
                                 {-1e16, -1e16, 1e16, 1e16},
                                 {1e12, -1e12, 1e12, -1e12},
                                 {5, 5, 4, 6}};  // empty
  for (int i = 0; i < 200; ++i) {
    const double x = place(random), y = place(random);
    rects.push_back({x, y, x + size(random), y + size(random)});
  }
  for (const PlanRect& r : rects) {
    std::vector<std::uint32_t> expected, found;
    for (std::size_t i = 0; i < poles.size(); ++i)
      if (poles[i].placed && r.Contains(poles[i].x, poles[i].y))
        expected.push_back(static_cast<std::uint32_t>(i));
    index.PolesIn(r, found);
    ASSERT_EQ(Sorted(found), expected) << r.left << " " << r.bottom << " " << r.right;
  }
}

// Against a count of every level's cells made pole by pole: each occupied cell once, with its
// poles of each state and the pole of the highest state (the first record among equals).
TEST(PoleIndex, EachCellCountsItsPolesAndShowsItsWorst) {
  const std::vector<PlanPole> poles = MixedPoles();
  const PoleIndex index(poles);
  ASSERT_GT(index.Levels(), 10);
  const PlanRect everything{-1e16, -1e16, 1e16, 1e16};
  struct Expected {
    std::uint32_t shown = 0;
    std::uint32_t counts[kStateCount] = {};
  };
  for (int level = 0; level < index.Levels(); ++level) {
    SCOPED_TRACE(level);
    std::map<std::pair<std::int32_t, std::int32_t>, Expected> cells;
    for (std::uint32_t i = 0; i < poles.size(); ++i) {
      if (!poles[i].placed) continue;
      const auto key = std::make_pair(CellOf(poles[i].x, PoleIndex::kBaseCell) >> level,
                                      CellOf(poles[i].y, PoleIndex::kBaseCell) >> level);
      const bool known = cells.count(key) > 0;
      Expected& e = cells[key];
      if (!known || poles[i].state > poles[e.shown].state) e.shown = i;
      ++e.counts[static_cast<int>(poles[i].state)];
    }
    std::vector<const PoleCell*> found;
    index.CellsIn(level, everything, found);
    ASSERT_EQ(found.size(), cells.size());
    for (const PoleCell* c : found) {
      const Expected& e = cells.at({c->cx, c->cy});
      EXPECT_EQ(c->shown, e.shown);
      EXPECT_TRUE(std::equal(c->counts, c->counts + kStateCount, e.counts));
    }
  }
  // A crossed pole is still the one shown when the whole plan is a few cells.
  std::vector<const PoleCell*> top;
  index.CellsIn(index.Levels() - 1, everything, top);
  for (const PoleCell* c : top) EXPECT_EQ(poles[c->shown].state, PoleState::Crossed);
}

TEST(PoleIndex, LevelFollowsTheScaleAndNearestPicksTheClosest) {
  const std::vector<PlanPole> poles = {At(0, 0), At(10, 0), At(10, 0.5), At(100, 100)};
  const PoleIndex index(poles);
  EXPECT_EQ(index.LevelFor(1, 4), -1);  // 4 units a mark: finer than the finest cells
  EXPECT_EQ(index.LevelFor(4, 4), 0);   // 16 units
  EXPECT_EQ(index.LevelFor(8, 4), 1);
  EXPECT_LE(index.LevelFor(1e9, 4), index.Levels() - 1);
  EXPECT_EQ(index.Nearest({9, 0.1}, 5), 1);
  EXPECT_EQ(index.Nearest({10, 0.25}, 5), 1);  // a tie goes to the first record
  EXPECT_EQ(index.Nearest({50, 50}, 5), -1);
  const std::vector<PlanPole> none;
  const PoleIndex empty(none);
  std::vector<std::uint32_t> out;
  std::vector<const PoleCell*> cells;
  empty.PolesIn({-1, -1, 1, 1}, out);
  empty.CellsIn(0, {-1, -1, 1, 1}, cells);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(cells.empty());
  EXPECT_EQ(empty.Nearest({0, 0}, 10), -1);
}

TEST(SegmentMeetsRect, Cases) {
  const PlanRect r{0, 0, 10, 10};
  struct Case {
    const char* name;
    PlanPoint a, b;
    bool meets;
  } cases[] = {
      {"inside", {1, 1}, {2, 2}, true},
      {"through, both ends outside", {-5, 5}, {15, 5}, true},
      {"touching a corner", {-5, 15}, {5, 5.000001}, true},
      {"beside", {-5, -1}, {15, -1}, false},
      {"diagonal past a corner", {-1, 9}, {9, 19}, true},
      {"diagonal missing a corner", {-2, 9}, {8, 19}, false},
      {"a point on the edge", {10, 3}, {10, 3}, true},
      {"a point outside", {11, 3}, {11, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SegmentMeetsRect(c.a, c.b, r), c.meets);
    EXPECT_EQ(SegmentMeetsRect(c.b, c.a, r), c.meets);
  }
}

TEST(SegmentIndex, GivesEveryPieceThatMeetsARectangleAndLeavesOutTheShortOnes) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> place(-5000, 5000);
  std::exponential_distribution<double> length(0.01);
  std::vector<std::pair<PlanPoint, PlanPoint>> pieces;
  for (int i = 0; i < 3000; ++i) {
    const PlanPoint a{place(random), place(random)};
    const double angle = place(random);
    const double l = length(random);
    pieces.push_back({a, {a.x + l * std::cos(angle), a.y + l * std::sin(angle)}});
  }
  pieces.push_back({{-1e14, 0}, {1e14, 0}});  // longer than the coarsest cells
  pieces.push_back({{0, std::nan("")}, {1, 1}});
  const SegmentIndex index(pieces.size(), [&](std::size_t id, PlanPoint& a, PlanPoint& b) {
    a = pieces[id].first;
    b = pieces[id].second;
    return id != 5;  // a piece that is not there
  });
  EXPECT_EQ(index.Size(), pieces.size() - 2);
  for (int i = 0; i < 100; ++i) {
    const double x = place(random), y = place(random), side = std::abs(place(random)) / 4;
    const PlanRect r{x, y, x + side, y + side};
    for (double minExtent : {0.0, 50.0, 1000.0}) {
      std::vector<std::uint32_t> found;
      index.Query(r, minExtent, found);
      found = Sorted(found);
      for (std::size_t id = 0; id < pieces.size(); ++id) {
        const auto& [a, b] = pieces[id];
        const double extent = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        if (id == 5 || !std::isfinite(a.x + a.y + b.x + b.y) || !SegmentMeetsRect(a, b, r))
          continue;
        if (extent < minExtent) continue;
        ASSERT_TRUE(std::binary_search(found.begin(), found.end(), id)) << id;
      }
      // Above the finest cells, what is left out is what is too short.
      if (minExtent > SegmentIndex::kBaseCell)
        for (std::uint32_t id : found) {
          const auto& [a, b] = pieces[id];
          EXPECT_GE(2 * std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)), minExtent);
        }
    }
  }
}

TEST(PlanScene, TrackPiecesNameTheirTrackAndPoint) {
  PlanModel model;
  model.poles = {At(100, 100)};
  model.tracks = {{{{0, 0}, {10, 0}, {20, 0}}}, {{{5, 5}}}, {}, {{{0, 1}, {0, 2}}}};
  PlanScene scene(std::move(model));
  const TrackLayer& layer = scene.Tracks();
  ASSERT_EQ(layer.Pieces().Size(), 3u);
  EXPECT_EQ(layer.PieceOf(0).track, 0u);
  EXPECT_EQ(layer.PieceOf(1).point, 1u);
  EXPECT_EQ(layer.PieceOf(2).track, 3u);
  EXPECT_EQ(layer.PieceOf(2).point, 0u);
  EXPECT_EQ(scene.Bounds().left, 0);
  EXPECT_EQ(scene.Bounds().top, 100);
  // Tracks that come later take the place of those there were.
  scene.SetTracks(std::make_shared<const TrackLayer>(std::vector<PlanTrack>{{{{-50, 0}, {0, 0}}}}));
  EXPECT_EQ(scene.Tracks().Pieces().Size(), 1u);
  EXPECT_EQ(scene.Bounds().left, -50);
  scene.SetTracks(nullptr);
  EXPECT_TRUE(scene.Tracks().Tracks().empty());
  EXPECT_EQ(scene.Bounds().left, 100);
}

TEST(PlanViewport, GreaterXLeftGreaterYHigherAndTheConversionsAgree) {
  PlanViewport view(800, 600);
  view.SetCentre({1000, 2000});
  view.SetScale(2);
  const PlanPoint centre = view.SceneryToScreen({1000, 2000});
  EXPECT_DOUBLE_EQ(centre.x, 400);
  EXPECT_DOUBLE_EQ(centre.y, 300);
  EXPECT_LT(view.SceneryToScreen({1010, 2000}).x, 400);  // greater x further left
  EXPECT_LT(view.SceneryToScreen({1000, 2010}).y, 300);  // greater y higher
  const PlanPoint back = view.ScreenToScenery(view.SceneryToScreen({1234.5, 1987.25}));
  EXPECT_DOUBLE_EQ(back.x, 1234.5);
  EXPECT_DOUBLE_EQ(back.y, 1987.25);
  const PlanRect visible = view.VisibleRect();
  EXPECT_DOUBLE_EQ(visible.left, 800);
  EXPECT_DOUBLE_EQ(visible.right, 1200);
  EXPECT_DOUBLE_EQ(visible.top, 2150);
}

TEST(PlanViewport, ZoomKeepsThePointUnderTheCursorAndFitShowsTheBounds) {
  PlanViewport view(800, 600);
  view.Fit({-500, 100, 1500, 300}, 20);
  const PlanRect visible = view.VisibleRect();
  EXPECT_LE(visible.left, -500);
  EXPECT_GE(visible.right, 1500);
  EXPECT_NEAR(view.Scale(), 760.0 / 2000, 1e-12);
  for (double factor : {2.0, 0.25, 1e9, 1e-12}) {
    const PlanPoint cursor{123, 456};
    const PlanPoint before = view.ScreenToScenery(cursor);
    view.ZoomAbout(cursor, factor);
    const PlanPoint after = view.ScreenToScenery(cursor);
    EXPECT_NEAR(after.x, before.x, 1e-6 * std::max(1.0, std::abs(before.x)));
    EXPECT_NEAR(after.y, before.y, 1e-6 * std::max(1.0, std::abs(before.y)));
    EXPECT_GE(view.Scale(), PlanViewport::kMinScale);
    EXPECT_LE(view.Scale(), PlanViewport::kMaxScale);
  }
  // A drag moves the content with the pointer.
  view.SetScale(1);
  const PlanPoint under = view.ScreenToScenery({100, 100});
  view.PanBy(30, -10);
  const PlanPoint moved = view.SceneryToScreen(under);
  EXPECT_DOUBLE_EQ(moved.x, 130);
  EXPECT_DOUBLE_EQ(moved.y, 90);
  view.Fit(PlanRect{}, 10);  // nothing to show: a sane scale, the centre kept
  EXPECT_EQ(view.Scale(), 1);
}

// Fitted with the legend's corner kept clear: everything lies within the margins and outside
// the corner, beside it or below it, at the larger of the two scales.
TEST(PlanViewport, FitKeepsTheLegendsCornerClear) {
  struct Case {
    double width, height;
    PlanRect bounds;
    bool beside;
  } cases[] = {
      {1000, 700, {0, 0, 8000, 500}, false},  // a long route east to west: below the corner
      {1000, 700, {0, 0, 500, 8000}, true},   // north to south: beside it
      {1000, 700, {0, 0, 1000, 1000}, true},  // a square in a wide window
      {600, 900, {0, 0, 1000, 1000}, false},  // in a tall one
      {300, 200, {-5, -5, 5, 5}, false},      // a window hardly larger than the legend
  };
  const double margin = 24, clearWidth = 270, clearHeight = 150;
  for (const Case& c : cases) {
    PlanViewport view(c.width, c.height);
    view.Fit(c.bounds, margin, clearWidth, clearHeight);
    const PlanPoint a = view.SceneryToScreen({c.bounds.left, c.bounds.bottom});
    const PlanPoint b = view.SceneryToScreen({c.bounds.right, c.bounds.top});
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const double slack = 1e-9 * c.width;
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.bounds.Width());
    if (c.beside) {
      EXPECT_GE(x0, clearWidth + margin - slack);
    } else {
      EXPECT_GE(y0, clearHeight + margin - slack);
    }
    EXPECT_GE(std::min(x0, y0), margin - slack);
    EXPECT_LE(x1, c.width - margin + slack);
    EXPECT_LE(y1, c.height - margin + slack);
    // Touching the margins of the side it fills: no smaller than it must be.
    EXPECT_TRUE(std::abs(x1 - x0 - (c.width - 2 * margin - (c.beside ? clearWidth : 0))) < 1e-6 ||
                std::abs(y1 - y0 - (c.height - 2 * margin - (c.beside ? 0 : clearHeight))) < 1e-6);
  }
}

}  // namespace
}  // namespace trelin::plan
