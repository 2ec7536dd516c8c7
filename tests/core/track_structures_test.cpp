// The structures of real lines, each on a small layout as a line's author builds it, against
// the spans the author draws: anchors, overlaps, turnout throats, two entries at one point,
// portals, a stretch without track. Every layout is checked as given, mirrored, read from the
// other end and turned by 37 degrees, with a configuration in which every pole type has the
// same insulator rows.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/structure_layout.h"

namespace trelin {
namespace {

using test::Frame;
using test::kFrames;
using test::kWireHeight;
using test::Spans;
using test::SpansOf;
using test::StructureLayout;

constexpr double kAnchorHeight = kWireHeight + 0.6;

struct Structure {
  const char* name;
  // Lays the structure out and gives the spans its author draws.
  std::function<Spans(StructureLayout&)> build;
};

// Every pole should have the spans drawn at it: the map's first mode flags none of them.
void ExpectNoPoleFlagged(const Spans& spans, const TrackRuleResult& result) {
  std::map<std::int64_t, int> count;
  for (const auto& [a, b] : spans) ++count[a], ++count[b];
  for (std::size_t n = 1; n <= result.roles.size(); ++n)
    EXPECT_EQ(result.roles[n - 1].spans, count[static_cast<std::int64_t>(n)]) << "pole " << n;
}

void ExpectWired(const std::vector<Structure>& structures) {
  for (const Structure& s : structures)
    for (const Frame& f : kFrames) {
      SCOPED_TRACE(std::string(s.name) + ", " + f.name);
      StructureLayout l(f);
      const Spans expected = s.build(l);
      TrackRuleResult result;
      const Spans spans = l.Wire(&result);
      EXPECT_EQ(spans, expected);
      ExpectNoPoleFlagged(spans, result);
    }
}

// An anchor stands beside its track beyond the last pole of its wire, higher than the wire
// poles, and its one span runs back to that pole.
TEST(TrackStructures, AnAnchorJoinsTheLastPoleOfItsWire) {
  ExpectWired({
      {"20 m beyond the last pole",
       [](StructureLayout& l) {
         l.Track(-60, 300);
         const int o = l.Pole(0, 0.2), p = l.Pole(55, -0.3), q = l.Pole(110, 0.3);
         const int anchor = l.Pole(130, 1.9, kAnchorHeight, 75, "kotwa.inc");
         return SpansOf({{o, p}, {p, q}, {q, anchor}});
       }},
      {"at a throat, 35 m beyond and 3.5 m off",
       [](StructureLayout& l) {
         l.Track(-60, 300);
         const int o = l.Pole(0, 0.2), p = l.Pole(55, -0.3), q = l.Pole(110, 0.3);
         const int anchor = l.Pole(145, -3.5, kAnchorHeight, 190, "kotwa.inc");
         return SpansOf({{o, p}, {p, q}, {q, anchor}});
       }},
  });
}

// Where one tension length hands over to the next: wire 1 (A, C) ends at anchor a1 beside D,
// wire 2 (B, D) begins at anchor a2 beside A, and each wire skips the other's pole.
Spans Overlap(StructureLayout& l, double d = 0, double anchorSide = 1, double shift = 0) {
  auto at = [&](double s, double across, double z = kWireHeight, double turn = 0,
                const char* model = "wieszak.inc") {
    return l.Pole(s + shift, d + across, z, turn, model);
  };
  const int o = at(-55, 0.3), a = at(0, 0.05);
  const int a2 = at(4.9, anchorSide * 1.9, kAnchorHeight, 80, "kotwa.inc");
  const int b = at(24.8, -0.05, kWireHeight, 180), c = at(44.8, 0.08, kWireHeight + 0.2);
  const int a1 = at(64.7, anchorSide * 1.9, kAnchorHeight, 260, "kotwa.inc");
  const int dd = at(69.6, 0, kWireHeight, 180), e = at(125, -0.3, kWireHeight, 180);
  return SpansOf({{o, a}, {a, c}, {c, a1}, {a2, b}, {b, dd}, {dd, e}});
}

TEST(TrackStructures, AnOverlapInterleavesItsTwoWires) {
  ExpectWired({
      {"overlap",
       [](StructureLayout& l) {
         l.Track(-120, 250);
         return Overlap(l);
       }},
  });
}

// Two tracks 5 m apart with their overlaps side by side: no span runs across, also where the
// anchors of both stand between the tracks, and where one overlap stands a little further on.
TEST(TrackStructures, OverlapsSideBySideOnDoubleTrackAreNotJoinedAcross) {
  auto twoTracks = [](double anchorsOfSecond, double shift) {
    return [=](StructureLayout& l) {
      l.Track(-120, 250);
      l.Track(-120, 250, 5);
      Spans spans = Overlap(l);
      const Spans second = Overlap(l, 5, anchorsOfSecond, shift);
      spans.insert(spans.end(), second.begin(), second.end());
      std::sort(spans.begin(), spans.end());
      return spans;
    };
  };
  ExpectWired({{"anchors of both on the same side", twoTracks(1, 0)},
               {"anchors of both between the tracks", twoTracks(-1, 0)},
               {"the second overlap 6 m further on", twoTracks(-1, 6)}});
}

// A main track with a switch whose branch wire begins at an anchor beside the main track and
// runs over a pole inside the switch turned towards the branch; the main wire passes over it.
Spans ThroatIn(StructureLayout& l, double qTurn = 16, bool anchor = true) {
  l.Track(-120, 26);
  l.Turnout(26, 1, 1, 300);
  l.Track(60, 300);
  const int o = l.Pole(-55, 0.2), p = l.Pole(0, -0.1), r = l.Pole(70, 0.1), s = l.Pole(125, -0.2);
  const int q = l.Pole(36, 0.05, kWireHeight, qTurn);
  const int z = l.Pole(96, 4.9), z2 = l.Pole(156, 4.5);
  if (!anchor) return SpansOf({{o, p}, {p, q}, {q, r}, {r, s}, {q, z}, {z, z2}});
  const int a = l.Pole(-3.8, 4.1, kAnchorHeight, 180, "kotwa.inc");
  return SpansOf({{o, p}, {p, r}, {r, s}, {a, q}, {q, z}, {z, z2}});
}

// The other end of the parallel track: the branch wire comes back over a pole inside the
// switch 4.4 m before the main pole M there and ends at an anchor 20 m past the switch's toe.
Spans ThroatOut(StructureLayout& l, double toe = 200) {
  l.Turnout(toe, -1, 1, -60);
  l.Track(toe, toe + 150);
  const double m = toe - 6;
  const int k = l.Pole(m - 110, 0.2), ll = l.Pole(m - 55, -0.2), mm = l.Pole(m, 0.1);
  const int n = l.Pole(m + 55, -0.2);
  const int q = l.Pole(m - 4.4, -0.05, kWireHeight, -13);
  const int a = l.Pole(m - 4.4 + 30, 2.4, kAnchorHeight, 30, "kotwa.inc");
  const int z = l.Pole(m - 64.4, 4.9), z2 = l.Pole(m - 119.4, 4.5);
  return SpansOf({{k, ll}, {ll, mm}, {mm, n}, {z2, z}, {z, q}, {q, a}});
}

TEST(TrackStructures, ATurnoutThroatWiresItsBranchFromAnAnchor) {
  ExpectWired({
      {"the throat as given", [](StructureLayout& l) { return ThroatIn(l); }},
      {"its mirror at the other end",
       [](StructureLayout& l) {
         l.Track(-60, 166);
         return ThroatOut(l);
       }},
      {"both ends of one parallel track",
       [](StructureLayout& l) {
         l.Track(-120, 26);
         l.Turnout(26, 1, 1, 236);
         l.Track(60, 266);
         l.Track(300, 400);
         const int o = l.Pole(-55, 0.2), p = l.Pole(0, -0.1), r = l.Pole(70, 0.1);
         const int q = l.Pole(36, 0.05, kWireHeight, 18);
         const int a = l.Pole(-3.8, 4.1, kAnchorHeight, 180, "kotwa.inc");
         const int z = l.Pole(96, 4.9), z2 = l.Pole(156, 4.5), z3 = l.Pole(216, 4.9);
         const int r2 = l.Pole(125, -0.2), r3 = l.Pole(180, 0.2), r4 = l.Pole(235, -0.2);
         const int m = l.Pole(294, 0.1), n = l.Pole(349, -0.2);
         const int q2 = l.Pole(289.6, 0.05, kWireHeight, -14);
         const int a2 = l.Pole(319.6, 2.6, kAnchorHeight, 10, "kotwa.inc");
         Spans spans = SpansOf({{o, p},
                                {p, r},
                                {r, r2},
                                {r2, r3},
                                {r3, r4},
                                {r4, m},
                                {m, n},
                                {a, q},
                                {q, z},
                                {z, z2},
                                {z2, z3},
                                {z3, q2},
                                {q2, a2}});
         l.Turnout(300, -1, 1, 236);
         return spans;
       }},
  });
}

// A pole inside a switch turned like the poles of its main track is on both paths, as before:
// the branch begins there.
TEST(TrackStructures, APoleInsideASwitchTurnedLikeItsLineFeedsBothPaths) {
  ExpectWired({{"turned 4 degrees", [](StructureLayout& l) { return ThroatIn(l, 4, false); }}});
}

// Two entries at one point, whatever their models and turns, are one pole: the first of them
// carries the spans, the other none and is no problem.
TEST(TrackStructures, TwoEntriesAtOnePointAreOnePole) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    StructureLayout l(f);
    l.Track(-60, 250);
    const int o = l.Pole(0, 0.2), p = l.Pole(55, -0.3);
    const int secondP = l.Pole(55.03, -0.28, kWireHeight - 0.4, 90, "izolator.inc");
    const int firstQ = l.Pole(110, 0.3, kWireHeight, 0, "izolator.inc");
    const int q = l.Pole(110.02, 0.31, kWireHeight, 200);
    const int r = l.Pole(165, -0.2);
    TrackRuleResult result;
    EXPECT_EQ(l.Wire(&result), SpansOf({{o, p}, {p, firstQ}, {firstQ, r}}));
    EXPECT_EQ(result.stats.duplicates, 2);
    for (int n : {secondP, q}) {
      EXPECT_EQ(result.roles[n - 1].role, PoleRole::Duplicate);
      EXPECT_EQ(result.roles[n - 1].spans, 0);
    }
  }
}

