#include "engine/tracks/track_snaps.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "base/thread_scratch.h"
#include "engine/wires/rotation.h"

namespace trelin {
namespace {

constexpr double kGroupGap = 1.5;  // insulator points this close hang one track's wires
constexpr int kMostWires = 500;    // as a span: a type with more wires fails its spans

// The nearest point of segment a-b to (x, y): distance, the share t along it, the side, and
// the segment's direction.
struct Foot {
  double distance, t, cross, tx, ty;
};
double SquaredToSegment(const PathPoint& a, const PathPoint& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  const double fx = a.x + t * dx - x, fy = a.y + t * dy - y;
  return fx * fx + fy * fy;
}
Foot FootOn(const PathPoint& a, const PathPoint& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double fx = a.x + t * dx - x, fy = a.y + t * dy - y;
  const double len = std::sqrt(len2);
  if (!(len > 0)) return {std::sqrt(fx * fx + fy * fy), t, 0, 1, 0};
  return {std::sqrt(fx * fx + fy * fy), t, (dx * (y - a.y) - dy * (x - a.x)) / len, dx / len,
          dy / len};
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
  auto& raw = ThreadScratch<std::vector<double>>([] {});  // a run asks for every pole
  auto& group = ThreadScratch<std::vector<std::size_t>>([] {});
  raw.clear();
  for (long long row = first; row <= last && row - first < kMostWires; ++row) {
    const WireOffset& w = types.Wire(row);
    if (anySagging && w.Straight) continue;
    AttachPoint p = {0, w.OffsetX, w.OffsetY, w.OffsetZ};
    TurnOffset(p, turn);
    raw.insert(raw.end(), {pole.x + p[1], pole.y + p[2]});
  }
  if (raw.empty()) raw.insert(raw.end(), {pole.x, pole.y});
  // Groups by single linkage: a point joins every group it lies near, merging them.
  const std::size_t n = raw.size() / 2;
  group.resize(n);
  for (std::size_t i = 0; i < n; ++i) group[i] = i;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (PlanLength(raw[2 * i] - raw[2 * j], raw[2 * i + 1] - raw[2 * j + 1]) <= kGroupGap) {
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

// What one chunk of poles gives: their classes, distances and snaps, in order.
struct TrackSnaps::Snapped {
  std::size_t from = 0;
  std::vector<PoleClass> classes;
  std::vector<float> distance;
  std::vector<std::uint32_t> counts;
  std::vector<PathStop> snaps;
  void Clear() {
    classes.clear();
    distance.clear();
    counts.clear();
    snaps.clear();
  }
};

TrackSnaps::TrackSnaps(const TrackNetwork& net, const PoleTable& poles, const PoleTypeTable& types,
                       const SnapLimits& limits, int threads)
    : net_(net), poles_(poles), types_(types), limits_(limits), threads_(threads) {
  limits_.reach = std::max({limits_.reach, limits_.side, limits_.wire});
  cell_ = std::max(128.0, 2 * limits_.reach);
  IndexPaths(threads);
  const std::size_t n = poles.size();
  class_.assign(n, PoleClass::Trackless);
  distance_.assign(n, 0);
  snapBegin_.assign(n + 1, 0);
  // Grown by doubling it would be held twice over: about one a pole, and a sixteenth more for
  // poles over two tracks and at switches.
  stops_.reserve(n + n / 16);
  auto take = [&](Snapped& s) {
    for (std::size_t i = 0; i < s.classes.size(); ++i) {
      class_[s.from + i] = s.classes[i];
      distance_[s.from + i] = s.distance[i];
      snapBegin_[s.from + i + 1] = snapBegin_[s.from + i] + s.counts[i];
    }
    GrowByAQuarter(stops_, s.snaps.size());
    stops_.insert(stops_.end(), s.snaps.begin(), s.snaps.end());
  };
  constexpr std::size_t kPolesPerJob = 4096;
  const std::size_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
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

void TrackSnaps::IndexPaths(int threads) {
  auto cellOf = [&](double v) { return CellOf(v, cell_); };
  paths_.Build(
      net_.Paths(),
      [&](std::size_t path, auto&& add) {
        // A path no longer than a cell is filed in the cells of its box (few, and found at
        // once); a longer one in the cells its segments pass, by a walk from cell to cell.
        if (net_.Length(path) <= cell_) {
          PathPoint lo = net_.Point(path, 0), hi = lo;
          for (std::uint32_t k = 1; k < net_.PointCount(path); ++k) {
            const PathPoint p = net_.Point(path, k);
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
          }
          if (!(std::fabs(lo.x) < 1e12 && std::fabs(lo.y) < 1e12 && std::fabs(hi.x) < 1e12 &&
                std::fabs(hi.y) < 1e12))
            return;
          for (std::int64_t gx = cellOf(lo.x); gx <= cellOf(hi.x); ++gx)
            for (std::int64_t gy = cellOf(lo.y); gy <= cellOf(hi.y); ++gy)
              add(gx, gy, static_cast<std::uint32_t>(path));
          return;
        }
        // A cell met again further on (a curve that comes back) is filed twice: PathsNear
        // takes each path once.
        auto& cells = ThreadScratch<std::vector<std::pair<std::int64_t, std::int64_t>>>([] {});
        cells.clear();
        for (std::uint32_t k = 0; k + 1 < net_.PointCount(path); ++k)
          SegmentCells(net_.Point(path, k), net_.Point(path, k + 1), cells);
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        for (const auto& [gx, gy] : cells) add(gx, gy, static_cast<std::uint32_t>(path));
      },
      2, threads);
}

void TrackSnaps::SegmentCells(const PathPoint& a, const PathPoint& b,
                              std::vector<std::pair<std::int64_t, std::int64_t>>& cells) const {
  if (!(std::fabs(a.x) < 1e12 && std::fabs(a.y) < 1e12 && std::fabs(b.x) < 1e12 &&
        std::fabs(b.y) < 1e12))
    return;
  auto cellOf = [&](double v) { return CellOf(v, cell_); };
  std::int64_t gx = cellOf(a.x), gy = cellOf(a.y);
  const std::int64_t ex = cellOf(b.x), ey = cellOf(b.y);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  // Where it crosses the next vertical and horizontal cell lines, as shares of it.
  double tx = dx != 0 ? ((gx + (sx > 0)) * cell_ - a.x) / dx : 2;
  double ty = dy != 0 ? ((gy + (sy > 0)) * cell_ - a.y) / dy : 2;
  const double stepX = dx != 0 ? cell_ / std::fabs(dx) : 2;
  const double stepY = dy != 0 ? cell_ / std::fabs(dy) : 2;
  cells.emplace_back(gx, gy);
  for (int guard = 0; (gx != ex || gy != ey) && guard < 1 << 20; ++guard) {
    if (tx < ty)
      gx += sx, tx += stepX;
    else
      gy += sy, ty += stepY;
    cells.emplace_back(gx, gy);
  }
}

void TrackSnaps::PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                           std::vector<double>& distance) const {
  out.clear();
  distance.clear();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e12 || std::fabs(y) > 1e12) return;
  radius = std::min(radius, limits_.reach);
  auto cellOf = [&](double v) { return CellOf(v, cell_); };
  auto& seen = ThreadScratch<std::vector<std::uint32_t>>([] {});
  seen.clear();
  for (std::int64_t gx = cellOf(x - radius); gx <= cellOf(x + radius); ++gx)
    for (std::int64_t gy = cellOf(y - radius); gy <= cellOf(y + radius); ++gy)
      paths_.ForEach(gx, gy, [&](std::uint32_t path) {
        if (std::find(seen.begin(), seen.end(), path) != seen.end()) return;
        seen.push_back(path);
        // A path all of whose points lie farther than its length and the radius: none near.
        const PathPoint start = net_.Point(path, 0);
        const double sx = start.x - x, sy = start.y - y, far = net_.Length(path) + radius;
        if (sx * sx + sy * sy > far * far) return;
        // The nearest segment by squared distance; its foot worked out once.
        double best2 = 1e300;
        std::uint32_t bestK = 1;
        PathPoint a = start;
        for (std::uint32_t k = 1; k < net_.PointCount(path); ++k) {
          const PathPoint b = net_.Point(path, k);
          const double d2 = SquaredToSegment(a, b, x, y);
          if (d2 < best2) best2 = d2, bestK = k;
          a = b;
        }
        if (!(best2 <= radius * radius)) return;
        const PathPoint p = net_.Point(path, bestK - 1), q = net_.Point(path, bestK);
        const Foot f = FootOn(p, q, x, y);
        TrackSnap snap{path, static_cast<float>(p.s + f.t * (q.s - p.s)),
                       static_cast<float>(f.cross), static_cast<float>(f.tx),
                       static_cast<float>(f.ty)};
        out.push_back(snap);
        distance.push_back(f.distance);
      });
}

void TrackSnaps::SnapPoles(std::size_t from, std::size_t to, Snapped& out) const {
  out.from = from;
  std::vector<double> points, distance;
  std::vector<TrackSnap> near, mine;
  for (std::size_t n = from; n < to; ++n) {
    TrackSnap best{kNoPath, 0, 0};
    double bestDistance = 1e30;
    mine.clear();
    points.clear();
    if (n > 0) WirePoints(poles_[n], types_, points);
    for (std::size_t p = 0; p + 1 < points.size(); p += 2) {
      PathsNear(points[p], points[p + 1], limits_.reach, near, distance);
      const double nearest =
          distance.empty() ? 1e300 : *std::min_element(distance.begin(), distance.end());
      for (std::size_t j = 0; j < near.size(); ++j) {
        near[j].point = static_cast<std::uint32_t>(p / 2);
        if (distance[j] < bestDistance) best = near[j], bestDistance = distance[j];
        if (distance[j] > limits_.wire || distance[j] > nearest + limits_.spread) continue;
        // A path under two of the pole's wire points counts once, by the nearer.
        auto same = std::find_if(mine.begin(), mine.end(),
                                 [&](const TrackSnap& s) { return s.path == near[j].path; });
        if (same == mine.end()) mine.push_back(near[j]);
      }
    }
    PoleClass cls = PoleClass::Trackless;
    if (!mine.empty()) {
      cls = PoleClass::Wire;
      auto first = std::find_if(mine.begin(), mine.end(),
                                [&](const TrackSnap& s) { return s.path == best.path; });
      if (first != mine.end()) std::iter_swap(mine.begin(), first);
    } else {
      if (bestDistance <= limits_.side) cls = PoleClass::Side;
      if (best.path != kNoPath) mine.push_back(best);  // the nearest path, for what it is
    }
    out.classes.push_back(cls);
    out.distance.push_back(static_cast<float>(bestDistance));
    out.counts.push_back(static_cast<std::uint32_t>(mine.size()));
    for (std::size_t k = 0; k < mine.size(); ++k) out.snaps.push_back(PathStop::Of(mine[k], n, k));
  }
}

void TrackSnaps::MakeWirePole(std::size_t pole, const TrackSnap& snap) {
  if (snapBegin_[pole] == snapBegin_[pole + 1]) return;  // no path within the reach
  stops_[snapBegin_[pole]] = PathStop::Of(snap, pole, 0);
  class_[pole] = PoleClass::Wire;
}

bool TrackSnaps::NearestOf(std::size_t pole, TrackSnap& snap, double& distance) const {
  if (!refs_.empty() || snapBegin_[pole] == snapBegin_[pole + 1]) return false;
  snap = stops_[snapBegin_[pole]].Snap();
  distance = distance_[pole];
  return true;
}

void TrackSnaps::KeepNear() {
  const std::size_t n = poles_.size();
  near_ = {};
  for (std::size_t p = 1; p < n; ++p)
    if (class_[p] != PoleClass::Wire) near_.poles.push_back(static_cast<std::uint32_t>(p));
  // Two lists for each such pole, found by pieces on the threads and joined in order.
  constexpr std::size_t kPiece = 1024;
  const std::size_t count = near_.poles.size();
  std::vector<NearLists> pieces((count + kPiece - 1) / kPiece);
  ParallelFor(threads_, pieces.size(), 1, [&](std::size_t from, std::size_t to) {
    std::vector<TrackSnap> near;
    std::vector<double> distance, points;
    for (std::size_t c = from; c < to; ++c) {
      NearLists& piece = pieces[c];
      auto add = [&] {
        for (std::size_t k = 0; k < near.size(); ++k)
          piece.items.push_back({near[k], static_cast<float>(distance[k])});
        piece.begin.push_back(static_cast<std::uint32_t>(piece.items.size()));
      };
      for (std::size_t i = c * kPiece; i < std::min(count, (c + 1) * kPiece); ++i) {
        const std::size_t p = near_.poles[i];
        PathsNear(poles_[p].x, poles_[p].y, limits_.reach, near, distance);
        add();
        near.clear(), distance.clear();
        points.clear();
        if (class_[p] == PoleClass::Side) {
          WirePoints(poles_[p], types_, points);
          PathsNear(points[0], points[1], limits_.side, near, distance);
        }
        add();
      }
    }
  });
  std::size_t items = 0;
  for (const NearLists& piece : pieces) items += piece.items.size();
  near_.items.reserve(items);
  near_.begin.reserve(2 * count + 1);
  for (NearLists& piece : pieces) {
    const std::uint32_t base = near_.begin.back();
    for (std::size_t k = 1; k < piece.begin.size(); ++k)
      near_.begin.push_back(base + piece.begin[k]);
    near_.items.insert(near_.items.end(), piece.items.begin(), piece.items.end());
    piece = {};
  }
  paths_.Clear();
}

void TrackSnaps::MakeStops() {
  const std::size_t n = poles_.size(), paths = net_.Paths();
  // Only the wire poles' snaps stay.
  std::vector<std::uint32_t> begin(n + 1, 0);
  for (std::size_t p = 0; p < n; ++p) {
    const std::uint32_t count = snapBegin_[p + 1] - snapBegin_[p];
    const bool wire = p > 0 && class_[p] == PoleClass::Wire;
    begin[p + 1] = begin[p] + (wire ? count : 0);
    if (!wire)
      for (std::uint32_t k = snapBegin_[p]; k < snapBegin_[p + 1]; ++k) stops_[k].path = kNoPath;
  }
  snapBegin_ = decltype(snapBegin_)();
  distance_ = decltype(distance_)();
  // Sorted by path: counted, then each put in its place (the others left out).
  stopBegin_.assign(paths + 1, 0);
  for (const PathStop& s : stops_)
    if (s.path != kNoPath) ++stopBegin_[s.path + 1];
  for (std::size_t b = 0; b < paths; ++b) stopBegin_[b + 1] += stopBegin_[b];
  {
    std::vector<PathStop> byPath(stopBegin_[paths]);
    std::vector<std::uint32_t> next(stopBegin_.begin(), stopBegin_.end() - 1);
    for (const PathStop& s : stops_)
      if (s.path != kNoPath) byPath[next[s.path]++] = s;
    stops_ = std::move(byPath);
  }
  ParallelFor(threads_, paths, 1 << 14, [&](std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; ++p)
      std::sort(stops_.begin() + stopBegin_[p], stops_.begin() + stopBegin_[p + 1],
                [](const PathStop& a, const PathStop& b) {
                  return a.s != b.s ? a.s < b.s : a.pole < b.pole;
                });
  });
  refs_.assign(begin[n], 0);
  for (std::uint32_t k = 0; k < stops_.size(); ++k)
    refs_[begin[stops_[k].pole] + stops_[k].rank] = k;
  snapBegin_ = std::move(begin);
}

SnapList TrackSnaps::SnapsOf(std::size_t pole) const {
  if (refs_.empty()) return {this, nullptr, nullptr};
  return {this, refs_.data() + snapBegin_[pole], refs_.data() + snapBegin_[pole + 1]};
}

std::span<const PathStop> TrackSnaps::StopsOf(std::uint32_t path) const {
  return {stops_.data() + stopBegin_[path], stops_.data() + stopBegin_[path + 1]};
}

}  // namespace trelin
