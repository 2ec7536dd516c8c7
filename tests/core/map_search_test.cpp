/*
 * Checks the search for problem poles in a file of fixed-size records and the square map drawn
 * around the pole found. FindCentrePole picks a centre from a start record and a mode, and
 * MarkersAround turns that centre into coloured places on a screen of given size. Each search
 * returns the start for the next one, so repeated searches walk through the problems in turn.
 * Records count from 1, and a marker's pole identifier is its record number plus one. The last
 * tests cover the Polish texts shown with the map.
 */
#include "plan/map_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/messages.h"
#include "support/test_support.h"

namespace trelin {
namespace {

// A pole wired on both sides, neither turned nor crossed: no problem in any mode.
PoleRecord Sound(double x = 0, double y = 0) {
  PoleRecord r;
  r.PosX = x;
  r.PosY = y;
  // Mode 1 accepts exactly two links; the colour table below expects red for -1, 0, 1 and 3.
  r.LinkCount = 2;
  return r;
}

// A pole with the problem of `mode` only.
PoleRecord WithProblem(int mode, double x = 0, double y = 0) {
  PoleRecord r = Sound(x, y);
  if (mode == 1) r.LinkCount = 1;
  if (mode == 2) r.Turned = 1;
  if (mode == 3) r.Crossed = 1;
  return r;
}

MapData DataOf(std::vector<PoleRecord> records, std::int64_t extraBytes = 0) {
  MapData data;
  // The length is taken before the records are moved out of the argument. extraBytes stands for a
  // partial record at the end, which adds to the length but not to the records.
  data.fileLength = static_cast<std::int64_t>(records.size()) * kRecordSize + extraBytes;
  data.records = std::move(records);
  return data;
}

// `count` sound poles with the problem of `mode` at the given records.
MapData ProblemsAt(int mode, std::int64_t count, std::vector<std::int64_t> problems,
                   std::int64_t extraBytes = 0) {
  std::vector<PoleRecord> records(static_cast<std::size_t>(count), Sound());
  // Problem numbers count from 1 as the search does, so record n sits at index n - 1; each must
  // lie in 1..count.
  for (std::int64_t n : problems) records[static_cast<std::size_t>(n - 1)] = WithProblem(mode);
  return DataOf(std::move(records), extraBytes);
}

std::string Encoded(const std::vector<PoleRecord>& records) {
  std::string bytes;
  for (const PoleRecord& r : records) {
    RecordBytes b = EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

// With problems at 5 and 9, start 1 finds 5 and returns 6, start 6 finds 9 and returns 10, and
// start 10 runs past record 20 and comes round to 5.
TEST(MapSearch, NextWrapsAroundThroughTheProblemPoles) {
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    MapData data = ProblemsAt(mode, 20, {5, 9});
    std::int64_t start = 1;
    for (std::int64_t expected : {5, 9, 5, 9}) {
      MapSearch found = FindCentrePole(data, start, mode);
      EXPECT_EQ(found.centre, expected);
      EXPECT_EQ(found.nextStart, expected + 1);
      start = found.nextStart;
    }
    // The other modes see no problem in the same file.
    EXPECT_EQ(FindCentrePole(data, 1, mode % 3 + 1).centre, 0);
  }
}

// The length in records may be a fraction: 20 records of 46 bytes plus 10 more give 930 / 46. A
// start is kept only if it is at least 1 and below that number; otherwise the search begins at
// record 1.
TEST(MapSearch, StartIsMeasuredAgainstTheFileLengthAsARealNumber) {
  struct Case {
    const char* name;
    std::int64_t start, extraBytes, centre;
  } cases[] = {
      // Start N is not below N: the search begins at record 1 and skips record 20.
      {"start at the last record", 20, 0, 3},
      {"start past the end", 21, 0, 3},
      {"start far past the end", 1000000, 0, 3},
      // With a partial record N is 20.2, so start 20 stays.
      {"start at the last whole record, partial record after it", 20, 10, 20},
      {"start past the partial record", 21, 10, 3},
      {"start below 1", 0, 0, 3},
      {"negative start", -5, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Records 3 and 20 are the problems, so the result tells the two cases apart: 20 if the start
    // was kept, 3 if it was reset to 1.
    MapSearch found = FindCentrePole(ProblemsAt(1, 20, {3, 20}, c.extraBytes), c.start, 1);
    EXPECT_EQ(found.centre, c.centre);
    EXPECT_EQ(found.nextStart, c.centre + 1);
  }
}

TEST(MapSearch, SingleProblemPoleIsFoundFromEveryStart) {
  MapData data = ProblemsAt(2, 10, {7});
  // Starts 8 and 9 must wrap to reach record 7; 10 and 11 are not below the length of 10 records
  // and begin again at 1.
  for (std::int64_t start = 1; start <= 11; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(FindCentrePole(data, start, 2).centre, 7);
    EXPECT_EQ(FindCentrePole(data, start, 2).nextStart, 8);
  }
}

TEST(MapSearch, NothingFoundStartsOverAtOne) {
  struct Case {
    const char* name;
    MapData data;
    std::int64_t start;
    int mode;
  } cases[] = {
      {"sound poles", ProblemsAt(1, 20, {}), 7, 1},
      {"no records", DataOf({}), 1, 1},
      {"only a partial record", DataOf({}, 30), 1, 1},
      {"mode outside 1..3", DataOf({WithProblem(1), WithProblem(2), WithProblem(3)}), 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapSearch found = FindCentrePole(c.data, c.start, c.mode);
    EXPECT_EQ(found.centre, 0);
    EXPECT_EQ(found.nextStart, 1);
  }
}

TEST(MapSearch, ReadsWholeRecordsOnlyButKeepsTheLength) {
  test::TempFolder tmp;
  PoleRecord last = WithProblem(3, 512.5, -67.25);
  last.PosZ = 3;
  std::string bytes = Encoded({Sound(1, 2), Sound(3, 4), last});
  // A problem pole cut short: its bytes are never read as a record.
  bytes += Encoded({WithProblem(1)}).substr(0, 45);
  test::WriteFile(tmp / "dane.bin", bytes);

  MapData data;
  ASSERT_TRUE(ReadMapData(tmp / "dane.bin", data));
  // 183 bytes in all: the last 45 are one short of a record, so they count in the length but not
  // among the records.
  EXPECT_EQ(data.fileLength, 3 * 46 + 45);
  ASSERT_EQ(MapRecordCount(data), 3);
  PoleRecord third;
  ASSERT_TRUE(MapRecord(data, 3, third));
  EXPECT_FALSE(MapRecord(data, 4, third));
  EXPECT_EQ(third.PosX, 512.5);
  EXPECT_EQ(third.PosY, -67.25);
  EXPECT_EQ(third.Crossed, 1);
  // The cut record would have been a mode 1 problem, so an empty list shows that it was left out.
  EXPECT_EQ(ProblemRecords(data, 1), std::vector<std::int64_t>{});
  EXPECT_EQ(ProblemRecords(data, 3), std::vector<std::int64_t>{3});

  // data still holds three records here; a failed read must clear both the records and the length.
  EXPECT_FALSE(ReadMapData(tmp / "missing.bin", data));
  EXPECT_EQ(MapRecordCount(data), 0);
  EXPECT_EQ(data.fileLength, 0);
}

TEST(MapSquare, BoundsAreInclusive) {
  // Both values and their sums with 1000 are exact in binary, so the corner poles lie precisely on
  // the bounds.
  const double cx = 512.5, cy = -67.25;
  struct Case {
    const char* name;
    double dx, dy;
    bool drawn;
  } cases[] = {
      {"right top corner", 1000, 1000, true},
      {"left bottom corner", -1000, -1000, true},
      {"right edge", 1000, 0, true},
      {"bottom edge", 0, -1000, true},
      {"past the right edge", 1000.001, 0, false},
      {"past the left edge", -1000.001, 0, false},
      {"past the top edge", 0, 1000.001, false},
      {"past the bottom edge", 0, -1000.001, false},
      {"far away", 5000, 5000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData data = DataOf({WithProblem(1, cx, cy), Sound(cx + c.dx, cy + c.dy)});
    std::vector<MarkerPlace> markers = MarkersAround(data, 1, 1, 19200, 14400);
    ASSERT_EQ(markers.size(), c.drawn ? 2u : 1u);
    EXPECT_EQ(markers[0].poleId, 2);  // the centre pole is among them
    if (c.drawn) {
      EXPECT_EQ(markers[1].poleId, 3);
    }
  }
}

// The right edge of the square gives left 0 and the top edge gives top 0, so x grows towards the
// left of the screen. A pole at (500, -500) is 500 of 2000 units from the right and 1500 of 2000
// from the top: one quarter and three quarters.
TEST(MapSquare, MarkersArePlacedByScaledDistanceFromTheTopRightCorner) {
  struct Screen {
    std::int64_t width, height;
  } screens[] = {{19200, 14400}, {20490, 11517}, {16005, 16002}, {1, 1}, {61440, 34560}};
  const double cx = 512.5, cy = -67.25;
  struct Pole {
    double dx, dy;
    // Expected place as fractions of the screen (numerator over 4).
    int leftQuarters, topQuarters;
  } poles[] = {
      {1000, 1000, 0, 0}, {-1000, -1000, 4, 4}, {0, 0, 2, 2}, {500, -500, 1, 3}, {-500, 1000, 3, 0},
  };
  for (const Screen& s : screens) {
    std::vector<PoleRecord> records{WithProblem(1, cx, cy)};
    for (const Pole& p : poles) records.push_back(Sound(cx + p.dx, cy + p.dy));
    std::vector<MarkerPlace> markers = MarkersAround(DataOf(records), 1, 1, s.width, s.height);
    ASSERT_EQ(markers.size(), records.size());
    for (std::size_t i = 0; i < std::size(poles); ++i) {
      SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " pole " << i);
      // Places are cut to whole numbers, as the integer division does here: on the screen 11517
      // high, three quarters are 8637.75 and give 8637. Marker 0 is the centre pole, hence i + 1.
      EXPECT_EQ(markers[i + 1].left, s.width * poles[i].leftQuarters / 4);
      EXPECT_EQ(markers[i + 1].top, s.height * poles[i].topQuarters / 4);
    }
  }
}

// Only the field of the chosen mode decides the colour: a pole both turned and crossed stays sound
// in mode 1 when it has two links. Crossed counts as set for 200 as well as for 1.
TEST(MapSquare, ColourIsRedForTheModesProblem) {
  struct Case {
    const char* name;
    int mode;
    std::int32_t linkCount;
    std::uint8_t turned, crossed;
    std::uint32_t colour;
  } cases[] = {
      {"isolated pole", 1, 0, 0, 0, kProblemColour},
      {"end pole", 1, 1, 0, 0, kProblemColour},
      {"wired on both sides", 1, 2, 1, 1, kSoundColour},
      {"three spans", 1, 3, 0, 0, kProblemColour},
      {"negative count", 1, -1, 0, 0, kProblemColour},
      {"turned", 2, 2, 1, 0, kProblemColour},
      {"not turned", 2, 0, 0, 1, kSoundColour},
      {"crossed", 3, 2, 0, 1, kProblemColour},
      {"crossed byte not 1", 3, 2, 0, 200, kProblemColour},
      {"not crossed", 3, 1, 1, 0, kSoundColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PoleRecord r = Sound(10, 10);
    r.LinkCount = c.linkCount;
    r.Turned = c.turned;
    r.Crossed = c.crossed;
    std::vector<MarkerPlace> markers =
        MarkersAround(DataOf({WithProblem(c.mode), r}), 1, c.mode, 19200, 14400);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].colour, kProblemColour);
    EXPECT_EQ(markers[1].colour, c.colour);
  }
}

TEST(MapSquare, PositionsThatAreNotFiniteAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Of the seven records only the first and the last have finite positions. Left-out poles still
  // use up their numbers, so the identifiers are 2 and 8.
  MapData data = DataOf({WithProblem(1, 0, 0), Sound(nan, 0), Sound(0, nan), Sound(inf, 0),
                         Sound(0, -inf), Sound(-inf, inf), Sound(5, 5)});
  std::vector<MarkerPlace> markers = MarkersAround(data, 1, 1, 19200, 14400);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[0].poleId, 2);
  EXPECT_EQ(markers[1].poleId, 8);

  // A damaged centre has no square around it: nothing is drawn, not even itself.
  for (double bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    MapData damaged = DataOf({WithProblem(1, bad, 0), Sound(0, 0), WithProblem(1, 0, bad)});
    EXPECT_TRUE(MarkersAround(damaged, 1, 1, 19200, 14400).empty());
    EXPECT_TRUE(MarkersAround(damaged, 3, 1, 19200, 14400).empty());
  }
}

TEST(MapSquare, HugeCoordinatesStayOnTheScreen) {
  // Far from the origin the square's width is lost to rounding; places must still be sane.
  for (double cx : {1e15, 1e17, 9.2e18, 1e300, -1e300}) {
    SCOPED_TRACE(cx);
    MapData data = DataOf({WithProblem(1, cx, cx), Sound(cx + 999, cx - 999)});
    for (const MarkerPlace& m : MarkersAround(data, 1, 1, 19200, 14400)) {
      // The limits are loose because at 9.2e18 neighbouring doubles are 1024 apart: an offset of
      // 999 becomes 1024, and exact places cannot be expected.
      EXPECT_GE(m.left, 0);
      EXPECT_LE(m.left, 2 * 19200);
      EXPECT_GE(m.top, 0);
      EXPECT_LE(m.top, 2 * 14400);
    }
  }
}

TEST(MapSquare, IdentifiersAndPlacesBeyondSixteenBits) {
  // A scenery of 40,000 poles on a line 10 units apart; the map centres on the last one.
  std::vector<PoleRecord> records;
  for (int i = 0; i < 40000; ++i) records.push_back(Sound(i * 10.0, 0));
  records.back() = WithProblem(1, records.back().PosX, 0);
  MapData data = DataOf(records);
  MapSearch found = FindCentrePole(data, 1, 1);
  ASSERT_EQ(found.centre, 40000);
  EXPECT_EQ(found.nextStart, 40001);

  // A screen of 40,000 by 36,000 twips.
  std::vector<MarkerPlace> markers = MarkersAround(data, found.centre, 1, 40000, 36000);
  // The centre is at x = 399990, so the square starts at 398990. That is index 39899, record
  // 39900, identifier 39901, and the poles from there to the centre number 101.
  ASSERT_EQ(markers.size(), 101u);  // 1000 units to the left of it, none to the right
  EXPECT_EQ(markers.front().poleId, 39901);
  EXPECT_EQ(markers.front().left, 40000);
  EXPECT_EQ(markers.back().poleId, 40001);
  EXPECT_EQ(markers.back().left, 20000);
  EXPECT_EQ(markers.back().top, 18000);
  EXPECT_EQ(markers.back().colour, kProblemColour);
}

TEST(MapSquare, NoCentreNoMarkers) {
  MapData data = DataOf({WithProblem(1), Sound()});
  for (std::int64_t centre : {0, -1, 3})
    EXPECT_TRUE(MarkersAround(data, centre, 1, 100, 100).empty());
}

TEST(MapTexts, CaptionAndMessagePerMode) {
  EXPECT_STREQ(MapCaption(1), "Wyświetlanie miejsc, gdzie słup nie jest odrutowany z dwóch stron");
  EXPECT_STREQ(MapCaption(2), "Wyświetlanie miejsc, gdzie nastąpiło symulwane odwrócenie słupa");
  EXPECT_STREQ(MapCaption(3), "Wyświetlanie miejsc, gdzie nastąpiło skrzyżowanie drutów");
  EXPECT_STREQ(MapNothingFound(1), "Wszystkie słupy są odrutowane z dwóch stron");
  EXPECT_STREQ(MapNothingFound(2), "Brak wirtualnie odwróconych słupów.");
  EXPECT_STREQ(MapNothingFound(3), "Brak słupów ze skrzyżowanymi drutami.");
  // A mode outside 1..3 gives an empty string; a null pointer would fail these checks.
  for (int mode : {0, 4, -1}) {
    EXPECT_STREQ(MapCaption(mode), "");
    EXPECT_STREQ(MapNothingFound(mode), "");
  }
}

// Coordinates are written without a zero before the point, as .25 and -.5 show, and the link count
// is printed as it is, even when negative.
TEST(MapTexts, PoleDescription) {
  struct Case {
    std::int64_t id;
    double x, y, z;
    std::int32_t links;
    const char* text;
  } cases[] = {
      {15, 512.5, -67.25, 3, 2,
       "ID: 15  Współrzędne: X= 512.5  Y= -67.25  Z= 3  Liczba połączonych słupów: 2"},
      {2, 0.25, -0.25, 0, 0,
       "ID: 2  Współrzędne: X= .25  Y= -.25  Z= 0  Liczba połączonych słupów: 0"},
      {40001, -1234.125, 98765.001, -0.5, -1,
       "ID: 40001  Współrzędne: X= -1234.125  Y= 98765.001  Z= -.5  Liczba połączonych słupów: -1"},
  };
  for (const Case& c : cases) {
    PoleRecord r;
    r.PosX = c.x;
    r.PosY = c.y;
    r.PosZ = c.z;
    r.LinkCount = c.links;
    EXPECT_EQ(PoleDescription(c.id, r), c.text);
  }
}

}  // namespace
}  // namespace trelin
