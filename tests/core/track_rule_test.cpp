// The track-guided rule on small layouts whose spans are known: a line, double track with an
// overlap and its anchors, a turnout, a crossover, a portal, a pole whose track is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "engine/pairing/track_rule.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/tracks/track_snaps.h"
#include "support/structure_layout.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::Spans;

// A scenery written node by node: tracks as straight paths, poles of the type "m.inc" (its
// position is its wire point) or "stopa.inc" (its position is the mast's foot, its arm reaches
// 2.5 m along its own -x).
class Layout {
 public:
  void Track(double x0, double y0, double x1, double y1, const std::string& kind = "normal",
             double x2 = 0, double y2 = 0) {
    auto point = [](double x, double y) { return NumberText(x) + " 0 " + NumberText(y); };
    text_ += "node -1 0 t track " + kind + " 1 1.435 0.2 0.15 20 0 flat unvis " + point(x0, y0) +
             " 0 0 0 0 0 0 0 " + point(x1, y1) + " 0 0";
    if (kind == "switch") text_ += " " + point(x0, y0) + " 0 0 0 0 0 0 0 " + point(x2, y2) + " 0 0";
    text_ += " endtrack\n";
  }
  // A pole at (x, y) set along a track heading `heading` degrees from +x towards +y; returns
  // its number.
  int Pole(double x, double y, double heading = 0, const std::string& model = "m.inc") {
    // The program's axis of rotation r is (sin r, cos r): heading h is r = 90 - h.
    text_ += "include " + model + " " + NumberText(x) + " 0 " + NumberText(y) + " " +
             NumberText(std::fmod(450 - heading, 360)) + " end\n";
    return ++poles_;
  }
  std::string& Text() { return text_; }

  Spans Wire(TrackRuleResult* out = nullptr) const {
    Settings s;
    s.MinPoleDistance = 30;
    s.MaxPoleDistance = 70;
    s.TrackRule.WireLimit = 1;
    for (std::string line : {"m.inc 1 2 3 4", "0 0 5.5", "0 0 7", "stopa.inc 1 2 3 4", "-2.5 0 5.5",
                             "-2.5 0 7", "0.3 0 7.5 P"}) {
      NormaliseLine(line);
      s.Poles.HandleLine(line);
    }
    s.Poles.FinishRead();
    return test::WireByTracks(text_, s, out);
  }

 private:
  std::string text_;
  int poles_ = 0;
};

// Poles `from`, `from` + 1, ... joined one after another.
Spans Chain(std::initializer_list<int> poles) {
  Spans spans;
  for (auto it = poles.begin(); it + 1 < poles.end(); ++it)
    spans.emplace_back(std::min(*it, *(it + 1)), std::max(*it, *(it + 1)));
  return spans;
}

Spans Sorted(Spans spans) {
  std::sort(spans.begin(), spans.end());
  return spans;
}

Spans Join(std::initializer_list<Spans> parts) {
  Spans all;
  for (const Spans& p : parts) all.insert(all.end(), p.begin(), p.end());
  return Sorted(all);
}

TEST(TrackRule, ALineWithStaggerIsJoinedPoleToPole) {
  Layout l;
  l.Track(-10, 0, 120, 0);
  l.Track(120, 0, 260, 0);
  for (int k = 0; k < 5; ++k) l.Pole(50 * k + (k % 2) * 3, k % 2 ? 0.3 : -0.3, k % 2 ? 180 : 0);
  TrackRuleResult result;
  EXPECT_EQ(l.Wire(&result), Chain({1, 2, 3, 4, 5}));
  EXPECT_EQ(result.stats.wirePoles, 5);
  // The end poles end their wire where the track has no pole further: one span is right.
  EXPECT_EQ(result.roles[0].role, PoleRole::WireEnd);
  EXPECT_EQ(result.roles[0].spans, 1);
  EXPECT_EQ(result.roles[2].role, PoleRole::Line);
  EXPECT_EQ(result.roles[2].spans, 2);
}

// A wire that stops short of the next pole along its track (a pole is missing between, 85 m
// being beyond the window) is a problem on that side; where the track itself ends, or goes on
// with no pole within a few spans, the wire ends by design.
TEST(TrackRule, AWireStoppingShortOfAPoleAlongItsTrackIsNoWireEnd) {
  Layout l;
  l.Track(-10, 0, 500, 0);
  for (double x : {0, 50, 100, 185, 235}) l.Pole(x, 0);
  TrackRuleResult result;
  EXPECT_EQ(l.Wire(&result), Join({Chain({1, 2, 3}), Chain({4, 5})}));
  struct Case {
    int pole;
    PoleRole role;
    int spans;
  };
  for (const Case& c : {Case{1, PoleRole::WireEnd, 1}, Case{3, PoleRole::Line, 2},
                        Case{4, PoleRole::Line, 2}, Case{5, PoleRole::WireEnd, 1}}) {
    SCOPED_TRACE(c.pole);
    EXPECT_EQ(result.roles[c.pole - 1].role, c.role);
    EXPECT_EQ(result.roles[c.pole - 1].spans, c.spans);
  }
}

