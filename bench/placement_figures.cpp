#include "bench/placement_figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/ordered_jobs.h"
#include "bench/quiet_feedback.h"
#include "bench/true_masts.h"
#include "editing/commands.h"
#include "engine/electrify/electrify_run.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"

namespace trelin::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kAlong = 10;   // m: a placed mast this close along the track matches
constexpr double kSame = 1;     // m: feet this close across the track lie on one track
constexpr double kReach = 8;    // m: a mast this close beside a track stands on it
constexpr double kStep = 2;     // m between the samples of a track
constexpr double kCell = 10;    // m: the cells the samples and the feet are filed in
constexpr double kArrow = 0.5;  // m: the wire's sideways arrow that the curve rule allows
// m: a placed mast this close along its track to a true one stands where the line carried wire
// (the layout's lines end their wire before their tracks end, and its sidings carry none)
constexpr double kWired = 150;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A mast's foot on the centre line of its nearest track, and the track's direction there.
struct Foot {
  double x = 0, y = 0, tx = 1, ty = 0;
  std::uint32_t path = 0;
  double s = 0;
};

// Points filed by the cell they lie in.
class Cells {
 public:
  explicit Cells(double side = kCell) : side_(side) {}
  void Add(double x, double y, std::uint32_t item) {
    cells_[Key(Cell(x), Cell(y))].push_back(item);
  }
  // Calls `f` for every item of the cells within `reach` of (x, y).
  template <typename F>
  void Near(double x, double y, double reach, F&& f) const {
    for (std::int64_t gx = Cell(x - reach); gx <= Cell(x + reach); ++gx)
      for (std::int64_t gy = Cell(y - reach); gy <= Cell(y + reach); ++gy)
        if (auto it = cells_.find(Key(gx, gy)); it != cells_.end())
          for (std::uint32_t item : it->second) f(item);
  }

 private:
  std::int64_t Cell(double v) const { return static_cast<std::int64_t>(std::floor(v / side_)); }
  static std::int64_t Key(std::int64_t gx, std::int64_t gy) {
    return gx * 0x100000000ll + (gy & 0xFFFFFFFFll);
  }
  double side_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

// The tracks sampled every few metres: where a point's foot lies.
class TrackFeet {
 public:
  explicit TrackFeet(const TrackNetwork& net) {
    for (std::size_t p = 0; p < net.Paths(); ++p) {
      if (net.KindOf(p) == TrackKind::Bridge) continue;
      for (std::size_t k = 0; k + 1 < net.PointCount(p); ++k) {
        const PathPoint a = net.Point(p, k), b = net.Point(p, k + 1);
        const double length = b.s - a.s;
        if (!(length > 0)) continue;
        const double tx = (b.x - a.x) / length, ty = (b.y - a.y) / length;
        const int n = static_cast<int>(std::ceil(length / kStep));
        for (int i = 0; i < n; ++i) {
          const double d = length * i / n;
          cells_.Add(a.x + tx * d, a.y + ty * d, static_cast<std::uint32_t>(samples_.size()));
          samples_.push_back(
              {a.x + tx * d, a.y + ty * d, tx, ty, static_cast<std::uint32_t>(p), a.s + d});
        }
      }
    }
  }
  std::optional<Foot> Of(double x, double y) const {
    double best = kReach * kReach;
    std::optional<Foot> foot;
    cells_.Near(x, y, kReach + kStep, [&](std::uint32_t i) {
      const Foot& f = samples_[i];
      const double d = std::clamp((x - f.x) * f.tx + (y - f.y) * f.ty, -kStep, kStep);
      const double fx = f.x + f.tx * d, fy = f.y + f.ty * d;
      const double q = (x - fx) * (x - fx) + (y - fy) * (y - fy);
      if (q <= best) best = q, foot = Foot{fx, fy, f.tx, f.ty, f.path, f.s + d};
    });
    return foot;
  }

