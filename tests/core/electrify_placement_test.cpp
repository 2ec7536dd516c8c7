// The masts of an electrification on small layouts against positions computed by hand: a
// straight, curves, double track, a turnout, a station, tension lengths and overlaps, and a
// scenery that is electrified already.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/electrify/mast_placement.h"
#include "engine/electrify/track_choice.h"
#include "support/track_sketch.h"

namespace trelin::electrify {
namespace {

using test::TrackPen;
using test::TrackSketch;

struct Laid {
  Placement placement;
  // The spots of `role` (all wire masts for Line: line masts, drop pieces, raised and branch
  // poles) of run `run`, along it.
  std::vector<MastSpot> Of(MastRole role, std::uint32_t run = 0) const {
    std::vector<MastSpot> out;
    for (const MastSpot& m : placement.masts)
      if (m.run == run &&
          (m.role == role ||
           (role == MastRole::Line && m.role != MastRole::Anchor && m.role != MastRole::Portal)))
        out.push_back(m);
    return out;
  }
  std::vector<double> Xs(MastRole role, std::uint32_t run = 0) const {
    std::vector<double> xs;
    for (const MastSpot& m : Of(role, run)) xs.push_back(m.x);
    return xs;
  }
};

Laid Lay(const TrackSketch& sketch, const PlacementRules& rules = {}) {
  test::TempFolder tmp;
  const Settings s = TrackSketch::Configuration(tmp.Folder());
  const SceneryWorld world = sketch.Read(tmp, s);
  const std::vector<char> chosen = ChosenPaths(world.tracks, world.trackNames, {});
  return {PlaceMasts(world, s.Poles, chosen, rules)};
}

// 25, 95, ... every `step` up to `last`, then `end`.
std::vector<double> Steps(double first, double step, double last, std::vector<double> then = {}) {
  std::vector<double> v;
  for (double x = first; x <= last + 1e-9; x += step) v.push_back(x);
  v.insert(v.end(), then.begin(), then.end());
  return v;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], tol) << "mast " << k;
}

TEST(ElectrifyPlacement, AStraightIsWholeSpansFromItsEndsWithAnchorsBeyond) {
  TrackSketch sketch;
  TrackPen pen;
  sketch.Straight(pen, 1000);
  const Laid laid = Lay(sketch);
  // 70 m from the wire's last mast 25 m in; the remainder of 40 m is the last span.
  ExpectNear(laid.Xs(MastRole::Line), Steps(25, 70, 935, {975}), 1e-6);
  const std::vector<MastSpot> masts = laid.Of(MastRole::Line);
  for (std::size_t k = 0; k < masts.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(masts[k].y, k % 2 == 0 ? 0.2 : -0.2, 1e-9);  // the stagger alternates
    EXPECT_NEAR(masts[k].z, 5.6, 1e-9);
    EXPECT_EQ(masts[k].side, -1);  // a single track: the masts on its right
    EXPECT_EQ(masts[k].parity, 0);
  }
  // Each end an anchor 20 m beyond the last mast, beside the track on the masts' side, higher.
  const std::vector<MastSpot> anchors = laid.Of(MastRole::Anchor);
  ASSERT_EQ(anchors.size(), 2u);
  for (const MastSpot& a : anchors) {
    EXPECT_NEAR(a.y, -1.9, 1e-9);
    EXPECT_NEAR(a.z, 6.2, 1e-9);
  }
  EXPECT_NEAR(anchors[0].x, 5, 1e-9);
  EXPECT_NEAR(anchors[1].x, 995, 1e-9);
  const PlacementCounts& c = laid.placement.counts;
  EXPECT_EQ(c.masts, 17);
  EXPECT_EQ(c.anchors, 2);
  EXPECT_EQ(c.tensions, 1);
  EXPECT_EQ(c.portals, 0);
}

TEST(ElectrifyPlacement, TheContactWireHangsItsHeightAboveTheRails) {
  TrackSketch sketch;
  TrackPen pen{0, 0, 0, 100};
  sketch.Straight(pen, 1000, "t", 10);  // 1 in 100 up
  const Laid laid = Lay(sketch);
  ASSERT_FALSE(laid.Of(MastRole::Line).empty());
  for (const MastSpot& m : laid.Of(MastRole::Line)) EXPECT_NEAR(m.z, 105.6 + m.x / 100, 1e-4);
  for (const MastSpot& a : laid.Of(MastRole::Anchor)) EXPECT_NEAR(a.z, 106.2 + a.x / 100, 1e-4);
}

