/*
 * Checks the geometry of wires between two poles and the text written for them. Draw runs one
 * SpanDrawer over a pole pair into a temporary module, reads it back as lines, and returns these
 * with the pole marks and status messages; Segments then keeps the coordinate lines. MakeSettings
 * starts from values that give straight, unsplit wires without simulated turns, and a test changes
 * the fields it is about before it calls Draw. Rotation helpers, segment intersection and angle
 * normalisation are checked directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/rotation.h"
#include "base/text.h"
#include "engine/wires/span.h"
#include "engine/wiring_run.h"
#include "support/test_support.h"

namespace trelin {
namespace {

TEST(Rotation, ProgramOrderAndResidues) {
  AttachPoint p{0, 1, 2, 3};
  RotPointsX(p, 0);
  RotPointsY(p, 0);
  RotPointsZ(p, 0);
  EXPECT_EQ(p, (AttachPoint{0, 1, 2, 3}));

  p = {0, 1, 0, 0};
  RotPointsZ(p, DegToRad(90));
  // The tiny rest comes from DegToRad's own value of pi: with the double nearest to pi, the cosine
  // would be about 6.1e-17, which misses 1.6e-15 by more than 1e-15. A more exact constant in
  // DegToRad would fail here.
  EXPECT_NEAR(p[1], 1.6e-15, 1e-15);
  EXPECT_GT(p[1], 0);
  EXPECT_EQ(p[2], 1);
  p = {0, 0, 1, 0};
  RotPointsZ(p, DegToRad(90));
  EXPECT_EQ(p[1], -1);
  EXPECT_NEAR(p[2], 1.6e-15, 1e-15);

  // Each rotation keeps the coordinate along its own axis.
  p = {0, 1.5, -2.5, 3.5};
  RotPointsX(p, 0.7);
  EXPECT_EQ(p[1], 1.5);
  RotPointsY(p, 0.7);
  // The X rotation set y to about -4.167, and the later Y rotation must leave it as it was.
  EXPECT_EQ(p[2], std::cos(0.7) * -2.5 - std::sin(0.7) * 3.5);
}

// The comparison is exact, so TurnOffset must round as the three calls do, in the order Y, X, Z.
// Regrouping its sums could change a last bit and fail here.
TEST(Rotation, TurnOffsetEqualsTheThreeRotations) {
  for (double rz : {0.0, 90.0, 181.0, 359.0})
    for (double rx : {0.0, -12.5}) {
      AttachPoint a{0, -0.8, 0.3, 4.94}, b = a;
      RotPointsY(a, DegToRad(7));
      RotPointsX(a, DegToRad(rx));
      RotPointsZ(a, DegToRad(180 - rz));
      TurnOffset(b, PoleTurn::FromDegrees(7, rx, 180 - rz));
      EXPECT_EQ(a, b);
    }
}

// A configuration with the two pole types of the tests: type 1 with `wires1` wire lines,
// type 2 with `wires2`.
Settings MakeSettings(const std::vector<std::string>& type1, const std::vector<std::string>& type2,
                      const std::string& turn2 = "") {
  Settings s;
  // No difference between rotations in these tests reaches 10000, so the simulated turn stays off
  // until a test narrows the interval.
  s.TurnIntervalFrom = s.TurnIntervalTo = 10000;
  s.CrossingHeightFrom = 0;
  s.CrossingHeightTo = 0.2;
  // One step draws a wire as a single straight segment, and 1000 lines leave room to keep a span
  // in one declaration.
  s.StepsPerWire = 1;
  s.MaxLinesPerDeclaration = 1000;
  s.NodeRange = "300";
  s.ColourRed = s.ColourGreen = s.ColourBlue = "0";
  s.LineThickness = "2";
  s.Poles.Clear();
  s.Poles.HandleLine("a.inc 2 3 4 5 6 7");
  for (const auto& w : type1) s.Poles.HandleLine(w);
  s.Poles.HandleLine("b.inc 2 3 4 5 6 7");
  for (const auto& w : type2) s.Poles.HandleLine(w);
  // The turn line belongs to the type opened last, so it goes in after b.inc.
  if (!turn2.empty()) s.Poles.HandleLine(turn2);
  s.Poles.FinishRead();
  return s;
}

// Keeps the pole numbers in the order the drawer reports them, so tests can check order and
// repeats too.
struct Marks : PoleMarks {
  std::vector<std::int64_t> turned, crossed;
  void MarkTurned(std::int64_t n) override { turned.push_back(n); }
  void MarkCrossed(std::int64_t n) override { crossed.push_back(n); }
};

struct SpanResult {
  std::vector<std::string> lines;  // the module's lines, without CR LF
  Marks marks;
  std::vector<std::string> statuses;
};

// Draws one span and returns what came of it. The writer is closed before the file is read, since
// buffered text could otherwise be absent. A RunFailure from DrawSpan passes through to the
// caller, which the failure tests rely on.
SpanResult Draw(const Settings& s, const SpanPole& a, const SpanPole& b, std::uint64_t seed = 1) {
  test::TempFolder tmp;
  SpanResult result;
  {
    platform::TextWriter out;
    out.Open(tmp / "trelin.scm", platform::TextWriter::Mode::Truncate);
    SagRandom random(seed);
    test::RecordingFeedback feedback;
    // 9 is the total shown after the slash in the status text, as in 11/9.
    SpanDrawer drawer(s, out, random, 9, result.marks, feedback);
    drawer.DrawSpan(a, b);
    out.Close();
    result.statuses = feedback.statuses;
  }
  std::string text = test::ReadFile(tmp / "trelin.scm");
  EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : "", "\r\n");
  // A blank line of the module still holds its CR here, so an empty piece can only come after the
  // final LF.
  for (std::string_view line : SplitAt(text, '\n')) {
    if (line.empty()) break;  // after the last CR LF
    EXPECT_EQ(line.back(), '\r');
    result.lines.emplace_back(line.substr(0, line.size() - 1));
  }
  return result;
}

SpanPole Pole(std::int64_t n, double x, double y, double z, double rotZ, int type = 1) {
  SpanPole p;
  p.number = n;
  p.x = x;
  p.y = y;
  p.z = z;
  p.rotZ = rotZ;
  p.type = type;
  return p;
}

// rfind with position 0 tests for a prefix. What remains are lines of six numbers, the start point
// before the end point.
std::vector<std::string> Segments(const SpanResult& r) {
  std::vector<std::string> out;
  for (const auto& l : r.lines)
    if (!l.empty() && l.rfind("//", 0) != 0 && l.rfind("node", 0) != 0 && l != "endline")
      out.push_back(l);
  return out;
}

// Pole numbers are written one higher than given, 11 and 12 as 12-13, and height comes second in
// each point: B's 10.5 + 4.94 = 15.44 stands between x 150 and y 199.2.
TEST(Span, StraightWireAndDeclarationFormat) {
  Settings s = MakeSettings({"-0.8 0 4.94"}, {"-0.8 0 4.94"});
  SpanResult r = Draw(s, Pole(11, 100, 200, 10, 90), Pole(12, 150, 200, 10.5, 90));
  // Z rotation 90: the offset (-0.8, 0, 4.94) turns into (0, -0.8, 4.94).
  EXPECT_EQ(r.lines, (std::vector<std::string>{"// 12-13 13-12", "node 300 0 none lines 0 0 0 2 ",
                                               "100 14.94 199.2 150 15.44 199.2", "endline", ""}));
  EXPECT_EQ(r.statuses, (std::vector<std::string>{"Rysuje trelin dla słupa: 11/9"}));
}

TEST(Span, AllRotationsZeroTurnTheOffsetHalfRound) {
  Settings s = MakeSettings({"-0.8 0 4.94"}, {"-0.8 0 4.94"});
  SpanResult r = Draw(s, Pole(1, 100, 200, 10, 0), Pole(2, 100, 250, 10, 0));
  EXPECT_EQ(Segments(r), (std::vector<std::string>{"100.8 14.94 200 100.8 14.94 250"}));
}

TEST(Span, SagProfileOfEightSteps) {
  Settings s = MakeSettings({"0 0 0"}, {"0 0 0"});
  s.StepsPerWire = 8;
  s.WireSag = 1;
  s.SagVariation = 0;
  SpanResult r = Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, 80, 0, 0, 0));
  std::vector<std::string> segs = Segments(r);
  ASSERT_EQ(segs.size(), 8u);
  // With sag 1 the depth after step n of 8 is the sine of n * 22.5 degrees: step 1 gives .383,
  // step 4 gives 1. Numbers are written without the zero before the point.
  const char* depth[] = {"-.383", "-.707", "-.924", "-1", "-.924", "-.707", "-.383"};
  // Each segment ends where the next starts; the last ends exactly on pole B.
  for (int k = 0; k < 8; ++k) {
    auto words = SplitAt(segs[k], ' ');
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[3], NumberText(10.0 * (k + 1))) << k;
    // depth has seven entries, for the inner joints; the eighth end is the pole itself, at height
    // 0.
    if (k < 7) {
      EXPECT_EQ(words[4], depth[k]) << k;
      EXPECT_EQ(SplitAt(segs[k + 1], ' ')[1], depth[k]);
    } else {
      EXPECT_EQ(words[4], "0");
    }
  }
}

// Wires pair by their place in the two lists, and the extra ones of the larger type are left out
// whichever pole has it. The first pair runs from height 5 to 6 at x = -1, the offset 1 after its
// half turn.
TEST(Span, WiresPairUpToTheSmallerType) {
  Settings s =
      MakeSettings({"1 0 5", "2 0 5", "3 0 5"}, {"1 0 6", "2 0 6", "3 0 6", "4 0 6", "5 0 6"});
  SpanResult r = Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, 0, 60, 0, 0, 2));
  EXPECT_EQ(Segments(r),
            (std::vector<std::string>{"-1 5 0 -1 6 60", "-2 5 0 -2 6 60", "-3 5 0 -3 6 60"}));
  r = Draw(s, Pole(1, 0, 0, 0, 0, 2), Pole(2, 0, 60, 0, 0, 1));
  EXPECT_EQ(Segments(r).size(), 3u);
}

TEST(Span, SimulatedTurnMirrorsTheConfiguredAxis) {
  Settings s = MakeSettings({"0.5 1 5"}, {"0.5 1 5"}, "Obrot=Y");
  s.TurnIntervalFrom = 170;
  s.TurnIntervalTo = 190;
  // The rotations differ by 270 - 90 = 180, inside 170 to 190, so pole 2 is turned and marked, and
  // its type names Y as the axis.
  SpanResult r = Draw(s, Pole(1, 0, 0, 0, 90), Pole(2, 60, 0, 0, 270, 2));
  EXPECT_EQ(r.marks.turned, (std::vector<std::int64_t>{2}));
  // B's rotation becomes 90 and its y offset changes sign: (0.5, -1) turns into (1, 0.5).
  EXPECT_EQ(Segments(r), (std::vector<std::string>{"-1 5 .5 61 5 .5"}));
  // Without the turn B keeps 270 and turns its offset by 180 - 270 = -90 degrees: (0.5, 1) becomes
  // (1, -0.5), and the wire ends on the other side.
  s.TurnIntervalFrom = s.TurnIntervalTo = 10000;
  r = Draw(s, Pole(1, 0, 0, 0, 90), Pole(2, 60, 0, 0, 270, 2));
  EXPECT_TRUE(r.marks.turned.empty());
  EXPECT_EQ(Segments(r), (std::vector<std::string>{"-1 5 .5 61 5 -.5"}));
}

TEST(Span, StraightMarkOrFewStepsGiveOneSegment) {
  Settings s = MakeSettings({"0 0 5", "1 0 5 P"}, {"0 0 5", "1 0 5"});
  s.StepsPerWire = 8;
  s.WireSag = 1;
  // The P on one end is enough: that wire gives 1 segment and the other 8, so 9. With two steps
  // per wire both are drawn straight, giving 2.
  EXPECT_EQ(Segments(Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, 0, 60, 0, 0, 2))).size(), 9u);
  s.StepsPerWire = 2;
  EXPECT_EQ(Segments(Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, 0, 60, 0, 0, 2))).size(), 2u);
}

// Splitting counts segment lines, not wires: 3 wires of 8 steps give 24 lines, cut at 10 into 10,
// 10 and 4, so the second wire is cut after its second segment. With 2.5, which no whole count
// equals, the 24 stay together. A count that just fills the maximum leaves no empty declaration
// behind.
TEST(Span, DeclarationsSplitAtTheMaximum) {
  Settings s = MakeSettings({"0 0 5", "1 0 5", "2 0 5"}, {"0 0 5", "1 0 5", "2 0 5"});
  struct Case {
    double steps, max;
    std::vector<int> sizes;  // segment lines per declaration
  } cases[] = {{1, 1, {1, 1, 1}}, {8, 10, {10, 10, 4}}, {8, 2.5, {24}}, {1, 3, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    s.StepsPerWire = c.steps;
    s.WireSag = 0.5;
    s.MaxLinesPerDeclaration = c.max;
    SpanResult r = Draw(s, Pole(4, 0, 0, 0, 0), Pole(6, 0, 60, 0, 0, 2));
    std::vector<int> sizes;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
      // Each declaration repeats the comment with the pole numbers, 4 and 6 written as 5 and 7, so
      // this line marks where one starts.
      if (r.lines[i] != "// 5-7 7-5") continue;
      ASSERT_EQ(r.lines[i + 1], "node 300 0 none lines 0 0 0 2 ");
      int n = 0;
      std::size_t k = i + 2;
      while (r.lines[k] != "endline") ++k, ++n;
      EXPECT_EQ(r.lines[k + 1], "");
      sizes.push_back(n);
    }
    EXPECT_EQ(sizes, c.sizes);
  }
}

TEST(Span, SagIsRandomButEndsAreNot) {
  Settings s = MakeSettings({"0 0 5"}, {"0 0 5"});
  s.StepsPerWire = 8;
  s.WireSag = 1;
  s.SagVariation = 0.5;
  std::set<std::string> middles;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    auto segs = Segments(Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, 0, 60, 0, 0), seed));
    ASSERT_EQ(segs.size(), 8u);
    EXPECT_EQ(segs.front().substr(0, 6), "0 5 0 ");
    EXPECT_EQ(segs.back().substr(segs.back().size() - 7), " 0 5 60");
    // The fourth of eight segments ends at the middle of the wire, and word 4 is the height there.
    middles.insert(std::string(SplitAt(segs[3], ' ')[4]));
  }
  EXPECT_GT(middles.size(), 5u);
}

TEST(Span, RunFailures) {
  Settings s = MakeSettings({"0 0 5"}, {"0 0 5"});
  s.StepsPerWire = 8;
  // A sagging wire whose two ends coincide.
  EXPECT_THROW(Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, 0, 0, 0, 0)), RunFailure);
  // Coordinates that are not finite are never written.
  s.StepsPerWire = 1;
  EXPECT_THROW(
      Draw(s, Pole(1, 0, 0, 0, 0), Pole(2, std::numeric_limits<double>::infinity(), 0, 0, 0)),
      RunFailure);
  // More than 500 wires.
  std::vector<std::string> many(501, "0 0 5");
  Settings big = MakeSettings(many, many);
  EXPECT_THROW(Draw(big, Pole(1, 0, 0, 0, 0), Pole(2, 0, 60, 0, 0, 2)), RunFailure);
  // 500 wires still run, so together with the 501 above this pins the limit from both sides.
  std::vector<std::string> five(500, "0 0 5");
  Settings ok = MakeSettings(five, five);
  EXPECT_EQ(Segments(Draw(ok, Pole(1, 0, 0, 0, 0), Pole(2, 0, 60, 0, 0, 2))).size(), 500u);
}

// The arguments are the two ends of one segment, then of the other; t and u tell how far along
// each the lines meet, with 0 and 1 included. In the case beyond the first segment t is 2 and u is
// 0, so there is no crossing.
TEST(SegmentsIntersect, Table) {
  struct Case {
    double v[8];
    bool expected;
  } cases[] = {
      {{0, 0, 2, 2, 0, 2, 2, 0}, true},   // t = u = 0.5
      {{0, 0, 1, 0, 0, 1, 1, 1}, false},  // parallel: den 0
      {{0, 0, 1, 1, 1, 1, 2, 0}, true},   // touch at an end: t = 1, u = 0
      {{0, 0, 2, 0, 1, 0, 3, 0}, false},  // collinear overlap
      {{0, 0, 0, 0, 0, 0, 1, 1}, false},  // zero length
      {{0, 0, 1, 1, 2, 2, 3, 0}, false},  // would cross beyond the first segment
      {{0, 0, 2, 0, 1, -1, 1, 0}, true},  // an end on the other segment
  };
  for (const Case& c : cases) {
    const double* v = c.v;
    EXPECT_EQ(SegmentsIntersect(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]), c.expected)
        << v[0] << "," << v[1] << " " << v[2] << "," << v[3] << " / " << v[4] << "," << v[5];
  }
}

// A crossing needs two wires that meet in plan and whose heights differ by an amount inside the
// interval. In "A ends suffice" the heights differ by 0.1 on A but by 5 on B, and this still
// counts. Two wires from one attachment touch at t = u = 0 and count as well.
TEST(Span, CrossingDetection) {
  struct Case {
    const char* name;
    std::vector<std::string> a, b;
    double to;
    bool crossed;
  } cases[] = {
      {"single wire", {"-1 0 5"}, {"1 0 5"}, 0.2, false},
      {"wires swap sides", {"-1 0 5", "1 0 5"}, {"1 0 5", "-1 0 5"}, 0.2, true},
      {"heights differ by 1", {"-1 0 5", "1 0 6"}, {"1 0 5", "-1 0 6"}, 0.2, false},
      {"heights differ by 1, wide interval", {"-1 0 5", "1 0 6"}, {"1 0 5", "-1 0 6"}, 1.5, true},
      {"A ends suffice", {"-1 0 5", "1 0 5.1"}, {"1 0 5", "-1 0 10"}, 0.2, true},
      {"parallel wires", {"-1 0 5", "1 0 5"}, {"-1 0 5", "1 0 5"}, 0.2, false},
      {"same attachment on A", {"0 0 5", "0 0 5"}, {"-1 0 5", "1 0 5"}, 0.2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = MakeSettings(c.a, c.b);
    s.CrossingHeightTo = c.to;
    SpanResult r = Draw(s, Pole(3, 0, 0, 0, 0), Pole(5, 0, 60, 0, 0, 2));
    // Both poles of the span are marked, A before B.
    const std::vector<std::int64_t> expected =
        c.crossed ? std::vector<std::int64_t>{3, 5} : std::vector<std::int64_t>{};
    EXPECT_EQ(r.marks.crossed, expected);
  }
}

// Rounds to a whole degree first, halves to the even neighbour (90.5 to 90, 91.5 to 92), then
// wraps into 0 to 359. The largest signed 32-bit value gives 2147483647 - 2147483520 = 127.
TEST(Span, NormaliseRotationZ) {
  struct Case {
    double in, out;
  } cases[] = {{-90, 270}, {450, 90}, {359.6, 0}, {90.5, 90},
               {91.5, 92}, {370, 10}, {-360, 0},  {2147483647, 2147483647.0 - 360 * 5965232}};
  for (const Case& c : cases) EXPECT_EQ(NormaliseRotationZ(c.in), c.out) << c.in;
  // One above the signed 32-bit range gives no value, and neither do infinity and NaN, so callers
  // must handle an empty result.
  EXPECT_EQ(NormaliseRotationZ(2147483648.0), std::nullopt);
  EXPECT_EQ(NormaliseRotationZ(-std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(NormaliseRotationZ(std::nan("")), std::nullopt);
}

}  // namespace
}  // namespace trelin
