// The scenery reader: small sceneries against positions and paths worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

struct ExpectedPole {
  double x, z, y, rotZ;
  int type;
};
// A path by its ends in plan and its length.
struct ExpectedPath {
  double x0, y0, x1, y1, length;
  TrackKind kind;
};

// The settings of the tests: two pole types (positions 2 3 4 5 and 1 2 3 4 5 6) over the
// simulator folder `folder`.
Settings TwoTypes(const std::string& folder) {
  Settings settings;
  settings.SimulatorFolder = folder;
  for (std::string line : {"poles/p1.inc 2 3 4 5", "0 0 5", "Poles\\P2.inc 1 2 3 4 5 6", "0 0 5"}) {
    NormaliseLine(line);
    settings.Poles.HandleLine(line);
  }
  settings.Poles.FinishRead();
  return settings;
}

// Writes `files` (the first one the selected file) into a new scenery folder and reads them.
SceneryWorld ReadFiles(const Files& files, test::RecordingFeedback& feedback) {
  test::TempFolder tmp;
  for (const auto& [name, text] : files) test::WriteFile(tmp / ("scenery/" + name), text);
  SceneryWorld world;
  SceneryReader(TwoTypes(tmp.Folder()), feedback).Read(files.front().first, world);
  return world;
}

// A straight rail from (x0, h, y0) to (x1, h, y1), as a node of `kind` words.
std::string Straight(double x0, double y0, double x1, double y1,
                     const std::string& kind = "normal") {
  auto n = [](double v) { return NumberText(v); };
  const std::string path =
      n(x0) + " 0 " + n(y0) + " 0  0 0 0  0 0 0  " + n(x1) + " 0 " + n(y1) + " 0 0";
  return "node -1 0 tor track " + kind + " 10 1.435 0.2 0.15 20 0 1 flat unvis " + path +
         " endtrack\n";
}

struct ReaderCase {
  const char* name;
  Files files;
  std::vector<ExpectedPole> poles;
  std::vector<ExpectedPath> paths;
  std::int64_t tracks, dropped;
};