// The circle of a curve drawn by TrackSketch::Curve from `pen` (before it) with `radius`.
struct Circle {
  double cx, cy, r;
  Circle(const TrackPen& pen, double radius) : r(std::fabs(radius)) {
    const double a = pen.heading * test::kSketchPi / 180, side = radius > 0 ? 1 : -1;
    cx = pen.x - side * r * std::sin(a);
    cy = pen.y + side * r * std::cos(a);
  }
  double Off(const MastSpot& m) const { return std::hypot(m.x - cx, m.y - cy) - r; }
  // The arrow of the chord between two masts on the circle.
  double Arrow(const MastSpot& a, const MastSpot& b) const {
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    return r - std::sqrt(r * r - chord * chord / 4);
  }
};

struct CurveCase {
  const char* name;
  double radius;      // of the curve, + left
  double staggerOff;  // the masts' wire points from the circle: + outside
};

TEST(ElectrifyPlacement, CurvesShortenTheSpansToTheArrowAndStaggerToOneSide) {
  const CurveCase cases[] = {
      {"500 m to the left: spans of the root of 8 R e, staggered outside", 500, 0.2},
      {"500 m to the right", -500, 0.2},
      {"1000 m to the left: staggered inside", 1000, -0.2},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrackSketch sketch;
    TrackPen pen;
    sketch.Straight(pen, 200);
    const Circle circle(pen, c.radius);
    sketch.Curve(pen, c.radius, 500);
    sketch.Straight(pen, 200);
    const Laid laid = Lay(sketch);
    const std::vector<MastSpot> masts = laid.Of(MastRole::Line);
    const double span = std::sqrt(8 * std::fabs(c.radius) * 0.5);
    int inCurve = 0;
    for (std::size_t k = 0; k + 1 < masts.size(); ++k) {
      const MastSpot &a = masts[k], &b = masts[k + 1];
      if (a.s < 200 || b.s > 700) continue;
      ++inCurve;
      EXPECT_NEAR(b.s - a.s, span, 0.4) << "span " << k;
      EXPECT_LE(circle.Arrow(a, b), 0.5 + 0.02);
      EXPECT_NEAR(circle.Off(a), c.staggerOff, 0.02) << "mast " << k;
    }
    EXPECT_GE(inCurve, static_cast<int>(500 / span) - 2);
    // The straight before the curve keeps its masts on it, whatever the curve beyond.
    for (const MastSpot& m : masts) {
      if (m.s >= 200) continue;
      EXPECT_NEAR(std::fabs(m.y), 0.2, 1e-9) << m.s;
    }
  }
}

TEST(ElectrifyPlacement, AnSCurveStaggersEachHalfToItsInside) {
  TrackSketch sketch;
  TrackPen pen;
  sketch.Straight(pen, 150);
  const Circle left(pen, 1000);
  sketch.Curve(pen, 1000, 400);
  const Circle right(pen, -1000);
  sketch.Curve(pen, -1000, 400);
  sketch.Straight(pen, 150);
  const std::vector<MastSpot> masts = Lay(sketch).Of(MastRole::Line);
  int checked = 0;
  for (std::size_t k = 0; k + 1 < masts.size(); ++k) {
    const MastSpot &a = masts[k], &b = masts[k + 1];
    const bool inLeft = a.s > 170 && b.s<530, inRight = a.s> 570 && b.s < 930;
    if (!inLeft && !inRight) continue;
    const Circle& circle = inLeft ? left : right;
    EXPECT_NEAR(b.s - a.s, std::sqrt(8 * 1000 * 0.5), 0.4);
    EXPECT_NEAR(circle.Off(a), -0.2, 0.02);
    ++checked;
  }
  EXPECT_GE(checked, 8);
}

TEST(ElectrifyPlacement, DoubleTrackHasItsMastsSideBySideOnTheOuterSides) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "the second track drawn the other way" : "both drawn one way");
    TrackSketch sketch;
    TrackPen first{0, 0, 0}, second = reversed ? TrackPen{1500, 5, 180} : TrackPen{0, 5, 0};
    sketch.Straight(first, 1500);
    sketch.Straight(second, 1500);
    const Laid laid = Lay(sketch);
    std::vector<double> a = laid.Xs(MastRole::Line, 0), b = laid.Xs(MastRole::Line, 1);
    std::sort(b.begin(), b.end());
    ExpectNear(b, a, 0.01);
    for (const MastSpot& m : laid.Of(MastRole::Line, 0)) EXPECT_EQ(m.side, -1);
    // The second track's masts on its own outer side: left of it as drawn one way, right when
    // drawn the other.
    for (const MastSpot& m : laid.Of(MastRole::Line, 1)) EXPECT_EQ(m.side, reversed ? -1 : 1);
    for (const MastSpot& anchor : laid.Of(MastRole::Anchor, 0)) EXPECT_NEAR(anchor.y, -1.9, 1e-6);
    for (const MastSpot& anchor : laid.Of(MastRole::Anchor, 1)) EXPECT_NEAR(anchor.y, 6.9, 1e-6);
  }
}

