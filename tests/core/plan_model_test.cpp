/*
 * Checks how pole records and the comment lines of a trelin.scm become the poles, spans and bounds
 * of a plan, and how its problem poles are then stepped through. Tests of the file readers write
 * their input to a temporary folder and read it back. The span tests mostly go through SpansOf,
 * which turns the reader's record indices back into the identifiers used in the comments, index 0
 * being identifier 2. The threaded reader is held against SpansLineByLine, a single pass over the
 * same bytes. Each test builds its own data, so none depends on another having run.
 */
#include "plan/plan_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "base/messages.h"
#include "base/ordered_jobs.h"
#include "core/editing_support.h"
#include "editing/comment_pairs.h"
#include "plan/plan_reading.h"
#include "plan/plan_style.h"
#include "platform/line_reader.h"
#include "support/test_support.h"

namespace trelin::plan {
namespace {

using test::TempFolder;

using test::PoleAt;

// A pole shows one state but may have several problems. With links 1, turned 1 and crossed 1 it is
// shown as Crossed, yet modes 1, 2 and 3 all report it. Only a link count of exactly 2 is free of
// the first problem, so 3 and -1 fail like 0 and 1.
TEST(PlanState, PrecedenceCrossedTurnedNotBothSidesWired) {
  struct Case {
    const char* name;
    std::int32_t links;
    int turned, crossed;
    PoleState expected;
  } cases[] = {
      {"wired on both sides", 2, 0, 0, PoleState::Wired},
      {"an end pole", 1, 0, 0, PoleState::NotBothSides},
      {"an isolated pole", 0, 0, 0, PoleState::NotBothSides},
      {"three spans", 3, 0, 0, PoleState::NotBothSides},
      {"a damaged negative count", -1, 0, 0, PoleState::NotBothSides},
      {"turned", 2, 1, 0, PoleState::Turned},
      {"turned end pole", 1, 1, 0, PoleState::Turned},
      {"any non-zero byte is turned", 2, 7, 0, PoleState::Turned},
      {"crossed", 2, 0, 1, PoleState::Crossed},
      {"crossed and turned", 2, 1, 1, PoleState::Crossed},
      {"crossed, turned, end pole", 1, 1, 1, PoleState::Crossed},
      {"crossed end pole", 1, 0, 255, PoleState::Crossed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PoleRecord r = PoleAt(0, 0, c.links, c.turned, c.crossed);
    EXPECT_EQ(StateOf(r), c.expected);
    const PlanPole p = PlanModel::PoleOf(r);
    EXPECT_EQ(p.state, c.expected);
    // The problem of each map mode stays visible beneath the state shown.
    EXPECT_EQ(HasPlanProblem(p, 1), c.links != 2);
    EXPECT_EQ(HasPlanProblem(p, 2), c.turned != 0);
    EXPECT_EQ(HasPlanProblem(p, 3), c.crossed != 0);
    EXPECT_FALSE(HasPlanProblem(p, 4));
  }
}

// The set drops duplicates, so two states sharing a colour, or a state sharing one with the spans
// or tracks, would make it smaller than the state count plus two.
TEST(PlanState, EveryStateHasItsOwnColourAndLegend) {
  std::set<std::uint32_t> colours;
  for (int s = 0; s < kStateCount; ++s) colours.insert(StyleOf(static_cast<PoleState>(s)).rgb);
  colours.insert(kSpanRgb);
  colours.insert(kTrackRgb);
  EXPECT_EQ(colours.size(), kStateCount + 2u);
  EXPECT_STREQ(StyleOf(PoleState::Crossed).legend, msg::kPlanCrossed);
  EXPECT_STREQ(StyleOf(PoleState::Turned).legend, msg::kPlanTurned);
  EXPECT_STREQ(StyleOf(PoleState::NotBothSides).legend, msg::kPlanNotBothSides);
  EXPECT_STREQ(StyleOf(PoleState::Wired).legend, msg::kPlanWired);
  EXPECT_EQ(HexColour(0x0a1b2c), "#0a1b2c");
}

// One coordinate that is not finite is enough to leave a pole without a place, whichever axis it
// is on.
TEST(PlanState, PositionsThatAreNotFiniteHaveNoPlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(PlanModel::PoleOf(PoleAt(1, 2, 2)).placed);
  EXPECT_FALSE(PlanModel::PoleOf(PoleAt(nan, 2, 2)).placed);
  EXPECT_FALSE(PlanModel::PoleOf(PoleAt(1, -inf, 2)).placed);
}

// The spans of a trelin.scm of `lines`, for `poles` poles.
std::vector<std::pair<int, int>> SpansOf(const std::string& bytes, std::size_t poles,
                                         std::int64_t* bad = nullptr, int threads = 0) {
  TempFolder tmp;
  test::WriteFile(tmp / "trelin.scm", bytes);
  std::vector<PlanSpan> spans;
  std::int64_t badComments = -1;
  // A fatal ASSERT needs a function returning void, so a failed read is only recorded here and the
  // helper still returns what it has.
  EXPECT_TRUE(ReadPlanSpans({tmp / "trelin.scm", {}}, poles, spans, badComments, threads));
  if (bad) *bad = badComments;
  std::vector<std::pair<int, int>> ids;
  // Spans hold record indices and comments hold identifiers, which start at 2: the span of indices
  // 0 and 1 comes back as 2-3.
  for (const PlanSpan& s : spans) ids.emplace_back(s.a + 2, s.b + 2);
  return ids;
}

TEST(PlanSpans, OnePerDistinctPairFromTheCommentLines) {
  using test::Declaration;
  // A span split over two declarations, a reversed comment, the same pair wired again later.
  const std::string scm = test::CrLf(test::Join({Declaration(2, 3),
                                                 Declaration(2, 3),
                                                 Declaration(3, 4),
                                                 {"// 6-4 4-6"},
                                                 Declaration(5, 9),
                                                 Declaration(2, 3)}));
  std::int64_t bad = -1;
  // Pairs come out with the smaller identifier first, sorted and without repeats: 6-4 is found as
  // {4, 6}, and the three declarations of 2-3 give one span.
  EXPECT_EQ(SpansOf(scm, 10, &bad),
            (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}, {4, 6}, {5, 9}}));
  EXPECT_EQ(bad, 0);
}

TEST(PlanSpans, BadCommentLinesAreSkippedAndCounted) {
  const std::vector<std::string> bad = {
      "// 5-5 5-5",                 // one pole twice
      "// 1-3 3-1",                 // no pole has identifier 1
      "// 0-3 3-0",                 //
      "// 4-12 12-4",               // beyond the 10 poles (identifiers 2 to 11)
      "// x-3 3-x",                 //
      "// 5.5-7 7-5.5",             // not whole numbers
      "// -5-7 7--5",               //
      "// 5-7-9",                   // three pieces
      "// 5- -5",                   //
      "// 57",                      // no dash
      "//",                         // no second word
      "// ",                        //
      "//  5-7 7-5",                // the second word is empty
      "// 99999999999999999999-3",  // too long to be a record number
      "// 3-4\x01 4-3",             // a control byte in the number
  };
  std::string scm;
  for (const std::string& line : bad) scm += line + "\r\n";
  // Lines that are no comment lines at all are neither spans nor bad comments.
  scm += "node 5-7 0 none\r\n 1 2 3 4 5 6\r\n/ 5-7 7-5\r\nx// 5-7 7-5\r\nendline\r\n";
  std::int64_t count = -1;
  EXPECT_TRUE(SpansOf(scm, 10, &count).empty());
  EXPECT_EQ(count, static_cast<std::int64_t>(bad.size()));
  // The good neighbours of bad lines still count, whatever ends the lines.
  EXPECT_EQ(SpansOf("// 2-11 11-2\r// 1-2\n// 3-4 4-3", 10),
            (std::vector<std::pair<int, int>>{{2, 11}, {3, 4}}));
}

TEST(PlanSpans, MissingFileHoldsNoSpans) {
  TempFolder tmp;
  // The outputs start out filled, so the test fails if the reader merely leaves them alone when
  // the file is missing.
  std::vector<PlanSpan> spans{{1, 2}};
  std::int64_t bad = 5;
  EXPECT_TRUE(ReadPlanSpans({tmp / "none.scm", {}}, 10, spans, bad, 2));
  EXPECT_TRUE(spans.empty());
  EXPECT_EQ(bad, 0);
}

// The spans by the plain reading of every line, for comparing with the parallel reader.
std::vector<std::pair<int, int>> SpansLineByLine(const std::string& path, int poles,
                                                 std::int64_t& bad) {
  // The set gives the order and uniqueness that the reader under test must produce, so the two
  // results can be compared directly.
  std::set<std::pair<int, int>> pairs;
  platform::LineReader reader;
  reader.Open(path);
  std::string_view line;
  bad = 0;
  while (reader.Next(line) == platform::LineReader::Result::Line) {
    std::int64_t a, b;
    if (!editing::IsCommentLine(line)) continue;
    // The highest identifier is the pole count plus one: 500 poles have identifiers 2 to 501.
    if (editing::SpanIds(line, a, b) && a >= 2 && b >= 2 && a <= poles + 1 && b <= poles + 1)
      pairs.emplace(std::min(a, b), std::max(a, b));
    else
      ++bad;
  }
  return {pairs.begin(), pairs.end()};
}

TEST(PlanSpans, ReadInPartsOnThreadsAsLineByLine) {
  // Some 5 MB of lines of every length and line end, so that comment lines and line ends fall
  // across the borders of the parts at every kind of place.
  std::mt19937 random(7);
  std::string scm;
  const char* ends[] = {"\r\n", "\r", "\n"};
  const int poles = 500;
  while (scm.size() < (5u << 20)) {
    const int kind = static_cast<int>(random() % 10);
    if (kind < 3) {
      // Numbers run from 0 to 519 for 500 poles, so 0, 1 and 502 to 519 also produce bad comments
      // among the good ones.
      const int a = static_cast<int>(random() % 520), b = static_cast<int>(random() % 520);
      scm += "// " + std::to_string(a) + "-" + std::to_string(b) + " " + std::to_string(b) + "-" +
             std::to_string(a);
    } else if (kind == 3) {
      scm += "//" + std::string(random() % 3000, '/');  // a long bad comment
    } else {
      // Such a line starts with a digit, or with a space when the run is empty, so it is never a
      // comment.
      scm += std::string(random() % 200, static_cast<char>('0' + random() % 10)) + " 1.5 -2";
    }
    scm += ends[random() % 3];
  }
  TempFolder tmp;
  test::WriteFile(tmp / "trelin.scm", scm);
  std::int64_t expectedBad = 0;
  const auto expected = SpansLineByLine(tmp / "trelin.scm", poles, expectedBad);
  // Guards against a comparison that would pass because hardly any spans were generated.
  ASSERT_GT(expected.size(), 1000u);
  // The thread count may change neither the spans, nor their order, nor the number of bad
  // comments.
  for (int threads : {0, 1, 3, 8}) {
    SCOPED_TRACE(threads);
    std::int64_t bad = -1;
    EXPECT_EQ(SpansOf(scm, poles, &bad, threads), expected);
    EXPECT_EQ(bad, expectedBad);
  }
}

TEST(PlanPoles, EveryWholeRecordInOrder) {
  TempFolder tmp;
  std::vector<PoleRecord> records;
  for (int i = 0; i < 20000; ++i) records.push_back(PoleAt(i, -i, i % 3, i % 5 == 0, i % 7 == 0));
  // The seven bytes after the last record are no whole record and must not add a pole.
  test::WriteFile(tmp / "dane.bin", test::DataBytes(records) + "partial");
  std::vector<PlanPole> poles;
  ASSERT_TRUE(ReadPlanPoles({tmp / "dane.bin", {}}, poles));
  ASSERT_EQ(poles.size(), records.size());
  // Looks at the first and last records and at the pair on either side of 8192, where a slip
  // between blocks of that size would show.
  for (std::size_t i : {0u, 8191u, 8192u, 19999u}) {
    EXPECT_EQ(poles[i].x, records[i].PosX);
    EXPECT_EQ(poles[i].y, records[i].PosY);
    EXPECT_EQ(poles[i].links, records[i].LinkCount);
    EXPECT_EQ(poles[i].state, StateOf(records[i]));
  }
  // A missing pole file is a failure, whereas a missing trelin.scm simply holds no spans.
  EXPECT_FALSE(ReadPlanPoles({tmp / "none.bin", {}}, poles));
}

// The steps build up one folder, so their order matters: no file, a file too short for a record,
// two poles alone, then the same poles with a trelin.scm.
TEST(PlanLoad, RefusesWithoutDataAndReadsSpansOfTheRecordsOnly) {
  TempFolder tmp;
  PlanModel model;
  EXPECT_EQ(LoadPlan(tmp.Folder(), model, 2).refusal, msg::kNoData);
  test::WriteFile(tmp / "dane.bin", "1234");
  EXPECT_EQ(LoadPlan(tmp.Folder(), model, 2).refusal, msg::kEmptyData);
  test::WriteFile(tmp / "dane.bin", test::DataBytes({PoleAt(0, 0, 1), PoleAt(10, 5, 1)}));
  PlanLoad load = LoadPlan(tmp.Folder(), model, 2);  // no trelin.scm: the poles alone
  EXPECT_TRUE(load.Ok());
  EXPECT_EQ(model.poles.size(), 2u);
  EXPECT_TRUE(model.spans.empty());
  EXPECT_EQ(model.bounds.left, 0);
  EXPECT_EQ(model.bounds.right, 10);
  EXPECT_EQ(model.bounds.top, 5);
  // Two poles have identifiers 2 and 3, so 3-4 names a pole that does not exist and is counted as
  // bad instead of becoming a span.
  test::WriteFile(tmp / "trelin.scm", test::CrLf({"// 2-3 3-2", "// 3-4 4-3"}));
  EXPECT_TRUE(LoadPlan(tmp.Folder(), model, 0).Ok());
  ASSERT_EQ(model.spans.size(), 1u);
  EXPECT_EQ(model.badComments, 1);
  EXPECT_EQ(model.IndexOfPoleId(2), 0u);
  EXPECT_EQ(model.IndexOfPoleId(4), std::nullopt);
  EXPECT_EQ(model.IndexOfPoleId(1), std::nullopt);
}

TEST(PlanProblems, StepsThroughEachModeWithWrapAroundAndSkipsUnplacedPoles) {
  PlanModel model;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // By index: 1 and 5 lack a second side, 2 is turned, 4 is both turned and crossed, and 3 has a
  // problem but no place, so stepping passes over it.
  for (const PoleRecord& r : {PoleAt(0, 0, 2), PoleAt(1, 0, 1), PoleAt(2, 0, 2, 1),
                              PoleAt(nan, 0, 1), PoleAt(4, 0, 2, 1, 1), PoleAt(5, 0, 0)})
    model.poles.push_back(PlanModel::PoleOf(r));
  struct Case {
    int mode;
    // Each list ends on the pole it began with, to show the wrap. Mode 2 visits pole 4 although it
    // is shown as crossed, and in mode 3 the only problem pole leads back to itself.
    std::vector<std::size_t> forward;
  } cases[] = {{1, {1, 5, 1}}, {2, {2, 4, 2}}, {3, {4, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // With no current pole the search starts from the beginning; each result is then the start of
    // the next step.
    std::optional<std::size_t> at;
    for (std::size_t expected : c.forward)
      EXPECT_EQ(at = NextProblemPole(model, at, c.mode), expected);
    // As the last entry repeats the first, the one before it is what precedes the first going
    // backwards: in mode 1, from 1 back to 5. The lists therefore need at least two entries.
    EXPECT_EQ(PreviousProblemPole(model, c.forward[0], c.mode), c.forward[c.forward.size() - 2]);
  }
  // Poles 1 and 5; the unplaced pole 3 is left out of the count as well.
  EXPECT_EQ(ProblemCount(model, 1), 2);
  EXPECT_EQ(NextProblemPole(model, 0, 4), std::nullopt);
  EXPECT_EQ(NextProblemPole(PlanModel{}, std::nullopt, 1), std::nullopt);
}

}  // namespace
}  // namespace trelin::plan
