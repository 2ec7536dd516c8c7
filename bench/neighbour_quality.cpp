/*
 * Scores the rules that pair poles into spans against the true spans of a generated scenery, then
 * times whole wirings. MeasureQuality loads the settings, the true spans and the structure kinds,
 * scans the scenery into a pole table and gathers one list of spans per rule, which PrintQuality
 * and PrintKinds compare with the truth through Scores. The comparison rests on one numbering of
 * the poles, shared by the spans, the kinds and the table. Timing comes last and removes two files
 * from the program folder when it is done.
 */
#include "bench/neighbour_quality.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "base/ordered_jobs.h"
#include "bench/quiet_feedback.h"
#include "bench/true_spans.h"
#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"
#include "engine/pairing/track_rule.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"

namespace trelin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The spans that one rule draws, a < b, sorted.
std::vector<TrueSpan> Drawn(PoleTable poles, const Settings& s, double tolerance) {
  // `poles` is taken by value because the search leaves its finds in the table, where
  // PairNeighbours reads them; so the next rule starts from the table as scanned.
  QuietFeedback quiet;
  if (tolerance > 0)
    FindNeighboursAlongTrack(poles, s.MinPoleDistance, s.MaxPoleDistance, tolerance, quiet);
  else
    FindNeighbours(poles, s.MinPoleDistance, s.MaxPoleDistance, quiet);
  std::vector<TrueSpan> spans;
  PairNeighbours(poles, [&](std::int64_t i, std::int64_t j) { spans.push_back({i, j}); });
  std::sort(spans.begin(), spans.end());
  return spans;
}

// The spans a rule drew, with their kinds told by the structures of their poles.
struct RuleSpans {
  // Becomes the prefix of the printed names, as in nearest_spans.
  std::string rule;
  std::vector<TrueSpan> drawn;
};

// How many of `truth` `drawn` holds and how many it holds besides, of one kind or of all.
struct Score {
  // Each drawn span adds to `found` or to `spurious`, so these two sum to the spans drawn.
  long long truth = 0, found = 0, spurious = 0;
};

// Looks up the kind of a span from the kinds of its two poles. Poles count from 1, so the table
// has one slot more than there are poles. A pole that the list leaves out, or a number outside the
// table, counts as open line.
class StructureKinds {
 public:
  StructureKinds(const PoleKinds& kinds, std::int64_t poles)
      : of_(poles + 1, StructureKind::OpenLine) {
    for (const auto& [pole, kind] : kinds)
      if (pole <= poles) of_[static_cast<std::size_t>(pole)] = kind;
  }
  StructureKind Of(const TrueSpan& s) const {
    auto kind = [&](std::int64_t n) {
      return n >= 0 && n < static_cast<std::int64_t>(of_.size()) ? of_[static_cast<std::size_t>(n)]
                                                                 : StructureKind::OpenLine;
    };
    return SpanKind(kind(s.a), kind(s.b));
  }

 private:
  std::vector<StructureKind> of_;
};

// The score of every kind, then of all of them.
std::vector<Score> Scores(const std::vector<TrueSpan>& drawn, const std::vector<TrueSpan>& truth,
                          const StructureKinds& kinds) {
  // One slot per kind and a last one for the total, which PrintQuality takes with back().
  std::vector<Score> scores(kStructureKinds + 1);
  // The pointer to a member lets one lambda raise any of the three counters, once for the span's
  // kind and once for the total.
  auto add = [&](const TrueSpan& s, long long Score::*field) {
    ++(scores[static_cast<std::size_t>(kinds.Of(s))].*field);
    ++(scores[kStructureKinds].*field);
  };
  for (const TrueSpan& s : truth) add(s, &Score::truth);
  // The binary search needs `truth` sorted, which MeasureQuality sees to; `drawn` may come in any
  // order. With truth 1-2, 2-3, 3-4 and drawn 1-2, 2-4, one span is found and one is spurious,
  // 33.33 % of the true spans each.
  for (const TrueSpan& s : drawn)
    add(s, std::binary_search(truth.begin(), truth.end(), s) ? &Score::found : &Score::spurious);
  return scores;
}

// A `whole` of 0 is taken as 1 to avoid dividing by zero, so 3 spurious spans of a kind without
// true ones print as 300.00.
double Percent(long long part, long long whole) {
  return 100.0 * static_cast<double>(part) / static_cast<double>(std::max(whole, 1LL));
}

void PrintQuality(const std::string& rule, const std::vector<TrueSpan>& drawn,
                  const std::vector<TrueSpan>& truth, const StructureKinds& kinds) {
  const Score all = Scores(drawn, truth, kinds).back();
  std::printf("%s_spans: %zu\n", rule.c_str(), drawn.size());
  std::printf("%s_true_spans_drawn: %lld\n", rule.c_str(), all.found);
  std::printf("%s_true_spans_drawn_pct: %.2f\n", rule.c_str(), Percent(all.found, all.truth));
  std::printf("%s_spurious_spans: %lld\n", rule.c_str(), all.spurious);
  std::printf("%s_spurious_pct_of_true: %.2f\n", rule.c_str(), Percent(all.spurious, all.truth));
}

