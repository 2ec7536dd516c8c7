#include "engine/tracks/track_network.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/cell_buckets.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"

namespace trelin {
namespace {

using Control = std::array<std::array<double, 2>, 4>;
using Heights = std::array<double, 4>;  // of the control points

// How far the curve of the control points may stray from the chord from the first to the
// last: at most 3/4 of the farther of the two inner points.
double Flatness(const Control& b) {
  const double cx = b[3][0] - b[0][0], cy = b[3][1] - b[0][1];
  const double len = std::sqrt(cx * cx + cy * cy);
  double far = 0;
  for (int k = 1; k <= 2; ++k) {
    const double dx = b[k][0] - b[0][0], dy = b[k][1] - b[0][1];
    // From the chord's line where the chord has a length, from the first point where not.
    far = std::max(far,
                   len > 1e-9 ? std::fabs(dx * cy - dy * cx) / len : std::sqrt(dx * dx + dy * dy));
  }
  return 0.75 * far;
}

// The points after the first of the curve, splitting it in halves (de Casteljau) until each
// piece keeps within the tolerance of its chord in plan; a piece is never split past `depth` 0.
// The heights are split alike, so that each point has the curve's height there.
template <typename Emit>
void Subdivide(const Control& b, const Heights& h, int depth, Emit& emit) {
  if (depth == 0 || Flatness(b) <= TrackNetwork::kSampleTolerance) {
    emit(b[3][0], b[3][1], h[3]);
    return;
  }
  Control left, right;
  Heights hl, hr;
  auto split = [](double b0, double b1, double b2, double b3, double* l, double* r) {
    const double p01 = (b0 + b1) / 2, p12 = (b1 + b2) / 2, p23 = (b2 + b3) / 2,
                 p012 = (p01 + p12) / 2, p123 = (p12 + p23) / 2, mid = (p012 + p123) / 2;
    l[0] = b0, l[1] = p01, l[2] = p012, l[3] = mid;
    r[0] = mid, r[1] = p123, r[2] = p23, r[3] = b3;
  };
  for (int c = 0; c < 2; ++c) {
    double l[4], r[4];
    split(b[0][c], b[1][c], b[2][c], b[3][c], l, r);
    for (int k = 0; k < 4; ++k) left[k][c] = l[k], right[k][c] = r[k];
  }
  split(h[0], h[1], h[2], h[3], hl.data(), hr.data());
  Subdivide(left, hl, depth - 1, emit);
  Subdivide(right, hr, depth - 1, emit);
}

constexpr double kFarthest = 1e8;  // m: ends farther out than this join nothing

// Ends are found by cells of a metre: the circle of the joint gap around an end mostly lies in
// its own cell, and touches at most 2 by 2.
constexpr double kCell = 1;

std::int64_t CellIndex(double v) {
  return CellOf(v, kCell);
}

// Where in its cell an end lies, to a 65,536th of a metre.
std::uint16_t InCell(double v, std::int64_t cell) {
  return static_cast<std::uint16_t>(
      std::clamp((v - static_cast<double>(cell) * kCell) / kCell * 65536.0, 0.0, 65535.0));
}

double ControlPolygon(const Control& b) {
  return PlanLength(b[1][0] - b[0][0], b[1][1] - b[0][1]) +
         PlanLength(b[2][0] - b[1][0], b[2][1] - b[1][1]) +
         PlanLength(b[3][0] - b[2][0], b[3][1] - b[2][1]);
}

Control ControlOf(const BezierPath& path) {
  return {{{path.p1[0], path.p1[2]},
           {path.p1[0] + path.cv1[0], path.p1[2] + path.cv1[2]},
           {path.p2[0] + path.cv2[0], path.p2[2] + path.cv2[2]},
           {path.p2[0], path.p2[2]}}};
}

Heights HeightsOf(const BezierPath& path) {
  return {path.p1[1], path.p1[1] + path.cv1[1], path.p2[1] + path.cv2[1], path.p2[1]};
}

}  // namespace

bool TrackNetwork::Joinable(const PathPoint& p) {
  return std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest;
}

bool TrackNetwork::Plausible(const BezierPath& path) {
  const Control b = ControlOf(path);
  const double polygon = ControlPolygon(b);
  const double chord = PlanLength(b[3][0] - b[0][0], b[3][1] - b[0][1]);
  return polygon <= 10 * chord + 500;
}

bool TrackNetwork::AddPath(const BezierPath& path, std::uint32_t track, TrackKind kind) {
  for (const double* v : {path.p1, path.cv1, path.cv2, path.p2})
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(v[k])) return false;
  const Control b = ControlOf(path);
  const Heights h = HeightsOf(path);
  Path p{b[0][0], b[0][1], 0,    static_cast<std::uint32_t>(points_.size()),
         track,   1,       kind, static_cast<float>(h[0])};
  double s = 0, px = b[0][0], py = b[0][1];
  auto emit = [&](double x, double y, double height) {
    s += PlanLength(x - px, y - py);
    px = x, py = y;
    points_.push_back({static_cast<float>(x - p.x0), static_cast<float>(y - p.y0),
                       static_cast<float>(s), static_cast<float>(height - h[0])});
    ++p.count;
  };
  // Halving at most until a piece's share of the control polygon is below kMetresPerPoint.
  const double polygon = ControlPolygon(b);
  int depth = 0;
  while ((std::size_t{1} << depth) + 1 < kMostPathPoints &&
         static_cast<double>(std::size_t{1} << depth) * kMetresPerPoint < polygon)
    ++depth;
  Subdivide(b, h, depth, emit);
  if (!(s > 0) || !std::isfinite(s)) {
    points_.resize(p.first);
    return false;
  }
  p.length = static_cast<float>(s);
  paths_.push_back(p);
  return true;
}

