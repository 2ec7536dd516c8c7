#include "engine/track_snaps.h"

#include <algorithm>
#include <cmath>

#include "engine/ordered_jobs.h"
#include "engine/rotation.h"
#include "settings/numbers.h"

namespace trelin {
namespace {

constexpr double kGroupGap = 1.5;  // insulator points this close hang one track's wires
constexpr int kMostWires = 500;    // as a span: a type with more wires fails its spans

// The nearest point of segment a-b to (x, y): distance, the share t along it, and the side.
struct Foot {
  double distance, t, cross;
};
Foot FootOn(const PathPoint& a, const PathPoint& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double fx = a.x + t * dx - x, fy = a.y + t * dy - y;
  const double len = std::sqrt(len2);
  return {std::sqrt(fx * fx + fy * fy), t, len > 0 ? (dx * (y - a.y) - dy * (x - a.x)) / len : 0};
}

}  // namespace

void WirePoints(const Pole& pole, const PoleTypeTable& types, std::vector<double>& points) {
  const std::size_t start = points.size();
  if (!types.HasType(pole.type)) {
    points.insert(points.end(), {pole.x, pole.y});
    return;
  }
  const PoleType& type = types.Type(pole.type);
  const long long first = static_cast<long long>(LeadingNumber(type.FirstWire));
  const long long last = static_cast<long long>(LeadingNumber(type.LastWire));
  bool anySagging = false;
  for (long long row = first; row <= last && row - first < kMostWires; ++row)
    anySagging = anySagging || !types.Wire(row).Straight;
  const PoleTurn turn = PoleTurn::FromDegrees(pole.rotY, pole.rotX, 180 - pole.rotZ);
  std::vector<double> raw;
  for (long long row = first; row <= last && row - first < kMostWires; ++row) {
    const WireOffset& w = types.Wire(row);
    if (anySagging && w.Straight) continue;
    AttachPoint p = {0, w.OffsetX, w.OffsetY, w.OffsetZ};
    TurnOffset(p, turn);
    raw.insert(raw.end(), {pole.x + p[1], pole.y + p[2]});
  }
  if (raw.empty()) raw = {pole.x, pole.y};
  // Groups by single linkage: a point joins every group it lies near, merging them.
  const std::size_t n = raw.size() / 2;
  std::vector<std::size_t> group(n);
  for (std::size_t i = 0; i < n; ++i) group[i] = i;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (std::hypot(raw[2 * i] - raw[2 * j], raw[2 * i + 1] - raw[2 * j + 1]) <= kGroupGap) {
        const std::size_t from = group[i], to = group[j];
        for (std::size_t& g : group)
          if (g == from) g = to;
      }
  for (std::size_t g = 0; g < n; ++g) {
    double sx = 0, sy = 0, count = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (group[i] == g) sx += raw[2 * i], sy += raw[2 * i + 1], ++count;
    if (count > 0) points.insert(points.end(), {sx / count, sy / count});
  }
  if (points.size() == start) points.insert(points.end(), {pole.x, pole.y});
}

// What one chunk of poles gives: their classes, nearest paths and snaps, in order.
struct TrackSnaps::Snapped {
  std::size_t from = 0;
  std::vector<PoleClass> classes;
  std::vector<TrackSnap> nearest;
  std::vector<float> distance;
  std::vector<std::uint32_t> counts;
  std::vector<TrackSnap> snaps;
  void Clear() {
    classes.clear();
    nearest.clear();
    distance.clear();
    counts.clear();
    snaps.clear();
  }
};

TrackSnaps::TrackSnaps(const TrackNetwork& net, const PoleTable& poles, const PoleTypeTable& types,
                       const SnapLimits& limits, int threads)
    : net_(net), poles_(poles), types_(types), limits_(limits) {
  limits_.reach = std::max({limits_.reach, limits_.side, limits_.wire});
  cell_ = std::max(16.0, 2 * limits_.reach);
  IndexPaths();
  const std::size_t n = poles.size();
  class_.assign(n, PoleClass::Trackless);
  nearest_.assign(n, TrackSnap{kNoPath, 0, 0});
  nearestDistance_.assign(n, 0);
  snapBegin_.assign(n + 1, 0);
  constexpr std::size_t kPolesPerJob = 4096;
  const std::size_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
  auto take = [&](Snapped& s) {
    for (std::size_t i = 0; i < s.classes.size(); ++i) {
      class_[s.from + i] = s.classes[i];
      nearest_[s.from + i] = s.nearest[i];
      nearestDistance_[s.from + i] = s.distance[i];
      snapBegin_[s.from + i + 1] = snapBegin_[s.from + i] + s.counts[i];
    }
    snaps_.insert(snaps_.end(), s.snaps.begin(), s.snaps.end());
  };
  if (threads <= 0 || jobs < 2) {
    Snapped s;
    SnapPoles(0, n, s);
    take(s);
    return;
  }
  OrderedJobs<Snapped> work(threads, 4 * static_cast<std::size_t>(threads));
  for (std::size_t c = 0; c < jobs; ++c)
    work.Add([this, c, n](int, Snapped& s) {
      SnapPoles(c * kPolesPerJob, std::min(n, (c + 1) * kPolesPerJob), s);
    });
  for (std::size_t c = 0; c < jobs; ++c) {
    take(work.Wait(c));
    work.Release(c);
  }
}

void TrackSnaps::IndexPaths() {
  struct Entry {
    CellKey key;
    Segment segment;
  };
  std::vector<Entry> entries;
  // Every cell that a segment passes is marked from points at most a quarter cell apart, so
  // that a point within the reach of a segment always finds it in its 3 by 3 cells.
  const double step = cell_ / 4;
  for (std::uint32_t path = 0; path < net_.Paths(); ++path) {
    CellKey last{};
    bool open = false;
    for (std::uint32_t k = 0; k + 1 < net_.PointCount(path); ++k) {
      const PathPoint a = net_.Point(path, k), b = net_.Point(path, k + 1);
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      const int samples = 1 + static_cast<int>(std::min(len / step, 1e6));
      for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const CellKey key = CellKey::Of(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), cell_);
        if (open && key == last) {
          entries.back().segment.last = k;
          continue;
        }
        entries.push_back({key, {path, k, k}});
        last = key;
        open = true;
      }
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<CellKey> keys(entries.size());
  segments_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    keys[i] = entries[i].key;
    segments_[i] = entries[i].segment;
  }
  cells_ = CellRanges(keys);
}