std::vector<ReaderCase> Cases() {
  const double r = std::sqrt(0.5);  // cos 45 = sin 45
  return {
      {"template with parameters included twice, a missing one reads none",
       {{"main.scn", "include szablon.inc 10 20 end\ninclude szablon.inc 30 40 end\n"},
        {"szablon.inc", "include poles/p1.inc 1 (p1) 5 (p2) 90 end\ninclude (p3).inc end\n"},
        {"none.inc", "include poles/p1.inc 1 -1 -2 -3 0 end\n"}},
       {{10, 5, 20, 90, 1}, {-1, -2, -3, 0, 1}, {30, 5, 40, 90, 1}, {-1, -2, -3, 0, 1}},
       {},
       0,
       0},
      {"nested origins with a rotate: poles turn, tracks only move",
       {{"main.scn",
         "origin 100 1 200\n rotate 0 90 0\n origin 10 0 0\n"
         "  include poles/p1.inc 1 5 0 0 30 end\n" +
             Straight(0, 0, 10, 0) +
             " endorigin\nendorigin\n"
             "include poles/p1.inc 1 5 0 0 0 end\n"}},
       {{110, 1, 195, 120, 1}, {0, 0, -5, 90, 1}},
       {{110, 200, 120, 200, 10, TrackKind::Normal}},
       1,
       0},
      {"rotate 45 and a scale: turned, then scaled, then moved",
       {{"main.scn",
         "origin 1 2 3 rotate 0 45 0 scale 2 3 2\n"
         "include poles/p1.inc 1 10 1 0 0 end\n"
         "include Poles/P2.inc 0 0 10 315.4 7 8 end endscale endorigin\n"
         "include poles/p1.inc 1 10 1 0 0 end\n"}},
       {{1 + 2 * 10 * r, 2 + 3, 3 - 2 * 10 * r, 45, 1},
        {1 + 2 * 10 * r, 2 + 0, 3 + 2 * 10 * r, 0, 2},
        {10 * r, 1, -10 * r, 45, 1}},
       {},
       0,
       0},
      {"a switch with its textures: two paths, straight then diverging",
       {{"main.scn",
         "node 500 0 zw track switch 34 1.435 0.2 0.15 20 0 1 flat vis\n"
         "szyna.tex 4 podsypka.tex 0.2 0.5 1.1\n"
         "0 0 0 0  0 0 0  0 0 0  34 0 0 0 0\n"
         "0 0 0 0  0 0 0  0 0 0  30 0 4 0 0\n"
         "velocity 40 endtrack\n"}},
       {},
       {{0, 0, 34, 0, 34, TrackKind::SwitchStraight},
        {0, 0, 30, 4, std::hypot(30, 4), TrackKind::SwitchDiverging}},
       1,
       0},
      {"comments of both kinds, also inside words; other tracks read past",
       {{"main.scn",
         "// include poles/p1.inc 1 9 9 9 0 end\n"
         "/* include poles/p1.inc 1 8 8 8 0 end\n still a comment */"
         "include poles/p1.inc 1 1 2 3 4 end//koniec\n"
         "include poles/p1.inc 1 5 6 7 8 end/*x*/include poles/p1.inc 1 0 0 0 0 end\n"
         "node -1 0 droga track road 10 6 x x x endtrack\n"
         "node -1 0 skrz track cross 1 2 3 endtrack\n" +
             Straight(0, 0, 5, 0) + "/* not closed\ninclude poles/p1.inc 1 1 1 1 1 end"}},
       {{1, 2, 3, 4, 1}, {5, 6, 7, 8, 1}, {0, 0, 0, 0, 1}},
       {{0, 0, 5, 0, 5, TrackKind::Normal}},
       1,
       0},
      {"every other node and block read past to its own end word",
       {{"main.scn",
         "node 1 0 tr triangles grass.tex\n0 0 0 0 1 0 0 0 end\n1 0 0 0 1 0 1 0 end endtri\n"
         "node 1 0 ln lines 1 1 1 0 0 0 1 1 1 end endline\n"
         "node 1 0 m model 0 0 0 0 dom.t3d none endmodel\n"
         "node 1 0 ev eventlauncher 0 0 0 5 none 0 0 end\n"
         "event e1 multiple 0 none a b endevent\n"
         "trainset rozklad 0 0 1 node 1 0 v dynamic a b c enddynamic endtrainset\n"
         "atmo 0.3 0.3 0.4 endatmo\n"
         "include poles/p1.inc 1 1 1 1 1 end\n"}},
       {{1, 1, 1, 1, 1}},
       {},
       0,
       0},
      {"bad and truncated nodes are dropped and counted, the next one read",
       {{"main.scn", "node -1 0 a track normal 10 1.435 0.2 0.15 20 0 1 flat unvis 0 0 abc\n" +
                         Straight(0, 0, 1, 0) +
                         "node -1 0 b track normal 1 1 1 1 1 1 flat unvis 1e400 0 0 0 0 0 0 0 0 "
                         "0 5 0 0 0 0 endtrack\n"
                         "node -1 0 c track normal 1 1 1 1 1 1 flat hidden endtrack\n"
                         "node -1 0 d track normal 1 1 1 1 1 1 flat unvis 0 0 0 0 0 0 0 0 0 0 2 "
                         "0 0 0 0\n" +
                         Straight(0, 5, 2, 5) +
                         "node 1 0 m model 0 0 0 0 dom.t3d\n"
                         "include poles/p1.inc 1 1 1\n" +
                         Straight(0, 9, 3, 9) + "origin 1 x 2 endorigin endorigin\n" +
                         // A control vector of 5,000 km on a track of 10 m: numbers misread as
                         // a path (a roll taken for a vector), no track.
                         "node -1 0 f track normal 10 1 1 1 1 1 flat unvis 0 0 20 0 5000000 0 0 "
                         "0 0 0 10 0 20 0 0 endtrack\n"
                         "node -1 0 z track normal 1 1 1 1 1 1 flat unvis 0 0"}},
       {},
       {{0, 0, 1, 0, 1, TrackKind::Normal},
        {0, 5, 2, 5, 2, TrackKind::Normal},
        {0, 9, 3, 9, 3, TrackKind::Normal}},
       3,
       9},
  };
}

