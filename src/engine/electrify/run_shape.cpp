#include "engine/electrify/run_shape.h"

#include <algorithm>
#include <cmath>

namespace trelin::electrify {

RunShape::RunShape(const TrackNetwork& net, const WiredRun& run) {
  for (const RunPiece& piece : run.pieces) {
    const std::size_t n = net.PointCount(piece.path);
    const double length = net.Length(piece.path);
    for (std::size_t i = 0; i < n; ++i) {
      const PathPoint p = net.Point(piece.path, piece.dir > 0 ? i : n - 1 - i);
      const double s = piece.from + (piece.dir > 0 ? p.s : length - p.s);
      // A joint repeats the point before it (within the joint gap).
      if (!points_.empty() && s <= points_.back().s + 1e-6) continue;
      points_.push_back({p.x, p.y, s});
    }
  }
  if (points_.size() == 1) points_.push_back(points_.back());
  length_ = points_.empty() ? 0 : points_.back().s;
}

std::size_t RunShape::SegmentAt(double s) const {
  // The segment [k, k + 1] that holds s.
  auto it = std::upper_bound(points_.begin(), points_.end(), s,
                             [](double v, const PathPoint& p) { return v < p.s; });
  const std::size_t k = static_cast<std::size_t>(it - points_.begin());
  return std::clamp<std::size_t>(k, 1, points_.size() - 1) - 1;
}

RunPlace RunShape::At(double s) const {
  if (points_.size() < 2) return {};
  const std::size_t k = SegmentAt(s);
  const PathPoint &a = points_[k], &b = points_[k + 1];
  const double dx = b.x - a.x, dy = b.y - a.y, len = PlanLength(dx, dy);
  const double t = b.s > a.s ? std::clamp((s - a.s) / (b.s - a.s), 0.0, 1.0) : 0;
  RunPlace place{a.x + t * dx, a.y + t * dy, 1, 0};
  if (len > 0) place.tx = dx / len, place.ty = dy / len;
  return place;
}

double RunShape::Arrow(double s0, double s1) const {
  if (s1 < s0) std::swap(s0, s1);
  const RunPlace a = At(s0), b = At(s1);
  const double cx = b.x - a.x, cy = b.y - a.y, chord = PlanLength(cx, cy);
  if (!(chord > 0)) return 0;
  double arrow = 0;
  for (std::size_t k = SegmentAt(s0) + 1; k < points_.size() && points_[k].s < s1; ++k) {
    const double px = points_[k].x - a.x, py = points_[k].y - a.y;
    arrow = std::max(arrow, std::fabs(px * cy - py * cx) / chord);
  }
  return arrow;
}

double RunShape::Curvature(double s, double reach) const {
  const double from = std::max(0.0, s - reach), to = std::min(length_, s + reach);
  if (!(to - from > 1)) return 0;
  const RunPlace a = At(from), b = At(to);
  const double turn = std::atan2(a.tx * b.ty - a.ty * b.tx, a.tx * b.tx + a.ty * b.ty);
  return turn / (to - from);
}

}  // namespace trelin::electrify
