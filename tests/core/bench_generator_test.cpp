// The benchmark's scenery generator: its sceneries are what the engine is measured on, so they
// must be read completely by the scan and must wire the same way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/numbers.h"
#include "bench/scenery_generator.h"
#include "bench/track_text.h"
#include "core/editing_support.h"
#include "engine/pairing/neighbours.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wires/span_batch.h"
#include "engine/wiring_run.h"
#include "platform/files.h"
#include "platform/text_writer.h"
#include "support/test_support.h"

namespace trelin {
namespace {

bench::SceneryParams SmallScenery() {
  bench::SceneryParams p;
  p.poles = 3001;  // odd: the last place of the last line has one pole
  p.files = 12;
  p.linesPerPole = 6;
  p.seed = 5;
  return p;
}

Settings ReadSettings(const std::string& programFolder) {
  test::RecordingFeedback feedback;
  Settings settings;
  ReadSettings(programFolder, settings, feedback);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_FALSE(settings.SimulatorFolder.empty());
  return settings;
}

struct Wired {
  std::string module, data;
  RunStats stats;
};

Wired Wire(const bench::GeneratedScenery& made, std::uint64_t seed) {
  Settings settings = ReadSettings(made.programFolder);
  test::RecordingFeedback feedback;
  Wired out;
  out.stats = WireScenery(made.programFolder, settings, &made.sceneryName, seed, feedback).stats;
  out.module = test::ReadFile(made.programFolder + "trelin.scm");
  out.data = test::ReadFile(made.programFolder + "dane.bin");
  return out;
}

TEST(BenchGenerator, SameSeedGivesTheSameSceneryAndTheSameWires) {
  test::TempFolder one, two;
  const auto a = bench::GenerateScenery(SmallScenery(), one.Folder());
  const auto b = bench::GenerateScenery(SmallScenery(), two.Folder());
  EXPECT_EQ(a.bytes, b.bytes);
  const Wired first = Wire(a, 42), again = Wire(b, 42);
  ASSERT_EQ(first.stats.poles, 3001);
  EXPECT_GT(first.stats.spans, 2900);  // nearly every pole joined on both sides
  EXPECT_EQ(first.data.size(), 3001u * 46);
  EXPECT_TRUE(first.module == again.module);
  EXPECT_TRUE(first.data == again.data);
  // Another sag seed moves the sags only: the same spans, links, turns and crossings.
  const Wired other = Wire(a, 43);
  EXPECT_FALSE(other.module == first.module);
  EXPECT_TRUE(other.data == first.data);
}

TEST(BenchGenerator, ScanReadsEveryFileAndRecognisesEveryPoleAlongItsTrack) {
  test::TempFolder folder;
  const auto made = bench::GenerateScenery(SmallScenery(), folder.Folder());
  const Settings settings = ReadSettings(made.programFolder);
  PoleTable poles;
  test::RecordingFeedback feedback;
  SceneryScan scan(settings, poles, feedback);
  scan.Run(made.sceneryName);
  EXPECT_EQ(static_cast<std::int64_t>(poles.size()) - 1, made.poleEntries);
  EXPECT_EQ(made.poleEntries, 3001);
  // Every file once whatever the spelling of its includes; the one missing file is skipped.
  EXPECT_EQ(scan.Stats().files, made.files);
  EXPECT_EQ(scan.Stats().bytesIn, made.bytes);
  int types[4] = {0, 0, 0, 0};
  for (std::size_t n = 1; n < poles.size(); ++n) ++types[poles[n].type];
  EXPECT_GT(types[1], 0);
  EXPECT_GT(types[2], 0);
  EXPECT_GT(types[3], 0);

  // The pole's own x axis (its z angle 180 - rotZ) points along the span to its neighbour.
  FindNeighbours(poles, settings.MinPoleDistance, settings.MaxPoleDistance, feedback);
  int along = 0, chosen = 0;
  for (std::size_t n = 1; n < poles.size(); ++n) {
    const Pole& p = poles[n];
    if (!p.first) continue;
    const Pole& q = poles[static_cast<std::size_t>(p.first)];
    const double angle = DegToRad(180 - p.rotZ);
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double across = std::fabs(-std::sin(angle) * dx + std::cos(angle) * dy);
    ++chosen;
    along += across < 0.1 * std::hypot(dx, dy);
  }
  EXPECT_GT(chosen, 2990);
  EXPECT_GT(along, chosen * 99 / 100);
}

struct Scanned {
  PoleTable poles;
  std::vector<std::string> files, statuses;
  ScanStats stats;
  bool failed = false;
};

Scanned ScanAll(const Settings& settings, const std::string& scenery, int threads) {
  Scanned out;
  test::RecordingFeedback feedback;
  SceneryScan scan(settings, out.poles, feedback, threads);
  try {
    scan.Run(scenery);
  } catch (const RunFailure&) {
    out.failed = true;
  }
  out.files = scan.Files();
  out.stats = scan.Stats();
  out.statuses = feedback.statuses;
  return out;
}

void ExpectSameScan(const Scanned& a, const Scanned& b) {
  EXPECT_EQ(a.failed, b.failed);
  EXPECT_EQ(a.files, b.files);
  EXPECT_EQ(a.statuses, b.statuses);
  EXPECT_EQ(a.stats.files, b.stats.files);
  EXPECT_EQ(a.stats.bytesIn, b.stats.bytesIn);
  ASSERT_EQ(a.poles.size(), b.poles.size());
  for (std::size_t n = 1; n < a.poles.size(); ++n) {
    const Pole &p = a.poles[n], &q = b.poles[n];
    ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z && p.rotZ == q.rotZ && p.rotX == q.rotX &&
                p.rotY == q.rotY && p.type == q.type)
        << "pole " << n;
  }
}

TEST(BenchGenerator, FilesReadByThreadsAreTheFilesReadOneAfterAnother) {
  test::TempFolder folder;
  const auto made = bench::GenerateScenery(SmallScenery(), folder.Folder());
  const Settings settings = ReadSettings(made.programFolder);
  const Scanned reference = ScanAll(settings, made.sceneryName, 0);
  ASSERT_FALSE(reference.failed);
  for (int threads : {1, 3})
    ExpectSameScan(reference, ScanAll(settings, made.sceneryName, threads));
  // A rotation too large for 32 bits halfway through a file halfway down the list ends the scan
  // there: the poles before it stay.
  const std::string name = reference.files[reference.files.size() / 2];
  const std::string path = platform::ResolvePath(settings.SimulatorFolder + "scenery\\" + name);
  std::string text = test::ReadFile(path);
  text.insert(text.find('\n', text.size() / 2) + 1,
              "include trakcja/slup_a.inc 1 5 5 5 1e12 0 0 end\r\n");
  test::WriteFile(path, text);
  const Scanned failed = ScanAll(settings, made.sceneryName, 0);
  ASSERT_TRUE(failed.failed);
  EXPECT_GT(failed.poles.size(), 1000u);
  EXPECT_LT(failed.poles.size(), reference.poles.size() - 200);
  for (int threads : {1, 3}) ExpectSameScan(failed, ScanAll(settings, made.sceneryName, threads));
}

TEST(BenchGenerator, NeighboursChosenByThreadsAreTheChoicesOfAllPairs) {
  test::TempFolder folder;
  const auto made = bench::GenerateScenery(SmallScenery(), folder.Folder());
  const Settings settings = ReadSettings(made.programFolder);
  PoleTable oracle;
  test::RecordingFeedback feedback;
  SceneryScan(settings, oracle, feedback).Run(made.sceneryName);
  const PoleTable scanned = oracle;
  FindNeighboursAllPairs(oracle, settings.MinPoleDistance, settings.MaxPoleDistance);
  std::vector<std::string> sequentialStatuses;
  for (int threads : {0, 3}) {
    SCOPED_TRACE(threads);
    PoleTable poles = scanned;
    test::RecordingFeedback progress;
    FindNeighbours(poles, settings.MinPoleDistance, settings.MaxPoleDistance, progress, threads);
    for (std::size_t n = 1; n < poles.size(); ++n) {
      ASSERT_EQ(poles[n].first, oracle[n].first) << "pole " << n;
      ASSERT_EQ(poles[n].second, oracle[n].second) << "pole " << n;
    }
    ASSERT_EQ(progress.statuses.size(), 3001u);
    if (threads == 0) sequentialStatuses = progress.statuses;
    EXPECT_EQ(progress.statuses, sequentialStatuses);
  }
}

// What drawing the spans did, in order.
class EventMarks : public RunMarks {
 public:
  void AddLink(std::int64_t n) override { events.push_back("link " + std::to_string(n)); }
  void MarkTurned(std::int64_t n) override { events.push_back("turned " + std::to_string(n)); }
  void MarkCrossed(std::int64_t n) override { events.push_back("crossed " + std::to_string(n)); }
  std::vector<std::string> events;
};

struct Drawn {
  std::string module;
  std::vector<std::string> events, statuses;
  bool failed = false;
};

// Draws the spans with SpanDrawer one after another (threads < 0) or with DrawSpans.
Drawn DrawAll(const Settings& settings, const PoleTable& poles, const SpanList& spans,
              const std::string& path, int threads) {
  Drawn out;
  platform::TextWriter module;
  EXPECT_TRUE(module.Open(path, platform::TextWriter::Mode::Truncate));
  EventMarks marks;
  test::RecordingFeedback feedback;
  try {
    if (threads < 0) {
      SagRandom random(9);
      SpanDrawer drawer(settings, module, random, static_cast<std::int64_t>(poles.size()) - 1,
                        marks, feedback);
      for (const auto& [a, b] : spans) {
        marks.AddLink(a);
        marks.AddLink(b);
        drawer.DrawSpan(SpanPoleOf(poles, a), SpanPoleOf(poles, b));
      }
    } else {
      DrawSpans(settings, poles, spans, 9, module, marks, feedback, threads);
    }
  } catch (const RunFailure&) {
    out.failed = true;
  }
  module.Close();
  if (std::filesystem::is_regular_file(path)) out.module = test::ReadFile(path);
  out.events = marks.events;
  out.statuses = feedback.statuses;
  return out;
}

TEST(BenchGenerator, SpansDrawnByThreadsAreTheSpansDrawnOneAfterAnother) {
  test::TempFolder folder;
  const auto made = bench::GenerateScenery(SmallScenery(), folder.Folder());
  Settings settings = ReadSettings(made.programFolder);
  settings.TurnIntervalFrom = 0;  // many turned spans, and crossings with them
  settings.TurnIntervalTo = 40;
  PoleTable poles;
  test::RecordingFeedback feedback;
  SceneryScan(settings, poles, feedback).Run(made.sceneryName);
  FindNeighbours(poles, settings.MinPoleDistance, settings.MaxPoleDistance, feedback);
  SpanList spans;
  PairNeighbours(poles, [&](std::int64_t a, std::int64_t b) { spans.emplace_back(a, b); });
  ASSERT_GT(spans.size(), 2000u);
  const std::string path = folder / "out.scm";
  const std::size_t middle = static_cast<std::size_t>(spans[spans.size() / 2].second);
  const double x = poles[middle].x;
  for (bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "a span in the middle fails" : "all spans drawn");
    // A pole that is not finite stops the run at its first span.
    if (failing) poles[middle].x = NAN;
    const Drawn reference = DrawAll(settings, poles, spans, path, -1);
    EXPECT_EQ(reference.failed, failing);
    EXPECT_GT(reference.module.size(), 1000000u);
    auto count = [&](const char* kind) {
      return std::count_if(reference.events.begin(), reference.events.end(),
                           [&](const std::string& e) { return e.rfind(kind, 0) == 0; });
    };
    EXPECT_GT(count("turned"), 100);
    EXPECT_GT(count("crossed"), 20);
    for (int threads : {0, 1, 3}) {
      SCOPED_TRACE(threads);
      const Drawn drawn = DrawAll(settings, poles, spans, path, threads);
      EXPECT_EQ(drawn.failed, reference.failed);
      EXPECT_TRUE(drawn.module == reference.module);
      EXPECT_EQ(drawn.events, reference.events);
      EXPECT_EQ(drawn.statuses, reference.statuses);
    }
  }
#ifndef _WIN32
  // A file that cannot take the declarations (a file size limit, as a full disk) stops the run
  // at the span whose writing failed.
  poles[middle].x = x;
  const test::FileSizeLimit limit(256 << 10);
  const Drawn reference = DrawAll(settings, poles, spans, path, -1);
  ASSERT_TRUE(reference.failed);
  EXPECT_LT(reference.statuses.size(), spans.size());
  for (int threads : {0, 3}) {
    SCOPED_TRACE(threads);
    const Drawn drawn = DrawAll(settings, poles, spans, path, threads);
    EXPECT_TRUE(drawn.failed);
    EXPECT_EQ(drawn.events, reference.events);
    EXPECT_EQ(drawn.statuses, reference.statuses);
  }
#endif
}