TEST(SceneryReader, SmallSceneriesGiveTheirPolesAndPaths) {
  for (const ReaderCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    test::RecordingFeedback feedback;
    const SceneryWorld world = ReadFiles(c.files, feedback);
    ASSERT_EQ(world.poles.size(), c.poles.size() + 1);
    for (std::size_t i = 0; i < c.poles.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const Pole& p = world.poles[i + 1];
      const ExpectedPole& e = c.poles[i];
      EXPECT_NEAR(p.x, e.x, 1e-9);
      EXPECT_NEAR(p.z, e.z, 1e-9);
      EXPECT_NEAR(p.y, e.y, 1e-9);
      EXPECT_EQ(p.rotZ, e.rotZ);
      EXPECT_EQ(p.type, e.type);
    }
    const TrackNetwork& net = world.tracks;
    ASSERT_EQ(net.Paths(), c.paths.size());
    for (std::size_t k = 0; k < c.paths.size(); ++k) {
      const ExpectedPath& e = c.paths[k];
      const PathPoint a = net.Point(k, 0), b = net.Point(k, net.PointCount(k) - 1);
      EXPECT_NEAR(a.x, e.x0, 1e-4);
      EXPECT_NEAR(a.y, e.y0, 1e-4);
      EXPECT_NEAR(b.x, e.x1, 1e-4);
      EXPECT_NEAR(b.y, e.y1, 1e-4);
      EXPECT_NEAR(net.Length(k), e.length, 1e-4);
      EXPECT_EQ(net.KindOf(k), e.kind);
    }
    EXPECT_EQ(world.stats.tracks, c.tracks);
    EXPECT_EQ(world.stats.dropped, c.dropped);
  }
}

TEST(SceneryReader, AnIncludeCycleFailsTheRunNamingTheFile) {
  for (const Files& files : std::vector<Files>{{{"main.scn", "include a.scm end\n"},
                                                {"a.scm", "include sub/B.scm end\n"},
                                                {"sub/b.scm", "include A.SCM end\n"}},
                                               {{"main.scn", "include main.scn end\n"}}}) {
    test::RecordingFeedback feedback;
    try {
      ReadFiles(files, feedback);
      ADD_FAILURE() << "no failure";
    } catch (const RunFailure& failure) {
      EXPECT_EQ(failure.UserMessage(),
                "Pętla dołączeń pliku: " + std::string(files.size() == 1 ? "main.scn" : "A.SCM"));
    }
  }
}

TEST(SceneryReader, TemplatesAreReadFromTheDiskOnceAndDepthIsBounded) {
  Files files = {{"main.scn", ""}, {"t.inc", "include poles/p1.inc 1 (p1) 0 0 0 end\n"}};
  for (int k = 0; k < 50; ++k)
    files[0].second += "include t.inc " + std::to_string(k) + " end include brak.inc 1 end\n";
  // A chain of files one inside the other, deeper than the bound.
  files[0].second += "include d1.scm end\n";
  const int deepest = SceneryReader::kMaxDepth + 3;
  for (int d = 1; d <= deepest; ++d)
    files.push_back({"d" + std::to_string(d) + ".scm",
                     "include d" + std::to_string(d + 1) + ".scm end include poles/p1.inc 1 " +
                         std::to_string(1000 + d) + " 0 0 0 end\n"});
  test::RecordingFeedback feedback;
  const SceneryWorld world = ReadFiles(files, feedback);
  EXPECT_EQ(world.stats.files, 2 + SceneryReader::kMaxDepth);
  EXPECT_EQ(world.stats.dropped, 1);
  ASSERT_EQ(world.poles.size(), 1u + 50 + SceneryReader::kMaxDepth);
  for (int k = 0; k < 50; ++k) EXPECT_EQ(world.poles[1 + k].x, k);
  // The deepest file read gives its pole first: each file's pole follows its include.
  EXPECT_EQ(world.poles[51].x, 1000 + SceneryReader::kMaxDepth);
  EXPECT_EQ(world.poles.back().x, 1001);
  EXPECT_EQ(feedback.statuses.size(), static_cast<std::size_t>(world.stats.files));
  EXPECT_EQ(feedback.statuses[1].rfind("Czytam plik: ", 0), 0u);
}

// The point of the Bezier at t, in plan.
void BezierPoint(const BezierPath& b, double t, double& x, double& y) {
  const double u = 1 - t;
  auto at = [&](int k) {
    return u * u * u * b.p1[k] + 3 * u * u * t * (b.p1[k] + b.cv1[k]) +
           3 * u * t * t * (b.p2[k] + b.cv2[k]) + t * t * t * b.p2[k];
  };
  x = at(0);
  y = at(2);
}