TEST(TrackRule, DoubleTrackWithAnOverlapAndItsAnchors) {
  Layout l;
  for (double y : {0.0, 4.5}) l.Track(-10, y, 300, y);
  // Track at y = 0: wire A up to 150, wire B from 100, both at the masts at 100 and 150.
  const int a0 = l.Pole(0, 0.2), a50 = l.Pole(50, -0.2);
  const int a100 = l.Pole(100, 0.25), b100 = l.Pole(100.3, -0.2);
  const int b150 = l.Pole(149.8, -0.2), a150 = l.Pole(150, 0.25);
  const int b200 = l.Pole(200, 0.2), b250 = l.Pole(250, -0.2);
  // Each anchor beyond the last pole of its wire, farther than the window's minimum from it.
  const int anchorA = l.Pole(182, 2.0), anchorB = l.Pole(68, -2.2);
  // Track at y = 4.5: a plain line at the same places.
  const int c0 = l.Pole(0, 4.7), c50 = l.Pole(50, 4.3), c100 = l.Pole(100, 4.7);
  const int c150 = l.Pole(150, 4.3), c200 = l.Pole(200, 4.7);
  TrackRuleResult result;
  const Spans spans = l.Wire(&result);
  EXPECT_EQ(spans,
            Join({Chain({a0, a50, a100, a150, anchorA}), Chain({anchorB, b100, b150, b200, b250}),
                  Chain({c0, c50, c100, c150, c200})}));
  EXPECT_EQ(result.stats.sidePoles, 2);
  EXPECT_EQ(result.roles[anchorA - 1].role, PoleRole::Anchor);
  EXPECT_EQ(result.roles[a150 - 1].role, PoleRole::Overlap);
  EXPECT_EQ(result.roles[a150 - 1].spans, 2);
}

TEST(TrackRule, ATurnoutJoinsThePoleBeforeItToBothTracks) {
  Layout l;
  l.Track(-10, 0, 100, 0);
  l.Track(100, 0, 134, 0, "switch", 133.8, 3);
  l.Track(134, 0, 300, 0);
  const double slope = 3 / 33.8;
  l.Track(133.8, 3, 300, 3 + slope * (300 - 133.8));
  const int m0 = l.Pole(0, 0), m50 = l.Pole(50, 0), m100 = l.Pole(98, 0);
  const int m150 = l.Pole(150, 0.2), m200 = l.Pole(200, -0.2);
  const double h = std::atan(slope) * 180 / kMathPi;
  const int d1 = l.Pole(150, 3 + slope * 16.2, h), d2 = l.Pole(200, 3 + slope * 66.2, h);
  TrackRuleResult result;
  EXPECT_EQ(l.Wire(&result), Join({Chain({m0, m50, m100, m150, m200}), Chain({m100, d1, d2})}));
  EXPECT_EQ(result.roles[m100 - 1].role, PoleRole::Branch);
  EXPECT_EQ(result.roles[m100 - 1].spans, 3);
}

TEST(TrackRule, ACrossoverMakesNoSpanAcrossItsTracks) {
  Layout l;
  l.Track(-10, 0, 100, 0);
  l.Track(100, 0, 134, 0, "switch", 133.8, 1.5);
  l.Track(134, 0, 300, 0);
  l.Track(133.8, 1.5, 166.2, 3.0);
  l.Track(-10, 4.5, 166, 4.5);
  l.Track(200, 4.5, 166, 4.5, "switch", 166.2, 3.0);
  l.Track(200, 4.5, 300, 4.5);
  Spans expected;
  for (double y : {0.0, 4.5}) {
    std::vector<int> row;
    for (double x : {0.0, 50.0, 98.0, 150.0, 202.0, 250.0}) row.push_back(l.Pole(x, y + 0.2));
    for (std::size_t k = 0; k + 1 < row.size(); ++k) expected.emplace_back(row[k], row[k + 1]);
  }
  EXPECT_EQ(l.Wire(), Sorted(expected));
}

TEST(TrackRule, APortalsLegsGetNoSpan) {
  Layout l;
  const double ys[] = {0, 4.75, 9.5};
  for (double y : ys) l.Track(-10, y, 300, y);
  Spans expected;
  int legs[2];
  for (double y : ys) {
    std::vector<int> row;
    for (double x : {0.0, 50.0, 100.0, 150.0, 200.0}) {
      if (x == 100 && y == 0) legs[0] = l.Pole(100, -3.5);  // a leg, level with the hangers
      row.push_back(l.Pole(x, y + (x == 100 ? 0 : 0.25)));
    }
    for (std::size_t k = 0; k + 1 < row.size(); ++k) expected.emplace_back(row[k], row[k + 1]);
  }
  legs[1] = l.Pole(100.5, 14.5);  // beyond 4.5 m of the last track
  TrackRuleResult result;
  EXPECT_EQ(l.Wire(&result), Sorted(expected));
  EXPECT_EQ(result.stats.legs, 2);
  for (int leg : legs) EXPECT_EQ(result.roles[leg - 1].role, PoleRole::Leg);
  EXPECT_EQ(result.roles[legs[0] - 1].spans, 0);
}

