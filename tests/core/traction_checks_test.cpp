// The traction checks on the structures of real lines: an overlap, where one wire hands over
// to the next, and a turnout throat, where a branch wire starts over the main track; as given,
// mirrored, turned and on double track, and with the faults a train would meet.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/traction/rail_heights.h"
#include "engine/traction/traction_checks.h"
#include "settings/pole_types.h"

namespace trelin {
namespace {

// A pole of a layout: s along the track, d beside it (metres), the height of its entry above
// the rails (the entry stands at the wire's point) and its turn against the track.
struct LayoutPole {
  double s, d, h, turn;
  bool anchor = false;
};

struct Layout {
  std::vector<LayoutPole> poles;             // record n at n - 1
  std::vector<std::pair<int, int>> spans;    // records
  std::vector<std::array<double, 4>> rails;  // straight rails s0 d0 s1 d1, at height 0
};

// Every type has the same rows, so that a pole's wire point is its entry: the contact wire
// 0.3 m along its own x axis.
PoleTypeTable OneType() {
  PoleTypeTable types;
  for (const char* line : {"poles/a.inc 1 2 3 4", "-0.3 0 0", "0.3 0 0.6"}) types.HandleLine(line);
  types.FinishRead();
  return types;
}

// The layout moved to `origin`, turned by `degrees` and mirrored across its track (`mirror`
// -1), read from the other end (`reverse`), a second copy `beside` metres off on a track of its
// own (0: none), and bent round a curve of `radius` metres (0: straight).
struct Placing {
  double degrees = 0;
  int mirror = 1;
  bool reverse = false;
  double beside = 0;
  double radius = 0;
};

TractionReport Check(const Layout& layout, const Placing& at, bool roles = true,
                     const std::vector<std::string>& sources = {"trelin"}) {
  constexpr double kPi = 3.14159265358979;
  const double a = at.degrees * kPi / 180;
  const double c = std::cos(a), sn = std::sin(a);
  auto plan = [&](double s, double d, double& x, double& y) {
    if (at.reverse) s = -s;
    d *= at.mirror;
    if (at.radius > 0) {
      const double r = at.radius - d, angle = s / at.radius;
      s = r * std::sin(angle);
      d = at.radius - r * std::cos(angle);
    }
    x = s * c - d * sn + 1000;
    y = s * sn + d * c + 2000;
  };
  // The Z rotation that puts the contact wire of the pole at (s, d) where the layout's turn
  // puts it, placed.
  auto rotation = [&](double s, double d, double layoutTurn) {
    const double t = (180 - layoutTurn) * kPi / 180, e = 1e-3;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    plan(s, d, x0, y0);
    plan(s - e * std::cos(t), d - e * std::sin(t), x1, y1);
    const double r = 180 - std::atan2(y0 - y1, x0 - x1) * 180 / kPi;
    return std::fmod(std::fmod(std::round(r), 360) + 360, 360);
  };
  const PoleTypeTable types = OneType();
  const ContactRows rows(types);
  TractionInput input;
  input.powerNames = {"trelin"};
  input.sources = sources;
  TrackNetwork net;
  const int copies = at.beside > 0 ? 2 : 1;
  std::uint32_t track = 0;
  for (int copy = 0; copy < copies; ++copy) {
    const double off = copy * at.beside;
    const auto base = static_cast<std::int64_t>(copy * layout.poles.size());
    std::vector<SpanPole> poles;
    for (std::size_t i = 0; i < layout.poles.size(); ++i) {
      const LayoutPole& p = layout.poles[i];
      SpanPole pole;
      pole.number = base + static_cast<std::int64_t>(i) + 1;
      plan(p.s, p.d + off, pole.x, pole.y);
      pole.z = 100 + p.h;
      pole.rotZ = rotation(p.s, p.d + off, p.turn);
      pole.type = 1;
      poles.push_back(pole);
      if (roles) input.roles.push_back(p.anchor ? PoleRole::Anchor : PoleRole::Line);
    }
    for (const auto& [i, j] : layout.spans) {
      std::vector<TractionWire> wires;
      SpanTractionWires(rows, poles[static_cast<std::size_t>(i - 1)],
                        poles[static_cast<std::size_t>(j - 1)], wires);
      for (const TractionWire& w : wires)
        input.spans.push_back({base + i, base + j, {w.contact[0], w.contact[1]}, 0});
    }
    // In pieces of 10 m at most, joined end to end as a scenery's tracks are.
    for (const auto& r : layout.rails) {
      const int pieces = at.radius > 0 ? static_cast<int>(std::ceil((r[2] - r[0]) / 10)) : 1;
      for (int k = 0; k < pieces; ++k) {
        const double u0 = double(k) / pieces, u1 = double(k + 1) / pieces;
        BezierPath path{};
        plan(r[0] + u0 * (r[2] - r[0]), r[1] + u0 * (r[3] - r[1]) + off, path.p1[0], path.p1[2]);
        plan(r[0] + u1 * (r[2] - r[0]), r[1] + u1 * (r[3] - r[1]) + off, path.p2[0], path.p2[2]);
        path.p1[1] = path.p2[1] = 100;
        net.AddPath(path, track++, TrackKind::Normal);
      }
    }
  }
  net.Finish(45);
  const RailHeights rails(net, 0);
  input.rails = &rails;
  return CheckTraction(input, 0);
}

// The overlap as real lines build it: A and C carry wire 1, which ends at anchor a1; wire 2
// starts at anchor a2 and runs over B and D; each wire skips the other's poles.
Layout Overlap() {
  Layout l;
  l.poles = {
      {-45, 0, 5.6, 0},             // 1 the pole of wire 1 before A
      {0, 0, 5.6, 0},               // 2 A
      {4.9, 1.9, 6.2, 90, true},    // 3 a2, the start of wire 2
      {24.8, 0.05, 5.6, 180},       // 4 B
      {44.8, -0.05, 5.6, 0},        // 5 C
      {64.7, 1.9, 6.2, 270, true},  // 6 a1, the end of wire 1
      {69.6, 0, 5.6, 180},          // 7 D
      {114.6, 0, 5.6, 180},         // 8 the pole of wire 2 after D
  };
  l.spans = {{1, 2}, {2, 5}, {5, 6}, {3, 4}, {4, 7}, {7, 8}};
  l.rails = {{-80, 0, 150, 0}};
  return l;
}

// A turnout throat: the main wire P-R passes over Q, where the branch wire from its anchor
// begins its run to the parallel track.
Layout Throat() {
  Layout l;
  l.poles = {
      {-70, 0, 5.6, 0},             // 1
      {0, 0, 5.6, 0},               // 2 P
      {70, 0, 5.6, 0},              // 3 R
      {140, 0, 5.6, 0},             // 4
      {36, 0.05, 5.6, 15},          // 5 Q, turned towards the branch
      {96, 4.9, 5.6, 0},            // 6 the branch's next pole, on the parallel track
      {-3.8, 4.1, 6.2, 180, true},  // 7 the branch wire's anchor
  };
  l.spans = {{1, 2}, {2, 3}, {3, 4}, {7, 5}, {5, 6}};
  l.rails = {{-80, 0, 150, 0}, {26, 0, 60, 1.9}, {60, 1.9, 80, 4.7}, {80, 4.7, 150, 4.7}};
  return l;
}

struct Variant {
  const char* name;
  Layout layout;
  Placing at;
  std::int64_t chains, steps;
  std::vector<std::int64_t> problems;
};

Layout With(Layout l, int pole, double h, double d = 1e9) {
  l.poles[static_cast<std::size_t>(pole - 1)].h = h;
  if (d != 1e9) l.poles[static_cast<std::size_t>(pole - 1)].d = d;
  return l;
}

TEST(TractionChecks, OverlapsAndThroatsAsRealLinesBuildThem) {
  const Variant variants[] = {
      {"overlap", Overlap(), {}, 2, 0, {}},
      {"overlap, C 0.2 m higher", With(Overlap(), 5, 5.8), {}, 2, 0, {}},
      {"overlap, B 0.2 m higher", With(Overlap(), 4, 5.8), {}, 2, 0, {}},
      {"overlap mirrored, read from its other end", Overlap(), {0, -1, true}, 2, 0, {}},
      {"overlap turned by 37 degrees", Overlap(), {37}, 2, 0, {}},
      {"two overlaps side by side on double track", Overlap(), {37, 1, false, 5}, 4, 0, {}},
      // Wire 2 descends from its anchor through wire 1's height before B: the pantograph
      // passes there, and follows it down to B.
      {"overlap, B 0.3 m lower", With(Overlap(), 4, 5.3), {}, 2, 0, {}},
      {"overlap, C 0.2 m higher, B 0.05 m lower",
       With(With(Overlap(), 5, 5.8), 4, 5.55),
       {},
       2,
       0,
       {}},
      // Wire 1's chord A-C lies 0.4 m inside the curve at B: the reach is the track's.
      {"overlap on a curve of 600 m, C 0.2 m higher, B 0.05 m lower",
       With(With(Overlap(), 5, 5.8), 4, 5.55),
       {37, -1, false, 0, 600},
       2,
       0,
       {}},
      {"overlaps side by side on a curve of 600 m, C 0.2 m higher",
       With(Overlap(), 5, 5.8),
       {37, 1, true, 5, 600},
       4,
       0,
       {}},
      // Wire 2 comes into the reach of a pantograph on wire 1 0.23 m below it.
      {"overlap, B 0.5 m lower", With(Overlap(), 4, 5.1), {}, 2, 1, {4}},
      {"overlap, B 0.5 m lower, mirrored", With(Overlap(), 4, 5.1), {-37, -1, true}, 2, 1, {4}},
      {"overlap, B 0.5 m lower, on a curve",
       With(Overlap(), 4, 5.1),
       {0, 1, false, 0, 600},
       2,
       1,
       {4}},
      {"throat", Throat(), {}, 2, 0, {}},
      {"throat mirrored, turned", Throat(), {-37, -1, true}, 2, 0, {}},
      // The branch wire comes into the reach of a train on the main track 0.2 m below the main
      // wire that passes over Q.
      {"throat, Q 0.3 m lower", With(Throat(), 5, 5.3), {}, 2, 1, {5}},
      // A wire pole 0.9 m beside its track; one whose wire hangs 4.8 m above the rails.
      {"throat, a branch pole beside its track", With(Throat(), 6, 5.6, 5.6), {}, 2, 0, {6}},
      {"throat, R too low", With(Throat(), 3, 4.8), {37}, 2, 0, {3}},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const TractionReport r = Check(v.layout, v.at);
    EXPECT_EQ(r.chains, v.chains);
    EXPECT_EQ(r.steps, v.steps);
    EXPECT_EQ(r.unpowered, 0);
    EXPECT_EQ(r.problemPoles, v.problems);
  }
}

// Without the tracks and the roles (a run by the other rules) the anchors' rising spans still
// make no step, and a real one is still found.
TEST(TractionChecks, WithoutTracksAndRolesStepsStillShow) {
  for (const Variant& v :
       {Variant{"overlap", Overlap(), {}, 2, 0, {}},
        Variant{"overlap, B 0.3 m lower", With(Overlap(), 4, 5.3), {}, 2, 0, {}},
        Variant{"overlap, B 0.5 m lower", With(Overlap(), 4, 5.1), {}, 2, 1, {4}},
        Variant{"throat", Throat(), {}, 2, 0, {}}}) {
    SCOPED_TRACE(v.name);
    const TractionReport r = Check(v.layout, v.at, false);
    EXPECT_EQ(r.steps, v.steps);
    EXPECT_EQ(r.chains, v.chains);
  }
}

TEST(TractionChecks, WiresWithoutTheirSourceAreUnpowered) {
  const TractionReport r = Check(Overlap(), {}, true, {"podstacja"});
  EXPECT_EQ(r.unpowered, 6);
  EXPECT_EQ(r.powered, std::vector<std::uint8_t>(6, 0));
  EXPECT_EQ(r.problemPoles, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The chain numbers follow the spans: wire 1's three, then wire 2's.
  EXPECT_EQ(r.chainOf, (std::vector<std::uint32_t>{0, 0, 0, 1, 1, 1}));
}

// Ends that differ by less than 2.5 cm on every axis join; more on any axis does not.
TEST(TractionChecks, EndsJoinWithinTheirTolerance) {
  for (const auto& [dz, chains] :
       std::vector<std::pair<double, std::int64_t>>{{0, 1}, {0.02, 1}, {0.03, 2}}) {
    SCOPED_TRACE(dz);
    TractionInput in;
    in.powerNames = {"none"};
    in.spans = {{1, 2, {{0, 5.6, 0}, {50, 5.6, 0}}, 0},
                {2, 3, {{50.02, 5.6 + dz, 0}, {100, 5.6, 0}}, 0}};
    const TractionReport r = CheckTraction(in, 0);
    EXPECT_EQ(r.chains, chains);
    EXPECT_EQ(r.unpowered, 0);
  }
}

}  // namespace
}  // namespace trelin