void TrackSnaps::PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                           std::vector<double>& distance) const {
  out.clear();
  distance.clear();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e12 || std::fabs(y) > 1e12) return;
  const CellKey at = CellKey::Of(x, y, cell_);
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy) {
      const auto [first, last] = cells_.Find({at.gx + dx, at.gy + dy});
      for (std::uint32_t i = first; i < last; ++i) {
        const Segment& seg = segments_[i];
        for (std::uint32_t k = seg.first; k <= seg.last; ++k) {
          const PathPoint a = net_.Point(seg.path, k), b = net_.Point(seg.path, k + 1);
          const Foot f = FootOn(a, b, x, y);
          if (f.distance > radius) continue;
          const TrackSnap snap{seg.path, static_cast<float>(a.s + f.t * (b.s - a.s)),
                               static_cast<float>(f.cross)};
          std::size_t j = 0;
          while (j < out.size() && out[j].path != seg.path) ++j;
          if (j == out.size()) {
            out.push_back(snap);
            distance.push_back(f.distance);
          } else if (f.distance < distance[j]) {
            out[j] = snap;
            distance[j] = f.distance;
          }
        }
      }
    }
}

void TrackSnaps::SnapPoles(std::size_t from, std::size_t to, Snapped& out) const {
  out.from = from;
  std::vector<double> points, distance;
  std::vector<TrackSnap> near, mine;
  for (std::size_t n = from; n < to; ++n) {
    PoleClass cls = PoleClass::Trackless;
    TrackSnap best{kNoPath, 0, 0};
    double bestDistance = 1e300;
    mine.clear();
    points.clear();
    if (n > 0) WirePoints(poles_[n], types_, points);
    for (std::size_t p = 0; p + 1 < points.size(); p += 2) {
      PathsNear(points[p], points[p + 1], limits_.reach, near, distance);
      for (TrackSnap& snap : near) snap.point = static_cast<std::uint32_t>(p / 2);
      const double nearest =
          distance.empty() ? 1e300 : *std::min_element(distance.begin(), distance.end());
      for (std::size_t j = 0; j < near.size(); ++j) {
        if (distance[j] < bestDistance) best = near[j], bestDistance = distance[j];
        if (distance[j] > limits_.wire || distance[j] > nearest + limits_.spread) continue;
        // A path under two of the pole's wire points counts once, by the nearer.
        auto same = std::find_if(mine.begin(), mine.end(),
                                 [&](const TrackSnap& s) { return s.path == near[j].path; });
        if (same == mine.end()) mine.push_back(near[j]);
      }
    }
    if (!mine.empty()) {
      cls = PoleClass::Wire;
      auto first = std::find_if(mine.begin(), mine.end(),
                                [&](const TrackSnap& s) { return s.path == best.path; });
      if (first != mine.end()) std::iter_swap(mine.begin(), first);
    } else if (bestDistance <= limits_.side) {
      cls = PoleClass::Side;
    }
    out.classes.push_back(cls);
    out.nearest.push_back(best);
    out.distance.push_back(static_cast<float>(std::min(bestDistance, 1e30)));
    out.counts.push_back(static_cast<std::uint32_t>(mine.size()));
    out.snaps.insert(out.snaps.end(), mine.begin(), mine.end());
  }
}