 private:
  std::vector<Foot> samples_;
  Cells cells_;
};

// Whether foot `p` lies on the track of foot `t` within `reach` of it along the track.
bool Matches(const Foot& t, const Foot& p, double reach = kAlong) {
  const double dx = p.x - t.x, dy = p.y - t.y;
  const double along = dx * t.tx + dy * t.ty, across = dx * t.ty - dy * t.tx;
  return std::fabs(t.tx * p.tx + t.ty * p.ty) > 0.94 && std::fabs(across) < kSame &&
         std::fabs(along) <= reach;
}

// The placed masts of `placed` that stand where the line carried wire: within kWired along
// their track of a true mast's foot.
std::int64_t OnWiredTrack(const std::vector<Foot>& truth, const std::vector<Foot>& placed) {
  Cells cells(kWired);
  for (std::size_t i = 0; i < truth.size(); ++i)
    cells.Add(truth[i].x, truth[i].y, static_cast<std::uint32_t>(i));
  std::int64_t on = 0;
  for (const Foot& p : placed) {
    bool wired = false;
    cells.Near(p.x, p.y, kWired,
               [&](std::uint32_t i) { wired = wired || Matches(p, truth[i], kWired); });
    on += wired;
  }
  return on;
}

// How far the track between feet `a` and `b` of path `p` strays from the chord between them
// (m): the wire's sideways arrow in that span.
double Arrow(const TrackNetwork& net, std::size_t p, const Foot& a, const Foot& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (!(length > 0)) return 0;
  double most = 0;
  for (std::size_t k = 0; k < net.PointCount(p); ++k) {
    const PathPoint q = net.Point(p, k);
    if (q.s <= a.s || q.s >= b.s) continue;
    most = std::max(most, std::fabs((q.x - a.x) * dy - (q.y - a.y) * dx) / length);
  }
  return most;
}

struct CurveFigures {
  std::int64_t spans = 0, breaks = 0;
};

// The spans between placed masts one after another on one path that bend (an arrow of 2 cm or
// more), and those whose arrow is above what the curve rule allows.
CurveFigures CurveRule(const TrackNetwork& net, std::vector<Foot> feet) {
  std::sort(feet.begin(), feet.end(), [](const Foot& a, const Foot& b) {
    return a.path != b.path ? a.path < b.path : a.s < b.s;
  });
  CurveFigures f;
  for (std::size_t i = 1; i < feet.size(); ++i) {
    if (feet[i].path != feet[i - 1].path) continue;
    const double arrow = Arrow(net, feet[i].path, feet[i - 1], feet[i]);
    if (arrow < 0.02) continue;
    ++f.spans;
    if (arrow > kArrow + 0.02) ++f.breaks;
  }
  return f;
}

// The share of the true masts (insulators and second entries left out) with a placed mast
// within kAlong along their track, in all and per structure.
void PrintMatches(const TrackFeet& tracks, const std::vector<TrueMast>& truth,
                  const std::vector<Foot>& placed) {
  Cells cells;
  for (std::size_t i = 0; i < placed.size(); ++i)
    cells.Add(placed[i].x, placed[i].y, static_cast<std::uint32_t>(i));
  std::int64_t all[kStructureKinds] = {}, found[kStructureKinds] = {}, masts = 0, matched = 0;
  std::int64_t offTrack = 0;
  std::vector<Foot> trueFeet;
  for (const TrueMast& m : truth) {
    if (m.model == PoleModel::Insulator || m.kind == StructureKind::Duplicate) continue;
    ++masts, ++all[static_cast<int>(m.kind)];
    const std::optional<Foot> foot = tracks.Of(m.x, m.y);
    if (!foot) {
      ++offTrack;
      continue;
    }
    trueFeet.push_back(*foot);
    bool hit = false;
    cells.Near(foot->x, foot->y, kAlong + kSame,
               [&](std::uint32_t i) { hit = hit || Matches(*foot, placed[i]); });
    if (hit) ++matched, ++found[static_cast<int>(m.kind)];
  }
  const auto share = [](std::int64_t a, std::int64_t b) { return b > 0 ? double(a) / b : 0.0; };
  std::printf("true_masts: %lld\ntrue_masts_off_track: %lld\n", static_cast<long long>(masts),
              static_cast<long long>(offTrack));
  const std::int64_t wired = OnWiredTrack(trueFeet, placed);
  std::printf("placed_masts: %lld\nplaced_on_wired_track: %lld\nplaced_over_true: %.3f\n",
              static_cast<long long>(placed.size()), static_cast<long long>(wired),
              share(wired, masts));
  std::printf("true_matched_10m: %lld\ntrue_matched_share: %.4f\n", static_cast<long long>(matched),
              share(matched, masts));
  for (int k = 0; k < kStructureKinds; ++k)
    if (all[k] > 0)
      std::printf("true_matched_share_%s: %.4f (%lld of %lld)\n",
                  std::string(kStructureKindNames[k]).c_str(), share(found[k], all[k]),
                  static_cast<long long>(found[k]), static_cast<long long>(all[k]));
}

}  // namespace