// Kind by kind, and all together, every rule's share of the true spans and its spurious spans
// side by side.
void PrintKinds(const std::vector<RuleSpans>& rules, const std::vector<TrueSpan>& truth,
                const StructureKinds& kinds) {
  std::vector<std::vector<Score>> scores;
  for (const RuleSpans& r : rules) scores.push_back(Scores(r.drawn, truth, kinds));
  // Runs one step past the kinds to reach the total. The count of true spans is the same for all
  // rules, so the first rule's score gives it; `rules` must not be empty.
  for (int k = 0; k <= kStructureKinds; ++k) {
    const std::string kind(k < kStructureKinds ? kStructureKindNames[k] : "all");
    std::printf("%s_true_spans: %lld\n", kind.c_str(), scores.front()[k].truth);
    for (std::size_t r = 0; r < rules.size(); ++r)
      std::printf("%s_%s_true_spans_drawn_pct: %.2f\n", kind.c_str(), rules[r].rule.c_str(),
                  Percent(scores[r][k].found, scores[r][k].truth));
    for (std::size_t r = 0; r < rules.size(); ++r)
      std::printf("%s_%s_spurious_spans: %lld (%.2f%% of true)\n", kind.c_str(),
                  rules[r].rule.c_str(), scores[r][k].spurious,
                  Percent(scores[r][k].spurious, scores[r][k].truth));
  }
}

// The spans that the track-guided rule draws on the scenery as the simulator reads it.
std::vector<TrueSpan> DrawnAlongTracks(const GeneratedScenery& made, Settings s,
                                       std::int64_t& poles, TrackRuleStats& stats) {
  QuietFeedback quiet;
  // `s` is a copy, so this limit does not reach the caller's settings or the timed wirings.
  s.TrackRule.WireLimit = kTrackWireLimit;
  SceneryWorld world;
  SceneryReader(s, quiet, WorkerThreads()).Read(made.sceneryName, world, s.TrackRule.KinkLimit);
  // Slot 0 of the table holds no pole, so the count is one less than its size.
  poles = static_cast<std::int64_t>(world.poles.size()) - 1;
  TrackRuleResult result = FindSpansAlongTracks(world, s, quiet, WorkerThreads());
  stats = result.stats;
  std::vector<TrueSpan> spans;
  for (const auto& [a, b] : result.spans) spans.push_back({a, b});
  return spans;
}

// %g drops needless zeros: 5 gives along_tol_5 and 2.5 gives along_tol_2.5.
std::string RuleName(double tolerance) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "along_tol_%g", tolerance);
  return buf;
}

// The huge starting times let the first round measured replace them.
struct Wiring {
  double total = 1e300, cpu = 1e300;  // seconds; cpu: the process's processor time (std::clock)
  RunStats stats;
};

// One whole wiring of the scenery with the along-track tolerance `tolerance` (0: the
// nearest-pole rule).
Wiring WireOnce(const GeneratedScenery& made, Settings settings, double tolerance,
                std::uint64_t seed) {
  QuietFeedback quiet;
  settings.AlongTrackTolerance = tolerance;
  const auto start = Clock::now();
  const std::clock_t cpuStart = std::clock();
  RunStats stats;
  {
    // The block ends the feedback before the clocks are read, so whatever it still does on
    // destruction is within the measured time.
    ThrottledFeedback status(quiet);
    stats = WireScenery(made.programFolder, settings, &made.sceneryName, seed, status).stats;
  }
  return {std::chrono::duration<double>(Clock::now() - start).count(),
          static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC, stats};
}

void PrintWiring(const char* rule, const Wiring& w) {
  std::printf("%s_wire_s: %.3f\n", rule, w.total);
  std::printf("%s_neighbours_s: %.3f\n", rule, w.stats.neighbourSeconds);
  std::printf("%s_spans_s: %.3f\n", rule, w.stats.spanSeconds);
  std::printf("%s_bytes_out: %lld\n", rule, static_cast<long long>(w.stats.bytesOut));
}