void TrackSnaps::MakeWirePole(std::size_t pole, const TrackSnap& snap) {
  nearest_[pole] = snap;
  class_[pole] = PoleClass::Wire;
}

std::span<const TrackSnap> TrackSnaps::SnapsOf(std::size_t pole) const {
  if (class_[pole] != PoleClass::Wire) return {};
  const std::uint32_t first = snapBegin_[pole], last = snapBegin_[pole + 1];
  if (first == last) return {&nearest_[pole], 1};  // made a wire pole: its nearest path
  return {snaps_.data() + first, snaps_.data() + last};
}

bool TrackSnaps::NearestOf(std::size_t pole, TrackSnap& snap, double& distance) const {
  snap = nearest_[pole];
  distance = nearestDistance_[pole];
  return snap.path != kNoPath;
}

void TrackSnaps::Tangent(std::uint32_t path, double s, double& dx, double& dy) const {
  const std::size_t count = net_.PointCount(path);
  // The segment that holds s, found by halving the points' chainages.
  std::size_t lo = 0, hi = count - 1;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    (net_.Point(path, mid).s <= s ? lo : hi) = mid;
  }
  const PathPoint a = net_.Point(path, lo), b = net_.Point(path, hi);
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  dx = len > 0 ? (b.x - a.x) / len : 1;
  dy = len > 0 ? (b.y - a.y) / len : 0;
}

void TrackSnaps::MakeStops() {
  stopBegin_.assign(net_.Paths() + 1, 0);
  for (std::size_t n = 1; n < poles_.size(); ++n)
    for (const TrackSnap& s : SnapsOf(n)) ++stopBegin_[s.path + 1];
  for (std::size_t p = 0; p < net_.Paths(); ++p) stopBegin_[p + 1] += stopBegin_[p];
  stops_.resize(stopBegin_.back());
  std::vector<std::uint32_t> next(stopBegin_.begin(), stopBegin_.end() - 1);
  for (std::size_t n = 1; n < poles_.size(); ++n)
    for (const TrackSnap& s : SnapsOf(n))
      stops_[next[s.path]++] = {s.s, s.lateral, static_cast<std::uint32_t>(n), s.point};
  for (std::size_t p = 0; p < net_.Paths(); ++p)
    std::sort(stops_.begin() + stopBegin_[p], stops_.begin() + stopBegin_[p + 1],
              [](const PathStop& a, const PathStop& b) {
                return a.s != b.s ? a.s < b.s : a.pole < b.pole;
              });
}

std::span<const PathStop> TrackSnaps::StopsOf(std::uint32_t path) const {
  return {stops_.data() + stopBegin_[path], stops_.data() + stopBegin_[path + 1]};
}

}  // namespace trelin