TEST(ElectrifyPlacement, ATurnoutThroatStartsTheBranchWireAtAnAnchorBeforeTheSwitch) {
  // The main track along +x, a switch at x = 300 to the left, its branch on to a track beside.
  TrackSketch sketch;
  TrackPen main;
  sketch.Straight(main, 300);
  TrackPen branch;
  sketch.Switch(main, 34, 1, 300, branch);
  main.x += 34;
  sketch.Straight(main, 300);
  sketch.Curve(branch, -300, 34);
  sketch.Straight(branch, 250);
  const Laid laid = Lay(sketch);
  // The main's masts about the switch: 26 m before its toe and 44 m past it.
  const std::vector<double> mainXs = laid.Xs(MastRole::Line, 0);
  for (double x : {274.0, 344.0})
    EXPECT_TRUE(std::any_of(mainXs.begin(), mainXs.end(), [&](double v) {
      return std::fabs(v - x) < 1e-6;
    })) << x;
  for (double x : mainXs) EXPECT_FALSE(x > 274 + 1e-6 && x < 344 - 1e-6) << x;
  // The branch wire: its anchor 30 m before the toe, 4.1 m to the branch's side and turned back;
  // its pole 10 m inside the switch on the main centre line, turned 16 degrees to the branch.
  const std::vector<MastSpot> branchMasts = laid.Of(MastRole::Line, 1);
  const std::vector<MastSpot> branchAnchors = laid.Of(MastRole::Anchor, 1);
  ASSERT_FALSE(branchAnchors.empty());
  const MastSpot& anchor = branchAnchors.front();
  EXPECT_NEAR(anchor.x, 270, 1e-6);
  EXPECT_NEAR(anchor.y, 4.1, 1e-6);
  EXPECT_NEAR(anchor.turn, 180, 1e-9);
  ASSERT_GE(branchMasts.size(), 2u);
  const MastSpot& pole = branchMasts[0];
  EXPECT_EQ(pole.role, MastRole::Branch);
  EXPECT_NEAR(pole.x, 310, 1e-6);
  EXPECT_NEAR(pole.y, 0, 1e-6);
  EXPECT_NEAR(pole.turn, 16, 1e-9);
  // The branch's next pole 60 m on along the branch.
  EXPECT_NEAR(branchMasts[1].s - pole.s, 60, 1e-6);
  EXPECT_EQ(branchMasts[1].side, 1);  // beside the branch, away from the main track
}

TEST(ElectrifyPlacement, AStationOfFourTracksHangsItsWiresFromPortals) {
  TrackSketch sketch;
  for (int k = 0; k < 4; ++k) {
    TrackPen pen{0, 4.7 * k, 0};
    sketch.Straight(pen, 500);
  }
  const Laid laid = Lay(sketch);
  // Portals about 65 m apart from the wire's last masts, the remainder of 60 m the last span.
  const std::vector<double> at = Steps(25, 65, 415, {475});
  std::vector<double> portals;
  for (const MastSpot& m : laid.placement.masts)
    if (m.role == MastRole::Portal) {
      portals.push_back(m.x);
      EXPECT_NEAR(m.y, -5, 1e-6);  // 5 m beside the outermost track
      EXPECT_NEAR(m.z, 0, 1e-9);   // on the ground
      EXPECT_NEAR(m.turn, 90, 1e-9);
    }
  ExpectNear(portals, at, 1e-6);
  for (std::uint32_t track = 0; track < 4; ++track) {
    SCOPED_TRACE(track);
    const std::vector<MastSpot> drops = laid.Of(MastRole::Drop, track);
    std::vector<double> xs;
    for (const MastSpot& m : drops) xs.push_back(m.x);
    ExpectNear(xs, at, 1e-6);
    EXPECT_EQ(laid.Of(MastRole::Anchor, track).size(), 2u);
  }
  EXPECT_EQ(laid.placement.counts.portals, 8);
  // Without portals, each track has masts of its own.
  PlacementRules rules;
  rules.portals = false;
  const Laid plain = Lay(sketch, rules);
  EXPECT_EQ(plain.placement.counts.portals, 0);
  EXPECT_TRUE(plain.Of(MastRole::Drop, 2).empty());
}

