#include "engine/tracks/path_index.h"

#include <algorithm>
#include <cmath>

#include "base/thread_scratch.h"

namespace trelin {
namespace {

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

bool Indexable(const PathPoint& p) {
  return std::fabs(p.x) < 1e12 && std::fabs(p.y) < 1e12;
}

}  // namespace

PathIndex::PathIndex(const TrackNetwork& net, double reach, int threads)
    : net_(net), reach_(reach), cell_(std::max(128.0, 2 * reach)) {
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
          if (!Indexable(lo) || !Indexable(hi)) return;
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

void PathIndex::SegmentCells(const PathPoint& a, const PathPoint& b,
                             std::vector<std::pair<std::int64_t, std::int64_t>>& cells) const {
  if (!Indexable(a) || !Indexable(b)) return;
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

void PathIndex::PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                          std::vector<double>& distance) const {
  out.clear();
  distance.clear();
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e12 || std::fabs(y) > 1e12) return;
  radius = std::min(radius, reach_);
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

}  // namespace trelin