// The dense file of tracks that the benchmark reads: every node, template instances included,
// read without a node dropped, and the turnouts joined into the lines.
TEST(BenchGenerator, DenseTrackFileReadsWithoutDroppingANode) {
  test::TempFolder folder;
  const auto made = bench::WriteDenseTrackFile(folder.Folder(), 10000);
  EXPECT_GT(made.bytes, 3000000);
  const Settings settings = ReadSettings(made.programFolder);
  test::RecordingFeedback feedback;
  SceneryWorld world;
  SceneryReader(settings, feedback).Read(made.sceneryName, world);
  EXPECT_EQ(world.stats.tracks, made.trackNodes);
  EXPECT_EQ(world.stats.dropped, 0);
  EXPECT_EQ(world.stats.files, 2);  // the template is read from the disk once
  std::int64_t diverging = 0, deadEnds = 0;
  for (std::size_t p = 0; p < world.tracks.Paths(); ++p) {
    diverging += world.tracks.KindOf(p) == TrackKind::SwitchDiverging;
    for (PathEnd e : {PathEnd(2 * p), PathEnd(2 * p + 1)})
      deadEnds += world.tracks.Joined(e).empty();
  }
  EXPECT_EQ(diverging, made.trackNodes / 25);
  // Each line's two ends and each turnout's diverging end lead nowhere.
  EXPECT_EQ(deadEnds, 2 * (made.trackNodes / 500) + diverging);
}

}  // namespace
}  // namespace trelin
