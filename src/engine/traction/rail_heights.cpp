#include "engine/traction/rail_heights.h"

#include <algorithm>
#include <cmath>

#include "base/grid_cell.h"

namespace trelin {
namespace {

constexpr double kCell = 16;  // m
// A segment longer than this many cells is not indexed: no rail of a scenery runs so straight.
constexpr double kMostCells = 4096;

// Calls add(gx, gy) for the cells within `reach` of the segment a-b, each once.
template <typename Add>
void CellsNear(const PathPoint& a, const PathPoint& b, double reach, Add&& add) {
  const double length = PlanLength(b.x - a.x, b.y - a.y);
  if (!(length / kCell < kMostCells)) return;
  const int steps = 1 + static_cast<int>(length / (kCell / 2));
  std::int64_t lastX0 = 0, lastY0 = 0, lastX1 = -1, lastY1 = -1;
  for (int k = 0; k <= steps; ++k) {
    const double t = static_cast<double>(k) / steps;
    const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
    const std::int64_t x0 = CellOf(x - reach - kCell / 2, kCell),
                       x1 = CellOf(x + reach + kCell / 2, kCell),
                       y0 = CellOf(y - reach - kCell / 2, kCell),
                       y1 = CellOf(y + reach + kCell / 2, kCell);
    for (std::int64_t gx = x0; gx <= x1; ++gx)
      for (std::int64_t gy = y0; gy <= y1; ++gy)
        if (!(gx >= lastX0 && gx <= lastX1 && gy >= lastY0 && gy <= lastY1)) add(gx, gy);
    lastX0 = x0, lastX1 = x1, lastY0 = y0, lastY1 = y1;
  }
}

}  // namespace

RailHeights::RailHeights(const TrackNetwork& tracks, int threads) : tracks_(tracks) {
  for (std::uint32_t path = 0; path < tracks.Paths(); ++path) {
    if (tracks.KindOf(path) == TrackKind::Bridge) continue;
    for (std::uint32_t k = 0; k + 1 < tracks.PointCount(path); ++k)
      segments_.push_back({path, k});
  }
  cells_.Build(
      segments_.size(),
      [&](std::size_t i, auto&& add) {
        const Segment& s = segments_[i];
        CellsNear(tracks_.Point(s.path, s.point), tracks_.Point(s.path, s.point + 1), kReach,
                  [&](std::int64_t gx, std::int64_t gy) {
                    add(gx, gy, static_cast<std::uint32_t>(i));
                  });
      },
      4, threads);
}

bool RailHeights::Below(double x, double y, RailBelow& below) const {
  const std::int64_t gx = CellOf(x, kCell), gy = CellOf(y, kCell);
  bool found = false;
  cells_.ForEach(gx, gy, [&](std::uint32_t i) {
    const Segment& s = segments_[i];
    const PathPoint a = tracks_.Point(s.path, s.point), b = tracks_.Point(s.path, s.point + 1);
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    const double d = PlanLength(a.x + t * dx - x, a.y + t * dy - y);
    if (d > kReach || (found && d >= below.distance)) return;
    found = true;
    below.distance = d;
    const double h0 = tracks_.Height(s.path, s.point), h1 = tracks_.Height(s.path, s.point + 1);
    below.height = h0 + t * (h1 - h0);
  });
  return found;
}

}  // namespace trelin