TEST(TrackNetworkTest, CurvesAreSampledClosely) {
  // A quarter circle of radius 300 as a Bezier, and an S-bend.
  const double k = 4.0 / 3 * (std::sqrt(2.0) - 1) * 300;
  const BezierPath paths[] = {{{0, 0, 0}, {k, 0, 0}, {0, 0, -k}, {300, 0, 300}},
                              {{10, 5, 10}, {40, 0, 0}, {-40, 0, 0}, {60, 5, 30}}};
  TrackNetwork net;
  for (const BezierPath& b : paths) ASSERT_TRUE(net.AddPath(b, 0, TrackKind::Normal));
  net.Finish(45);
  EXPECT_NEAR(net.Length(0), 300 * kMathPi / 2, 0.2);  // the Bezier is a close circle
  for (std::size_t p = 0; p < 2; ++p) {
    // Every point of the curve lies within the tolerance of the polyline, and arc lengths add up.
    double fine = 0, px = 0, py = 0;
    BezierPoint(paths[p], 0, px, py);
    for (int i = 1; i <= 2000; ++i) {
      double x, y;
      BezierPoint(paths[p], i / 2000.0, x, y);
      fine += std::hypot(x - px, y - py);
      px = x, py = y;
      double nearest = 1e9;
      for (std::size_t j = 0; j + 1 < net.PointCount(p); ++j) {
        const PathPoint a = net.Point(p, j), b = net.Point(p, j + 1);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double t =
            std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(a.x + t * dx - x, a.y + t * dy - y));
      }
      EXPECT_LE(nearest, TrackNetwork::kSampleTolerance * 1.01);
    }
    EXPECT_NEAR(net.Length(p), fine, 0.001 * fine);  // chords are a little shorter
    EXPECT_LT(net.PointCount(p), 200u);
  }
  EXPECT_FALSE(net.AddPath({{1, 0, 1}, {0, 0, 0}, {0, 0, 0}, {1, 0, 1}}, 1, TrackKind::Normal));
  EXPECT_EQ(net.Paths(), 2u);
}

// Writes `files` into a new scenery folder and reads them within `budget`; the user message of
// the failure, "" when the reading ended.
std::string ReadWithin(const Files& files, const ReaderBudget& budget, SceneryWorld& world) {
  test::TempFolder tmp;
  for (const auto& [name, text] : files) test::WriteFile(tmp / ("scenery/" + name), text);
  test::RecordingFeedback feedback;
  const Settings settings = TwoTypes(tmp.Folder());
  SceneryReader reader(settings, feedback);
  reader.Limit(budget);
  try {
    reader.Read(files.front().first, world);
  } catch (const RunFailure& failure) {
    return failure.UserMessage();
  }
  return "";
}

// Each limit of the budget, with every reading counted: the scenery of a hundred readings of a
// file of a pole and a track (16 bytes of it, 2 points each) passes at the limit and is refused
// beyond it with the message that names the limit.
TEST(SceneryReader, ABudgetOnWhatTheIncludesExpandToNamesTheLimitPassed) {
  const std::string part = "include poles/p1.inc 1 1 2 3 0 end\n" + Straight(0, 0, 10, 0);
  Files files = {{"main.scn", ""}, {"part.scm", part}};
  for (int k = 0; k < 100; ++k)
    files[0].second += "origin " + std::to_string(k) + " 0 0\ninclude part.scm end\nendorigin\n";
  const std::int64_t bytes = static_cast<std::int64_t>(files[0].second.size() + 100 * part.size());
  struct Case {
    const char* name;
    ReaderBudget budget;
    std::string message;
  };
  auto limit = [](std::int64_t n, const char* what) {
    return msg::kSceneryTooLarge + std::to_string(n) + what;
  };
  const Case cases[] = {
      {"readings", {bytes, 100, 100, 200}, limit(100, msg::kTooManyReadings)},
      {"bytes", {bytes - 1, 101, 100, 200}, limit(bytes - 1, msg::kTooManyBytes)},
      {"poles", {bytes, 101, 99, 200}, limit(99, msg::kTooManyPoles)},
      {"track points", {bytes, 101, 100, 199}, limit(199, msg::kTooManyPoints)},
  };
  SceneryWorld world;
  EXPECT_EQ(ReadWithin(files, {bytes, 101, 100, 200}, world), "");
  EXPECT_EQ(world.poles.size(), 101u);
  EXPECT_EQ(world.stats.tracks, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadWithin(files, c.budget, world), c.message);
  }
}

