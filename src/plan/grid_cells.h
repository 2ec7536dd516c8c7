#pragma once
// The sparse grids under the plan's indexes: cells of a square grid named by whole numbers,
// kept sorted by row and column, and the cells of a sorted list that meet a rectangle.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/grid_cell.h"
#include "plan/plan_model.h"

namespace trelin::plan {

// The plan's cells are named within 32 bits.
inline std::int32_t CellOf(double value, double size) {
  return trelin::CellOf<std::int32_t>(value, size);
}

// Orders cells by row, then column.
inline std::uint64_t CellKey(std::int32_t cx, std::int32_t cy) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cy) ^ 0x80000000u) << 32) |
         (static_cast<std::uint32_t>(cx) ^ 0x80000000u);
}

// The cells [cx0, cx1] x [cy0, cy1] that a rectangle covers in a grid of `size`.
struct CellRange {
  std::int32_t cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
  CellRange(const PlanRect& rect, double size) {
    if (rect.Empty()) return;
    cx0 = CellOf(rect.left, size);
    cx1 = CellOf(rect.right, size);
    cy0 = CellOf(rect.bottom, size);
    cy1 = CellOf(rect.top, size);
  }
  bool Empty() const { return cx0 > cx1 || cy0 > cy1; }
};

// Calls `take(cell)` for every element of `cells` (sorted by CellKey of its cx, cy) inside
// `range`: row by row with a binary search each when the rows are few, else one pass.
template <typename Cell, typename Take>
void ForCellsIn(const std::vector<Cell>& cells, const CellRange& range, Take&& take) {
  if (range.Empty() || cells.empty()) return;
  const double rows = double(range.cy1) - double(range.cy0) + 1;
  const double searches = rows * std::log2(static_cast<double>(cells.size()) + 1);
  auto inside = [&](const Cell& c) {
    return range.cx0 <= c.cx && c.cx <= range.cx1 && range.cy0 <= c.cy && c.cy <= range.cy1;
  };
  if (searches > static_cast<double>(cells.size())) {
    for (const Cell& c : cells)
      if (inside(c)) take(c);
    return;
  }
  auto less = [](const Cell& c, std::uint64_t key) { return CellKey(c.cx, c.cy) < key; };
  for (std::int64_t cy = range.cy0; cy <= range.cy1; ++cy) {
    const auto row = static_cast<std::int32_t>(cy);
    auto it = std::lower_bound(cells.begin(), cells.end(), CellKey(range.cx0, row), less);
    for (; it != cells.end() && it->cy == row && it->cx <= range.cx1; ++it) take(*it);
  }
}

}  // namespace trelin::plan