// Portal frames stand at ground level beside the outer tracks and carry no span; the drop
// pieces on each track hang the wires.
TEST(TrackStructures, PortalFramesCarryNoSpan) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    StructureLayout l(f);
    Spans expected;
    for (double d : {0.0, 4.75, 9.5}) {
      l.Track(-60, 250, d);
      int last = 0;
      for (double s : {0.0, 55.0, 110.0, 165.0}) {
        const int n = l.Pole(s, d + (s == 55 ? 0 : 0.25));
        if (last) expected.emplace_back(last, n);
        last = n;
      }
    }
    const int legs[] = {l.Pole(55.3, -4, 0, 0, "bramka.inc"),
                        l.Pole(55, 15.5, 0, 180, "bramka.inc"),
                        l.Pole(110.4, -7, 0, 90, "bramka.inc")};
    std::sort(expected.begin(), expected.end());
    TrackRuleResult result;
    EXPECT_EQ(l.Wire(&result), expected);
    for (int leg : legs) {
      EXPECT_EQ(result.roles[leg - 1].role, PoleRole::Leg);
      EXPECT_EQ(result.roles[leg - 1].spans, 0);
    }
  }
}

// Where the scenery lacks the track under a run of poles, they are wired across the gap, and
// beyond the track's end along their own axis (the last of them, its wire's end unknown, stays a
// problem as before).
TEST(TrackStructures, PolesOverAStretchWithoutTrackGoOnAlongTheirAxis) {
  for (const Frame& f : kFrames) {
    SCOPED_TRACE(f.name);
    StructureLayout l(f);
    l.Track(-60, 110);
    l.Track(260, 410);
    std::vector<int> row;
    Spans expected;
    for (int k = 0; k <= 10; ++k) {
      row.push_back(l.Pole(50 * k, k % 2 ? 0.3 : -0.3));
      if (k > 0) expected.emplace_back(row[k - 1], row[k]);
    }
    TrackRuleResult result;
    EXPECT_EQ(l.Wire(&result), expected);
    EXPECT_EQ(result.roles[row[4] - 1].role, PoleRole::Line);  // over the gap
    EXPECT_EQ(result.roles[row[9] - 1].role, PoleRole::Trackless);
  }
}

}  // namespace
}  // namespace trelin