// The masts of an overlap that begins at A, as the layout places them.
struct OverlapAt {
  double a;
  void Expect(const Laid& laid) const {
    const std::vector<MastSpot> masts = laid.Of(MastRole::Line);
    auto at = [&](double x) -> const MastSpot* {
      for (const MastSpot& m : masts)
        if (std::fabs(m.x - x) < 1e-6) return &m;
      return nullptr;
    };
    const MastSpot *A = at(a), *B = at(a + 24.6), *C = at(a + 44.6), *D = at(a + 70);
    ASSERT_TRUE(A && B && C && D);
    for (const MastSpot* m : {A, B, C, D}) EXPECT_NEAR(m->y, 0, 1e-9);
    EXPECT_EQ(C->role, MastRole::Raised);
    EXPECT_NEAR(C->z, 5.8, 1e-9);
    // A and C carry the ending wire, B and D the next.
    EXPECT_EQ(A->parity, C->parity);
    EXPECT_EQ(B->parity, D->parity);
    EXPECT_EQ(B->parity, A->parity + 1);
    std::vector<double> anchors;
    for (const MastSpot& m : laid.Of(MastRole::Anchor))
      if (m.x > a && m.x < a + 70) anchors.push_back(m.x);
    ExpectNear(anchors, {a + 4.9, a + 65.1}, 1e-6);
  }
};

TEST(ElectrifyPlacement, TensionLengthsHandOverInOverlapsOnStraightTrackAwayFromSwitches) {
  {
    SCOPED_TRACE("7 km of straight: two tension lengths, the overlap in the bay nearest halfway");
    TrackSketch sketch;
    TrackPen pen;
    sketch.Straight(pen, 7000);
    const Laid laid = Lay(sketch);
    EXPECT_EQ(laid.placement.counts.tensions, 2);
    OverlapAt{3455}.Expect(laid);
  }
  {
    SCOPED_TRACE("a curve where the overlap would come: it stands on the straight before it");
    TrackSketch sketch;
    TrackPen pen;
    sketch.Straight(pen, 3200);
    sketch.Curve(pen, 1000, 700);
    sketch.Straight(pen, 3100);
    const Laid laid = Lay(sketch);
    EXPECT_EQ(laid.placement.counts.tensions, 2);
    std::vector<MastSpot> raised = laid.Of(MastRole::Raised);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_TRUE(raised[0].s < 3200 || raised[0].s > 3900) << raised[0].s;
  }
  {
    SCOPED_TRACE("a switch where the overlap would come: it stands 300 m from it at least");
    TrackSketch sketch;
    TrackPen pen;
    sketch.Straight(pen, 3480);
    TrackPen branch;
    sketch.Switch(pen, 34, 1, 300, branch, "bocznica");
    pen.x += 34;
    sketch.Straight(pen, 3486);
    std::vector<char> chosen;
    test::TempFolder tmp;
    const Settings s = TrackSketch::Configuration(tmp.Folder());
    const SceneryWorld world = sketch.Read(tmp, s);
    // The siding's switch carries no wire of its own.
    const Placement placement =
        PlaceMasts(world, s.Poles, ChosenPaths(world.tracks, world.trackNames, {"t"}), {});
    for (const MastSpot& m : placement.masts) {
      if (m.role != MastRole::Raised) continue;
      EXPECT_GE(std::fabs(m.x - 3480), 300) << m.x;
    }
  }
}

TEST(ElectrifyPlacement, NoMastStandsWhereTheSceneryHasItsPoles) {
  TrackSketch sketch;
  TrackPen pen;
  sketch.Straight(pen, 1000);
  // The first half is electrified: its poles every 70 m from 30 to 450.
  for (double x = 30; x <= 450; x += 70) sketch.Pole(x, 0.1);
  const Laid laid = Lay(sketch);
  // Completed from its last pole in whole spans; nothing beside the poles already there.
  ExpectNear(laid.Xs(MastRole::Line), Steps(520, 70, 940, {975}), 1e-6);
  ASSERT_EQ(laid.Of(MastRole::Anchor).size(), 1u);
  EXPECT_NEAR(laid.Of(MastRole::Anchor)[0].x, 995, 1e-6);
  // A track electrified from end to end gets nothing.
  TrackSketch done;
  TrackPen again;
  done.Straight(again, 500);
  for (double x = 25; x <= 475; x += 70) done.Pole(x, -0.2);
  EXPECT_TRUE(Lay(done).placement.masts.empty());
}

}  // namespace
}  // namespace trelin::electrify
