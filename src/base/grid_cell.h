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

}  // namespace trelin