// A stretch missing from the file between two track ends that face each other is bridged, and
// its poles are wired as if it were there; poles beyond the last track end go by their axis.
TEST(TrackRule, PolesWhoseTrackIsMissingAreWiredAcrossTheGapAndBeyondTheEnd) {
  Layout l;
  l.Track(-10, 0, 110, 0);
  l.Track(260, 0, 410, 0);
  l.Track(-10, 20, 110, 20);  // a track that ends; its poles go on beyond it
  std::vector<int> row, beyond;
  for (int k = 0; k <= 8; ++k) row.push_back(l.Pole(50 * k, k % 2 ? 0.2 : -0.2));
  for (int k = 0; k <= 5; ++k)
    beyond.push_back(l.Pole(50 * k + 3 * (k % 2), 20.1, k % 2 ? 0.5 : 0));
  TrackRuleResult result;
  Spans expected;
  for (const auto* r : {&row, &beyond})
    for (std::size_t k = 0; k + 1 < r->size(); ++k) expected.emplace_back((*r)[k], (*r)[k + 1]);
  EXPECT_EQ(l.Wire(&result), Sorted(expected));
  EXPECT_EQ(result.stats.trackless, 3);
  EXPECT_EQ(result.roles[row[4] - 1].role, PoleRole::Line);
  EXPECT_EQ(result.roles[beyond[4] - 1].role, PoleRole::Trackless);
}

// A pole whose position is its mast's foot hangs its wires 2.5 m along its own -x: turned by
// the Z angle 180 - rotation, that is +x at rotation 0 and 1.77 m each way at 45.
TEST(TrackRule, WirePointsTurnWithThePoleAsTheSpanDrawingTurnsThem) {
  Settings s;
  for (std::string line :
       {"stopa.inc 1 2 3 4", "-2.5 0 5.5", "-2.5 0.4 7", "0.3 0 7.5 P", "bramka.inc 1 2 3 4",
        "-5 0 6", "-4.8 0 7", "0 0 6", "5 0 6", "goly.inc 1 2 3 4"}) {
    NormaliseLine(line);
    s.Poles.HandleLine(line);
  }
  s.Poles.FinishRead();
  struct Case {
    double rotZ;
    int type;
    std::vector<double> points;
  };
  const double d = 2.5 * std::sqrt(0.5);
  for (const Case& c :
       std::vector<Case>{{0, 1, {12.5, 19.8}},
                         {45, 1, {10 + d - 0.2 * std::sqrt(0.5), 20 - d - 0.2 * std::sqrt(0.5)}},
                         {90, 1, {9.8, 17.5}},
                         {0, 2, {14.9, 20, 10, 20, 5, 20}},
                         {0, 3, {10, 20}}}) {
    SCOPED_TRACE(c.rotZ);
    Pole p;
    p.x = 10, p.y = 20, p.rotZ = c.rotZ, p.type = c.type;
    std::vector<double> points;
    WirePoints(p, s.Poles, points);
    ASSERT_EQ(points.size(), c.points.size());
    for (std::size_t k = 0; k < points.size(); ++k) EXPECT_NEAR(points[k], c.points[k], 1e-9);
  }
}

// The same mast-foot poles wired along a track: at rotation 0 beside a track along y, and
// inside an origin block turned by a rotate of 45 degrees beside a track at 45 degrees.
TEST(TrackRule, TurnedAndMovedMastFootPolesFindTheirTrack) {
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned);
    Layout l;
    const double c = std::sqrt(0.5);
    if (turned) {
      l.Track(100, 50, 100 + 300 * c, 50 + 300 * c);
      l.Text() += "origin 100 0 50 rotate 0 45 0\n";
    } else {
      l.Track(0, -10, 0, 300);
    }
    std::vector<int> row;
    for (int k = 0; k < 5; ++k) {
      l.Text() += "include stopa.inc -2.5 0 " + NumberText(10 + 50.0 * k) + " 0 end\n";
      row.push_back(k + 1);
    }
    if (turned) l.Text() += "endorigin rotate 0 0 0\n";
    TrackRuleResult result;
    EXPECT_EQ(l.Wire(&result), Chain({1, 2, 3, 4, 5}));
    EXPECT_EQ(result.stats.wirePoles, 5);
  }
}

}  // namespace
}  // namespace trelin