int MeasurePlacement(const GeneratedScenery& made, std::uint64_t seed) {
  QuietFeedback quiet;
  Settings settings;
  ReadSettings(made.programFolder, settings, quiet);
  const std::vector<TrueMast> truth = ReadTrueMasts(made.programFolder + kTrueMastsFile);
  // Electrified and its result wired twice, alternating; the faster of each counts.
  double electrify = 1e30, wire = 1e30;
  for (int round = 0; round < 2; ++round) {
    auto start = Clock::now();
    const ElectrifyResult result =
        ElectrifyScenery(made.programFolder, settings, made.sceneryName, nullptr, seed, quiet);
    electrify = std::min(electrify, Since(start));
    if (result.run.refusal) {
      std::fprintf(stderr, "trelin_bench: %s\n", result.run.refusal->message.c_str());
      return 1;
    }
    if (round == 0) {
      std::printf("electrify_summary: %s\n",
                  ElectrifySummary(result, made.programFolder, settings).c_str());
      const editing::InstallResult installed =
          editing::InstallModule(made.programFolder, settings, made.sceneryName, quiet);
      if (!installed.Done()) {
        std::fprintf(stderr, "trelin_bench: %s\n", installed.message.c_str());
        return 1;
      }
    }
    start = Clock::now();
    const RunResult wired =
        WireScenery(made.programFolder, settings, &made.sceneryName, seed, quiet);
    wire = std::min(wire, Since(start));
    if (round == 0) std::printf("wired_spans: %lld\n", static_cast<long long>(wired.stats.spans));
  }
  // The installed masts read back with the tracks, as the wiring reads them.
  SceneryWorld world;
  SceneryReader(settings, quiet, WorkerThreads())
      .Read(made.sceneryName, world, settings.TrackRule.KinkLimit);
  const TrackFeet tracks(world.tracks);
  std::vector<Foot> placed;
  for (std::size_t i = 1; i < world.poles.size(); ++i)
    if (std::optional<Foot> foot = tracks.Of(world.poles[i].x, world.poles[i].y))
      placed.push_back(*foot);
  double km = 0;
  for (std::size_t p = 0; p < world.tracks.Paths(); ++p)
    if (world.tracks.KindOf(p) != TrackKind::Bridge) km += world.tracks.Length(p) / 1000;
  std::printf("track_km: %.1f\nplaced_entries: %lld\n", km,
              static_cast<long long>(world.poles.size() - 1));
  PrintMatches(tracks, truth, placed);
  const CurveFigures curves = CurveRule(world.tracks, placed);
  std::printf("curve_spans: %lld\ncurve_rule_breaks: %lld\n", static_cast<long long>(curves.spans),
              static_cast<long long>(curves.breaks));
  std::printf("electrify_s: %.3f\nwire_result_s: %.3f\nelectrify_over_wiring: %.2f\n", electrify,
              wire, electrify / wire);
  return 0;
}

}  // namespace trelin::bench
