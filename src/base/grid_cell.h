#pragma once
// The cell of a coordinate in a square grid, as every grid of the program names its cells.
#include <cmath>
#include <cstdint>
#include <limits>

namespace trelin {

// floor(value / size) as a whole number of type `Cell`, held within its range, so that a
// coordinate far out (a damaged record) lands in the outermost cell; NaN in the lowest. Callers
// that must not mix such cells leave those coordinates out before.
template <typename Cell = std::int64_t>
Cell CellOf(double value, double size) {
  using Limits = std::numeric_limits<Cell>;
  const double c = std::floor(value / size);
  if (!(c > static_cast<double>(Limits::min()))) return Limits::min();
  // The largest double below the type's end: a cast of one at or above it would overflow.
  if (c >= -static_cast<double>(Limits::min())) return Limits::max();
  return static_cast<Cell>(c);
}

// Calls visit(gx, gy) for every cell of side `size` that the segment from (ax, ay) to (bx, by)
// passes, from the first point's cell to the last one's, each once (at most 2^20 cells; a
// segment with a coordinate beyond 1e12 passes none).
template <typename Visit>
void CellsOnSegment(double ax, double ay, double bx, double by, double size, Visit&& visit) {
  if (!(std::fabs(ax) < 1e12 && std::fabs(ay) < 1e12 && std::fabs(bx) < 1e12 &&
        std::fabs(by) < 1e12))
    return;
  std::int64_t gx = CellOf(ax, size), gy = CellOf(ay, size);
  const std::int64_t ex = CellOf(bx, size), ey = CellOf(by, size);
  const double dx = bx - ax, dy = by - ay;
  const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  // Where it crosses the next vertical and horizontal cell lines, as shares of it.
  double tx = dx != 0 ? (static_cast<double>(gx + (sx > 0)) * size - ax) / dx : 2;
  double ty = dy != 0 ? (static_cast<double>(gy + (sy > 0)) * size - ay) / dy : 2;
  const double stepX = dx != 0 ? size / std::fabs(dx) : 2;
  const double stepY = dy != 0 ? size / std::fabs(dy) : 2;
  visit(gx, gy);
  for (int guard = 0; (gx != ex || gy != ey) && guard < 1 << 20; ++guard) {
    if (tx < ty)
      gx += sx, tx += stepX;
    else
      gy += sy, ty += stepY;
    visit(gx, gy);
  }
}

// Calls visit(gx, gy) for every cell of side `size` that the square of side 2 `half` around
// (x, y) meets.
template <typename Visit>
void CellsAround(double x, double y, double half, double size, Visit&& visit) {
  const std::int64_t x0 = CellOf(x - half, size), x1 = CellOf(x + half, size);
  const std::int64_t y0 = CellOf(y - half, size), y1 = CellOf(y + half, size);
  for (std::int64_t gx = x0; gx <= x1 && gx - x0 < 64; ++gx)
    for (std::int64_t gy = y0; gy <= y1 && gy - y0 < 64; ++gy) visit(gx, gy);
}

}  // namespace trelin