void TrackNetwork::Append(const TrackNetwork& from, std::size_t path, double dx, double dy,
                          std::uint32_t track, double dh) {
  Path p = from.paths_[path];
  const auto begin = from.points_.begin() + p.first;
  p.first = static_cast<std::uint32_t>(points_.size());
  GrowFourfold(points_, p.count - 1u);
  GrowFourfold(paths_, 1);
  points_.insert(points_.end(), begin, begin + (p.count - 1));
  p.x0 += dx;
  p.y0 += dy;
  p.h0 = static_cast<float>(p.h0 + dh);
  p.track = track;
  paths_.push_back(p);
}

void TrackNetwork::EndDirection(PathEnd end, double& dx, double& dy) const {
  // From a point half a metre in, where there is one: a tiny first piece tells little.
  constexpr double kReach = 0.5;
  const std::size_t path = PathOfEnd(end), last = paths_[path].count - 1u;
  const PathPoint at = EndPoint(end);
  std::size_t k = IsLastEnd(end) ? last - 1 : 1;
  for (;;) {
    const PathPoint q = Point(path, k);
    const bool far = std::fabs(q.s - at.s) >= kReach;
    if (far || (IsLastEnd(end) ? k == 0 : k == last)) break;
    k = IsLastEnd(end) ? k - 1 : k + 1;
  }
  const PathPoint from = Point(path, k);
  const double len = PlanLength(at.x - from.x, at.y - from.y);
  dx = len > 0 ? (at.x - from.x) / len : 1;
  dy = len > 0 ? (at.y - from.y) / len : 0;
}

std::span<const JointLink> TrackNetwork::Joined(PathEnd end) const {
  return {joints_.data() + jointBegin_[end], joints_.data() + jointBegin_[end + 1]};
}

JointLink TrackNetwork::Link(PathEnd from, PathEnd to, double limit) const {
  double ex, ey, fx, fy;
  EndDirection(from, ex, ey);
  EndDirection(to, fx, fy);
  // Leaving this path along (ex, ey), the walk enters the other against its direction.
  return {to, -(ex * fx + ey * fy) > limit};
}

void TrackNetwork::JoinEnds(PathEnd from, PathEnd to, const EndIndex& index, double limit,
                            std::vector<std::uint32_t>& counts,
                            std::vector<JointLink>& links) const {
  // The ends by batches: the buckets of a batch are asked for together, so that the memory
  // brings them at once, not one after the other.
  constexpr PathEnd kBatch = 16;
  PathPoint at[kBatch];
  for (PathEnd base = from; base < to; base += kBatch) {
    const PathEnd count = std::min(kBatch, to - base);
    for (PathEnd i = 0; i < count; ++i) {
      at[i] = EndPoint(base + i);
      if (Joinable(at[i])) index.PrefetchBucket(CellIndex(at[i].x), CellIndex(at[i].y));
    }
    for (PathEnd i = 0; i < count; ++i)
      if (Joinable(at[i])) index.PrefetchItems(CellIndex(at[i].x), CellIndex(at[i].y));
    for (PathEnd i = 0; i < count; ++i) JoinEnd(base + i, at[i], index, limit, links, counts);
  }
}

