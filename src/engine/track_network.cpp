#include "engine/track_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/cell_ranges.h"

namespace trelin {
namespace {

// The plan point of a Bezier at parameter t.
void BezierAt(const double (&b)[4][2], double t, double& x, double& y) {
  const double u = 1 - t;
  const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  x = w0 * b[0][0] + w1 * b[1][0] + w2 * b[2][0] + w3 * b[3][0];
  y = w0 * b[0][1] + w1 * b[1][1] + w2 * b[2][1] + w3 * b[3][1];
}

// Pieces of equal parameter length that keep the polyline within the tolerance: a piece of
// parameter length h strays at most h² · max|B''| / 8 from the curve, and |B''| is at most six
// times the larger second difference of the control points.
std::size_t PiecesFor(const double (&b)[4][2]) {
  double bend = 0;
  for (int k = 0; k < 2; ++k)
    bend = std::max(bend, std::hypot(b[k][0] - 2 * b[k + 1][0] + b[k + 2][0],
                                     b[k][1] - 2 * b[k + 1][1] + b[k + 2][1]));
  const double pieces = std::ceil(std::sqrt(6 * bend / (8 * TrackNetwork::kSampleTolerance)));
  constexpr double kMostPieces = 1 << 16;  // a path of 65 km with a bend every metre
  return static_cast<std::size_t>(std::clamp(pieces, 1.0, kMostPieces));
}

}  // namespace

bool TrackNetwork::AddPath(const BezierPath& path, std::uint32_t track, TrackKind kind) {
  for (const double* v : {path.p1, path.cv1, path.cv2, path.p2})
    for (int k = 0; k < 3; ++k)
      if (!std::isfinite(v[k])) return false;
  const double b[4][2] = {{path.p1[0], path.p1[2]},
                          {path.p1[0] + path.cv1[0], path.p1[2] + path.cv1[2]},
                          {path.p2[0] + path.cv2[0], path.p2[2] + path.cv2[2]},
                          {path.p2[0], path.p2[2]}};
  const std::size_t pieces = PiecesFor(b);
  Path p{b[0][0],
         b[0][1],
         static_cast<float>(path.p1[1]),
         static_cast<float>(path.p2[1]),
         0,
         static_cast<std::uint32_t>(points_.size()),
         static_cast<std::uint32_t>(pieces + 1),
         track,
         kind};
  double s = 0, px = b[0][0], py = b[0][1];
  for (std::size_t k = 1; k <= pieces; ++k) {
    double x, y;
    if (k == pieces)
      x = b[3][0], y = b[3][1];
    else
      BezierAt(b, static_cast<double>(k) / static_cast<double>(pieces), x, y);
    s += std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
    px = x, py = y;
    points_.push_back(
        {static_cast<float>(x - p.x0), static_cast<float>(y - p.y0), static_cast<float>(s)});
  }
  if (!(s > 0) || !std::isfinite(s)) {
    points_.resize(p.first);
    return false;
  }
  p.length = static_cast<float>(s);
  paths_.push_back(p);
  return true;
}

PathPoint TrackNetwork::Point(std::size_t path, std::size_t k) const {
  const Path& p = paths_[path];
  if (k == 0) return {p.x0, p.y0, 0};
  const Relative& r = points_[p.first + k - 1];
  return {p.x0 + r.dx, p.y0 + r.dy, r.s};
}

PathPoint TrackNetwork::EndPoint(PathEnd end) const {
  const std::size_t path = PathOfEnd(end);
  return Point(path, IsLastEnd(end) ? paths_[path].count - 1 : 0);
}

void TrackNetwork::EndDirection(PathEnd end, double& dx, double& dy) const {
  // From a point half a metre in, where there is one: a tiny first piece tells little.
  constexpr double kReach = 0.5;
  const std::size_t path = PathOfEnd(end), last = paths_[path].count - 1;
  const PathPoint at = EndPoint(end);
  std::size_t k = IsLastEnd(end) ? last - 1 : 1;
  for (;;) {
    const PathPoint q = Point(path, k);
    const bool far = std::fabs(q.s - at.s) >= kReach;
    if (far || (IsLastEnd(end) ? k == 0 : k == last)) break;
    k = IsLastEnd(end) ? k - 1 : k + 1;
  }
  const PathPoint from = Point(path, k);
  const double len = std::hypot(at.x - from.x, at.y - from.y);
  dx = len > 0 ? (at.x - from.x) / len : 1;
  dy = len > 0 ? (at.y - from.y) / len : 0;
}

std::span<const JointLink> TrackNetwork::Joined(PathEnd end) const {
  return {joints_.data() + jointBegin_[end], joints_.data() + jointBegin_[end + 1]};
}

void TrackNetwork::Finish(double kinkDegrees) {
  const std::size_t ends = 2 * paths_.size();
  std::vector<std::pair<CellKey, PathEnd>> byCell(ends);
  std::vector<double> direction(2 * ends);
  for (PathEnd e = 0; e < ends; ++e) {
    const PathPoint p = EndPoint(e);
    byCell[e] = {CellKey::Of(p.x, p.y, kJointGap), e};
    EndDirection(e, direction[2 * e], direction[2 * e + 1]);
  }
  std::sort(byCell.begin(), byCell.end());
  std::vector<CellKey> keys(ends);
  for (std::size_t i = 0; i < ends; ++i) keys[i] = byCell[i].first;
  const CellRanges cells(keys);
  const double limit = std::cos(kinkDegrees * std::numbers::pi / 180);
  jointBegin_.assign(ends + 1, 0);
  joints_.clear();
  for (PathEnd e = 0; e < ends; ++e) {
    jointBegin_[e] = static_cast<std::uint32_t>(joints_.size());
    const PathPoint p = EndPoint(e);
    const CellKey at = CellKey::Of(p.x, p.y, kJointGap);
    const double ex = direction[2 * e], ey = direction[2 * e + 1];
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto [first, last] = cells.Find({at.gx + dx, at.gy + dy});
        for (std::uint32_t i = first; i < last; ++i) {
          const PathEnd f = byCell[i].second;
          const PathPoint q = EndPoint(f);
          // A path may close on itself (a loop), unless it is too short to walk along.
          const bool self = PathOfEnd(f) == PathOfEnd(e);
          const double gap2 = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
          if (f == e || (self && paths_[PathOfEnd(e)].length <= 1) || gap2 > kJointGap * kJointGap)
            continue;
          // Leaving this path along (ex, ey), the walk enters the other against its direction.
          const double fx = direction[2 * f], fy = direction[2 * f + 1];
          joints_.push_back({f, -(ex * fx + ey * fy) > limit});
        }
      }
  }
  jointBegin_[ends] = static_cast<std::uint32_t>(joints_.size());
}