// Includes within includes, ten at each of nine levels, would read a file 10^9 times: the
// reading is refused at the budget's million readings, in a few seconds, not hours.
TEST(SceneryReader, AnExponentialIncludeIsRefusedAtTheReadingsLimit) {
  Files files = {{"main.scn", "include l0.scm end\n"}};
  for (int level = 0; level < 9; ++level) {
    std::string text;
    for (int k = 0; k < 10; ++k) text += "include l" + std::to_string(level + 1) + ".scm end\n";
    files.push_back({"l" + std::to_string(level) + ".scm", text});
  }
  files.push_back({"l9.scm", "include poles/p1.inc 1 1 2 3 0 end\n" + Straight(0, 0, 10, 0)});
  const auto start = std::chrono::steady_clock::now();
  SceneryWorld world;
  EXPECT_EQ(
      ReadWithin(files, ReaderBudget{}, world),
      msg::kSceneryTooLarge + std::to_string(ReaderBudget{}.readings) + msg::kTooManyReadings);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 20);
}

// An include of thousands of words is no include a scenery holds: read past, not held, and
// counted; what follows it is read.
TEST(SceneryReader, AnIncludeOfThousandsOfWordsIsDropped) {
  std::string words;
  for (int k = 0; k < 5000; ++k) words += " w" + std::to_string(k);
  const Files files = {{"main.scn", "include poles/p1.inc 1" + words + " end\n" +
                                        "include poles/p1.inc 1 1 2 3 0 end\n"}};
  SceneryWorld world;
  ASSERT_EQ(ReadWithin(files, ReaderBudget{}, world), "");
  EXPECT_EQ(world.poles.size(), 2u);
  EXPECT_EQ(world.stats.dropped, 1);
}

// One track placed again at the same place, by a template included twice or a copy, is the same
// track: kept once and counted as dropped; elsewhere it is another track.
TEST(SceneryReader, ATrackPlacedTwiceAtOnePlaceIsKeptOnce) {
  const std::string track = Straight(0, 0, 10, 0) + Straight(0, 5, 10, 5);
  const Files files = {{"main.scn", "include t.scm end\ninclude t.scm end\n" + track +
                                        "origin 5 0 0\ninclude t.scm end\nendorigin\n"},
                       {"t.scm", track}};
  SceneryWorld world;
  ASSERT_EQ(ReadWithin(files, ReaderBudget{}, world), "");
  EXPECT_EQ(world.stats.tracks, 4);  // two tracks at two places
  EXPECT_EQ(world.stats.dropped, 4);
}

// The program's own modules by one rule, any letter case and any folder: the wire module is
// never read, the masts module only not by the run that places the masts anew.
TEST(SceneryReader, TheProgramsOwnModulesArePassedOverByOneRule) {
  struct Case {
    const char* include;
    bool skipMasts, read;
  };
  const Case cases[] = {
      {"trelin.scm", false, false},           {"Lin\\TRELIN.SCM", false, false},
      {"trelin-maszty.scm", false, true},     {"trelin-maszty.scm", true, false},
      {"lin/Trelin-Maszty.SCM", true, false}, {"moje-trelin-maszty.scm", true, true},
      {"trelin.scm.bak", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.include) + (c.skipMasts ? " (masts passed over)" : ""));
    test::TempFolder tmp;
    std::string path = c.include;
    std::replace(path.begin(), path.end(), '\\', '/');
    test::WriteFile(tmp / "scenery/main.scn", std::string("include ") + c.include + " end\n");
    test::WriteFile(tmp / ("scenery/" + path), Straight(0, 0, 10, 0));
    test::RecordingFeedback feedback;
    SceneryWorld world;
    const Settings settings = TwoTypes(tmp.Folder());
    SceneryReader reader(settings, feedback);
    if (c.skipMasts) reader.SkipModule("trelin-maszty.scm");
    reader.Read("main.scn", world);
    EXPECT_EQ(world.stats.tracks, c.read ? 1 : 0);
  }
}