void TrackNetwork::JoinEnd(PathEnd e, const PathPoint& p, const EndIndex& index, double limit,
                           std::vector<JointLink>& links,
                           std::vector<std::uint32_t>& counts) const {
  // What an end's place in its cell tells, a little more than the gap: the ends it lets
  // through are measured again.
  constexpr double kNear = kJointGap + 1e-4;
  const std::size_t before = links.size();
  if (Joinable(p)) {
    const std::int64_t gx1 = CellIndex(p.x + kJointGap), gy1 = CellIndex(p.y + kJointGap);
    for (std::int64_t gx = CellIndex(p.x - kJointGap); gx <= gx1; ++gx)
      for (std::int64_t gy = CellIndex(p.y - kJointGap); gy <= gy1; ++gy)
        index.ForEachWhile(gx, gy, [&](const EndItem& item) {
          if (links.size() - before >= kMostJoints) return false;
          // Another cell's end in the bucket is met in its own cell.
          if (item.cellX != static_cast<std::uint16_t>(gx) ||
              item.cellY != static_cast<std::uint16_t>(gy))
            return true;
          const double ax = (static_cast<double>(gx) + item.x / 65536.0) * kCell - p.x;
          const double ay = (static_cast<double>(gy) + item.y / 65536.0) * kCell - p.y;
          if (ax * ax + ay * ay > kNear * kNear) return true;
          const PathEnd f = item.end;
          const PathPoint q = EndPoint(f);
          // A path may close on itself (a loop), unless it is too short to walk along.
          const bool self = PathOfEnd(f) == PathOfEnd(e);
          const double gap2 = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
          if (f == e || (self && paths_[PathOfEnd(e)].length <= 1) ||
              gap2 > kJointGap * kJointGap || CellIndex(q.x) != gx || CellIndex(q.y) != gy)
            return true;
          links.push_back(Link(e, f, limit));
          return true;
        });
  }
  counts.push_back(static_cast<std::uint32_t>(links.size() - before));
}

void TrackNetwork::Finish(double kinkDegrees, int threads) {
  const std::size_t ends = 2 * paths_.size();
  EndIndex index;
  index.Build(
      ends,
      [&](std::size_t e, auto&& add) {
        const PathPoint p = EndPoint(static_cast<PathEnd>(e));
        if (!Joinable(p)) return;
        const std::int64_t gx = CellIndex(p.x), gy = CellIndex(p.y);
        add(gx, gy,
            EndItem{static_cast<PathEnd>(e), static_cast<std::uint16_t>(gx),
                    static_cast<std::uint16_t>(gy), InCell(p.x, gx), InCell(p.y, gy)});
      },
      4, threads);
  const double limit = std::cos(kinkDegrees * kMathPi / 180);
  struct Part {
    std::vector<std::uint32_t> counts;
    std::vector<JointLink> links;
    void Clear() {
      counts.clear();
      links.clear();
    }
  };
  jointBegin_.assign(1, 0);
  jointBegin_.reserve(ends + 1);
  joints_.clear();
  auto take = [&](const Part& part) {
    for (std::uint32_t c : part.counts) jointBegin_.push_back(jointBegin_.back() + c);
    joints_.insert(joints_.end(), part.links.begin(), part.links.end());
  };
  constexpr std::size_t kEndsPerJob = 1 << 15;
  const std::size_t jobs = (ends + kEndsPerJob - 1) / kEndsPerJob;
  if (threads <= 0 || jobs < 2) {
    Part part;
    JoinEnds(0, static_cast<PathEnd>(ends), index, limit, part.counts, part.links);
    take(part);
    return;
  }
  OrderedJobs<Part> work(threads, 2 * static_cast<std::size_t>(threads));
  for (std::size_t c = 0; c < jobs; ++c)
    work.Add([&, c](int, Part& part) {
      JoinEnds(static_cast<PathEnd>(c * kEndsPerJob),
               static_cast<PathEnd>(std::min(ends, (c + 1) * kEndsPerJob)), index, limit,
               part.counts, part.links);
    });
  for (std::size_t c = 0; c < jobs; ++c) {
    take(work.Wait(c));
    work.Release(c);
  }
}

}  // namespace trelin