std::size_t TrackNetwork::AddBridges(double maxGap, double maxAngle, double kinkDegrees) {
  std::vector<PathEnd> loose;
  for (PathEnd e = 0; e < 2 * paths_.size(); ++e)
    if (Joined(e).empty()) loose.push_back(e);
  std::vector<std::pair<CellKey, PathEnd>> byCell;
  for (PathEnd e : loose) {
    const PathPoint p = EndPoint(e);
    byCell.emplace_back(CellKey::Of(p.x, p.y, maxGap), e);
  }
  std::sort(byCell.begin(), byCell.end());
  std::vector<CellKey> keys;
  for (const auto& c : byCell) keys.push_back(c.first);
  const CellRanges cells(keys);
  const double facing = std::cos(maxAngle * std::numbers::pi / 180);
  // Each loose end's nearest partner that faces it; a bridge where two ends choose each other.
  std::vector<std::pair<PathEnd, double>> partner(loose.size(), {0, 1e300});
  auto index = [&](PathEnd e) {
    return static_cast<std::size_t>(std::lower_bound(loose.begin(), loose.end(), e) -
                                    loose.begin());
  };
  for (std::size_t i = 0; i < loose.size(); ++i) {
    const PathPoint a = EndPoint(loose[i]);
    double ax, ay;
    EndDirection(loose[i], ax, ay);
    const CellKey at = CellKey::Of(a.x, a.y, maxGap);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto [first, last] = cells.Find({at.gx + dx, at.gy + dy});
        for (std::uint32_t k = first; k < last; ++k) {
          const PathEnd f = byCell[k].second;
          if (PathOfEnd(f) == PathOfEnd(loose[i])) continue;
          const PathPoint b = EndPoint(f);
          const double d = std::hypot(b.x - a.x, b.y - a.y);
          if (!(d > kJointGap && d <= maxGap) || d >= partner[i].second) continue;
          double bx, by;
          EndDirection(f, bx, by);
          const double cx = (b.x - a.x) / d, cy = (b.y - a.y) / d;
          if (ax * cx + ay * cy >= facing && -(bx * cx + by * cy) >= facing) partner[i] = {f, d};
        }
      }
  }
  std::size_t made = 0;
  for (std::size_t i = 0; i < loose.size(); ++i) {
    if (partner[i].second > maxGap) continue;
    const PathEnd e = loose[i], f = partner[i].first;
    const std::size_t j = index(f);
    if (e > f || j >= loose.size() || loose[j] != f || partner[j].first != e) continue;
    const PathPoint a = EndPoint(e), b = EndPoint(f);
    double ax, ay, bx, by;
    EndDirection(e, ax, ay);
    EndDirection(f, bx, by);
    const double third = partner[i].second / 3;
    const double ha = Height(PathOfEnd(e), IsLastEnd(e)), hb = Height(PathOfEnd(f), IsLastEnd(f));
    const BezierPath bridge{
        {a.x, ha, a.y}, {ax * third, 0, ay * third}, {bx * third, 0, by * third}, {b.x, hb, b.y}};
    made += AddPath(bridge, kNoTrack, TrackKind::Bridge);
  }
  if (made > 0) Finish(kinkDegrees);
  return made;
}

}  // namespace trelin