// Needs at least one value. An even count gives the mean of the middle two: 3, 1, 2, 4 sorts to 1,
// 2, 3, 4 and gives 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Index 0 is the nearest-pole rule and 1 the along-track rule in all the arrays here. The rules
// take turns within a round, so a machine that slows down over time burdens both. `o.tolerances`
// must not be empty.
void Timing(const GeneratedScenery& made, const Settings& settings, const QualityOptions& o) {
  const double tolerance = o.tolerances.front();
  Wiring best[2];
  double cpu[2] = {1e300, 1e300};
  std::vector<double> totals[2];
  for (int round = 0; round < std::max(1, o.repeat); ++round)
    for (int rule = 0; rule < 2; ++rule) {
      Wiring w = WireOnce(made, settings, rule ? tolerance : 0, o.seed);
      std::printf("%s_wire_round_%d_s: %.3f\n", rule ? "along" : "nearest", round + 1, w.total);
      // The whole wiring is kept, so the neighbour and span seconds printed later belong to the
      // same round as the total. The least processor time may come from another round.
      if (w.total < best[rule].total) best[rule] = w;
      cpu[rule] = std::min(cpu[rule], w.cpu);
      totals[rule].push_back(w.total);
    }
  // The fastest wiring of each rule, and the least processor time, which other work on the
  // machine disturbs less.
  std::printf("timed_tolerance: %g\n", tolerance);
  PrintWiring("nearest", best[0]);
  PrintWiring("along", best[1]);
  // Below 1 the along-track rule is the faster: 0.9 s against 1.2 s gives 0.750.
  std::printf("along_time_ratio: %.3f\n", best[1].total / best[0].total);
  // The median as well: with other work on the machine one lucky round can decide the fastest.
  const double median[2] = {Median(totals[0]), Median(totals[1])};
  std::printf("nearest_wire_median_s: %.3f\nalong_wire_median_s: %.3f\n", median[0], median[1]);
  std::printf("along_median_ratio: %.3f\n", median[1] / median[0]);
  std::printf("nearest_cpu_s: %.3f\nalong_cpu_s: %.3f\n", cpu[0], cpu[1]);
  std::printf("along_cpu_ratio: %.3f\n", cpu[1] / cpu[0]);
  std::printf("along_neighbours_ratio: %.3f\n",
              best[1].stats.neighbourSeconds / best[0].stats.neighbourSeconds);
  // The name is appended as it stands, so the folder's path must end in a separator. A file that
  // is not there is no error to remove.
  std::filesystem::remove(made.programFolder + "trelin.scm");
  std::filesystem::remove(made.programFolder + "dane.bin");
}

}  // namespace

int MeasureQuality(const GeneratedScenery& made, const QualityOptions& o) {
  QuietFeedback quiet;
  Settings settings;
  ReadSettings(made.programFolder, settings, quiet);
  // A single message while reading the settings is enough to give up.
  if (quiet.messages > 0 || settings.SimulatorFolder.empty()) return 1;
  std::vector<TrueSpan> truth;
  try {
    truth = ReadTrueSpans(made.programFolder + kTrueSpansFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s (made without --realistic?)\n", e.what());
    return 1;
  }
  // Scores searches this list by halves, so it must be sorted before any rule is scored.
  std::sort(truth.begin(), truth.end());
  PoleKinds poleKinds;
  try {
    poleKinds = ReadStructureKinds(made.programFolder + kStructureKindsFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s (made by an older generator?)\n", e.what());
    return 1;
  }
  PoleTable poles;
  SceneryScan(settings, poles, quiet).Run(made.sceneryName);
  const auto n = static_cast<std::int64_t>(poles.size()) - 1;
  // The true spans are numbered in the order of the entries; outside the window they would
  // show that the scan numbered the poles otherwise.
  long long outside = 0;
  for (const TrueSpan& s : truth) {
    // A span whose larger number lies past the table gets -1 instead of a read beyond the end, and
    // so falls outside a window that starts at 0 or more.
    const double d = s.b <= n ? PoleDistance(poles[s.a], poles[s.b]) : -1;
    outside += !(settings.MinPoleDistance <= d && d <= settings.MaxPoleDistance);
  }
  std::printf("poles: %lld\n", static_cast<long long>(n));
  std::printf("true_spans: %zu\n", truth.size());
  std::printf("true_spans_outside_window: %lld\n", outside);
  const StructureKinds kinds(poleKinds, n);
  std::vector<RuleSpans> rules;
  // A tolerance of 0 selects the nearest-pole rule in Drawn, which is why the loop below passes
  // over such tolerances.
  rules.push_back({"nearest", Drawn(poles, settings, 0)});
  for (double tolerance : o.tolerances)
    if (tolerance > 0) rules.push_back({RuleName(tolerance), Drawn(poles, settings, tolerance)});
  std::int64_t read = 0;
  TrackRuleStats stats;
  // This call also fills `read` and `stats`, so it has to come before they are printed.
  rules.push_back({"track", DrawnAlongTracks(made, settings, read, stats)});
  for (const RuleSpans& r : rules) PrintQuality(r.rule, r.drawn, truth, kinds);
  // The true spans number the poles as the scan does; the reader must give the same list.
  std::printf("track_poles_read: %lld\n", static_cast<long long>(read));
  std::printf(
      "track_wire_poles: %lld\ntrack_side_poles: %lld\ntrack_legs: %lld\n"
      "track_trackless: %lld\ntrack_duplicates: %lld\n",
      static_cast<long long>(stats.wirePoles), static_cast<long long>(stats.sidePoles),
      static_cast<long long>(stats.legs), static_cast<long long>(stats.trackless),
      static_cast<long long>(stats.duplicates));
  PrintKinds(rules, truth, kinds);
  // Brings the quality figures out before the wirings, which can take long; a `repeat` of 0 leaves
  // the timing out.
  std::fflush(stdout);
  if (o.repeat > 0) Timing(made, settings, o);
  return 0;
}

}  // namespace trelin::bench
