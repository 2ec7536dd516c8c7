/*
 * Turns a run's pieces into one polyline by chainage and answers questions about position,
 * direction, height and curvature along it. The constructor fills three parallel vectors, points_,
 * heights_ and bend_, which the const methods only read. At and RailHeight find their segment
 * through SegmentAt, and Curvature compares two directions from At, while MinRadius reads the
 * stored bends directly.
 */
#include "engine/electrify/run_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trelin::electrify {

RunShape::RunShape(const TrackNetwork& net, const WiredRun& run) {
  for (const RunPiece& piece : run.pieces) {
    const std::size_t n = net.PointCount(piece.path);
    const double length = net.Length(piece.path);
    for (std::size_t i = 0; i < n; ++i) {
      // A piece laid backwards is read from its last point: with from 200 and length 50, the
      // path's point at 50 gets chainage 200 and its point at 0 gets 250.
      const std::size_t k = piece.dir > 0 ? i : n - 1 - i;
      const PathPoint p = net.Point(piece.path, k);
      const double s = piece.from + (piece.dir > 0 ? p.s : length - p.s);
      // A joint repeats the point before it (within the joint gap).
      if (!points_.empty() && s <= points_.back().s + 1e-6) continue;
      points_.push_back({p.x, p.y, s});
      heights_.push_back(static_cast<float>(net.Height(piece.path, k)));
    }
  }
  // A lone point is doubled so that there is a segment to look up; its length is zero.
  if (points_.size() == 1) points_.push_back(points_.back()), heights_.push_back(heights_.back());
  length_ = points_.empty() ? 0 : points_.back().s;
  // The first and last points keep a bend of zero, having a neighbour on one side only.
  bend_.assign(points_.size(), 0);
  for (std::size_t k = 1; k + 1 < points_.size(); ++k) {
    const PathPoint &a = points_[k - 1], &p = points_[k], &b = points_[k + 1];
    const double ax = p.x - a.x, ay = p.y - a.y, bx = b.x - p.x, by = b.y - p.y;
    const double turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    const double reach = (b.s - a.s) / 2;
    // Signed curvature, positive to the left: a turn of 0.02 radians between neighbours 20 apart
    // gives 0.02 / 10 = 0.002, a radius of 500.
    if (reach > 0) bend_[k] = static_cast<float>(turn / reach);
  }
}

// Needs at least two points, or the clamp's limits cross. With points at 0, 10 and 20, s = 10
// gives segment 1, the later one, and s = 25 also gives the last segment.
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
  // Without a length there is no direction to derive, so the place keeps +x.
  if (!(len > 0)) return place;
  place.tx = dx / len, place.ty = dy / len;
  // The track bows out of its chord: back onto the curve, and its direction there. A chord bends
  // as little as its flatter end (a straight beside a curve not at all), and the polyline keeps
  // within the sampling tolerance of the curve, so the bow never exceeds it.
  const double b0 = bend_[k], b1 = bend_[k + 1];
  // Takes the end with the smaller magnitude, whatever the sign: 0.002 and 0.001 give 0.001.
  // Opposite signs give zero.
  const double bend = b0 * b1 <= 0 ? 0 : (b0 > 0 ? std::min(b0, b1) : std::max(b0, b1));
  const double most = TrackNetwork::kSampleTolerance;
  const double u = t * len;
  // Offset to the left of the chord: a left bend of 0.002 on a chord of 20 gives -0.1 at the
  // middle, so the track bows to the right, if the tolerance allows that much.
  const double bow = std::clamp(-bend * u * (len - u) / 2, -most, most);
  // This is the slope of the bow: in the same example -0.02 radians at the start, 0 in the middle
  // and 0.02 at the end.
  const double turn = std::clamp(bend * (u - len / 2), -4 * most / len, 4 * most / len);
  place.x -= place.ty * bow;
  place.y += place.tx * bow;
  const double c = std::cos(turn), si = std::sin(turn);
  // Both new components need both old ones, hence the temporaries.
  const double tx = place.tx * c - place.ty * si, ty = place.tx * si + place.ty * c;
  place.tx = tx, place.ty = ty;
  return place;
}

// Linear between the points; beyond the run's ends the height of the end holds.
double RunShape::RailHeight(double s) const {
  if (points_.size() < 2) return heights_.empty() ? 0 : heights_.front();
  const std::size_t k = SegmentAt(s);
  const PathPoint &a = points_[k], &b = points_[k + 1];
  const double t = b.s > a.s ? std::clamp((s - a.s) / (b.s - a.s), 0.0, 1.0) : 0;
  return heights_[k] + t * (static_cast<double>(heights_[k + 1]) - heights_[k]);
}

// Looks only at the points inside the range, limits included, so a range that falls between two
// points gives infinity even on a curve.
double RunShape::MinRadius(double s0, double s1) const {
  if (s1 < s0) std::swap(s0, s1);
  auto it = std::lower_bound(points_.begin(), points_.end(), s0,
                             [](const PathPoint& p, double v) { return p.s < v; });
  float bend = 0;
  for (auto k = static_cast<std::size_t>(it - points_.begin());
       k < points_.size() && points_[k].s <= s1; ++k)
    bend = std::max(bend, std::fabs(bend_[k]));
  return bend > 0 ? 1 / static_cast<double>(bend) : std::numeric_limits<double>::infinity();
}

double RunShape::Curvature(double s, double reach) const {
  const double from = std::max(0.0, s - reach), to = std::min(length_, s + reach);
  // Near an end of the run the window is cut short, and the turn is divided by what is left of it.
  // A window of 1 or less counts as straight, which avoids dividing by almost nothing.
  if (!(to - from > 1)) return 0;
  const RunPlace a = At(from), b = At(to);
  const double turn = std::atan2(a.tx * b.ty - a.ty * b.tx, a.tx * b.tx + a.ty * b.ty);
  return turn / (to - from);
}

}  // namespace trelin::electrify