// Whether a path can be a track: its control polygon against the line between its ends.
TEST(TrackNetworkTest, PathsWithControlsFarLongerThanTheirTrackAreNoTracks) {
  const double quarter = 4.0 / 3 * (std::sqrt(2.0) - 1) * 300;
  struct Case {
    const char* name;
    BezierPath path;
    bool plausible;
  } cases[] = {
      {"a straight", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {50, 0, 0}}, true},
      {"a straight of 10,000 km", {{-5e6, 0, 0}, {0, 0, 0}, {0, 0, 0}, {5e6, 0, 0}}, true},
      {"a quarter circle", {{0, 0, 0}, {quarter, 0, 0}, {0, 0, -quarter}, {300, 0, 300}}, true},
      {"a half circle", {{0, 0, 0}, {400, 0, 0}, {400, 0, 0}, {0, 0, 600}}, true},
      {"a loop of a turning wye", {{0, 0, 0}, {150, 0, 0}, {150, 0, 0}, {0, 0, 20}}, true},
      {"controls of 5,000 km on 10 m", {{0, 0, 0}, {5e6, 0, 0}, {0, 0, 0}, {10, 0, 0}}, false},
      {"a vector that was the next point",
       {{0, 0, 0}, {5000, 0, 3000}, {0, 0, 0}, {40, 0, 0}},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(TrackNetwork::Plausible(c.path), c.plausible) << c.name;
}

// A polyline holds about a point per metre of its control polygon at most, and never more
// than kMostPathPoints, however long or bent its curve.
TEST(TrackNetworkTest, PointsFollowTheLengthOfTheTrack) {
  struct Case {
    BezierPath path;
    std::size_t most;
  } cases[] = {
      {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {5e6, 0, 0}}, 2},
      {{{0, 0, 0}, {0.4, 0, 0}, {0, 0, -0.4}, {1, 0, 1}}, 4},
      {{{0, 0, 0}, {30, 0, 0}, {-30, 0, 0}, {10, 0, 40}}, 2 * 130 + 1},
      {{{0, 0, 0}, {4e6, 0, 0}, {0, 0, -4e6}, {4e6, 0, 4e6}}, TrackNetwork::kMostPathPoints},
      {{{0, 0, 0}, {9e6, 0, 9e6}, {-9e6, 0, 9e6}, {10, 0, 0}}, TrackNetwork::kMostPathPoints},
  };
  for (const Case& c : cases) {
    TrackNetwork net;
    ASSERT_TRUE(net.AddPath(c.path, 0, TrackKind::Normal));
    EXPECT_LE(net.PointCount(0), c.most) << c.path.p2[0];
    EXPECT_GE(net.PointCount(0), 2u);
  }
}

// Ends heaped at one point join a few each, not all the others: no scenery's layout has more,
// and joining all would cost the square of their number.
TEST(TrackNetworkTest, EndsAtOnePointJoinAtMostTheMostJoints) {
  TrackNetwork net;
  for (int k = 0; k < 40; ++k)
    net.AddPath(
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10 * std::cos(k * 0.1), 0, 10 * std::sin(k * 0.1)}}, 0,
        TrackKind::Normal);
  net.Finish(45);
  for (PathEnd e = 0; e < 80; e += 2) EXPECT_EQ(net.Joined(e).size(), TrackNetwork::kMostJoints);
  EXPECT_TRUE(net.Joined(1).empty());
}

TEST(TrackNetworkTest, EndsWithinATenthOfAMetreJoinAndWalksGoOnUnderTheKinkLimit) {
  TrackNetwork net;
  auto add = [&](double x0, double y0, double x1, double y1) {
    net.AddPath({{x0, 0, y0}, {0, 0, 0}, {0, 0, 0}, {x1, 0, y1}}, 0, TrackKind::Normal);
  };
  add(0, 0, 100, 0);                                          // 0
  add(100.05, 0.05, 200, 10);                                 // 1: on, a small kink
  add(100, 0, 100 + 50 * std::cos(1.0), 50 * std::sin(1.0));  // 2: 57 degrees off
  add(300, 0, 200.2, 0);                                      // 3: 0.2 m from the end of 1
  add(200, 10, 300, 10.5);                                    // 4: joined at its first point
  net.Finish(45);
  auto links = [&](PathEnd e) {
    std::vector<std::pair<PathEnd, bool>> out;
    for (const JointLink& l : net.Joined(e)) out.push_back({l.end, l.continues});
    std::sort(out.begin(), out.end());
    return out;
  };
  using L = std::vector<std::pair<PathEnd, bool>>;
  EXPECT_EQ(links(1), (L{{2, true}, {4, false}}));  // end of 0: on into 1, not into 2
  EXPECT_EQ(links(2), (L{{1, true}, {4, false}}));
  EXPECT_EQ(links(4), (L{{1, false}, {2, false}}));
  EXPECT_EQ(links(3), (L{{8, true}}));
  EXPECT_TRUE(links(7).empty());
  EXPECT_TRUE(links(0).empty());
}

}  // namespace
}  // namespace trelin
