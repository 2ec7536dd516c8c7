#pragma once
// Where the poles are: a sparse grid of small cells for the poles in a rectangle, and coarser
// grids above it, each cell of which keeps the one pole that shows it when the plan is zoomed
// so far out that a cell is a few pixels: the pole of the highest state precedence, so that a
// problem is never hidden by its sound neighbours.
#include <cstdint>
#include <vector>

#include "plan/plan_model.h"

namespace trelin::plan {

class PoleIndex {
 public:
  static constexpr double kBaseCell = 16;  // scenery units: a few poles a cell at most
  // Cell numbers are 32-bit: after 31 halvings every cell is one of the four around 0.
  static constexpr int kMaxLevels = 32;

  // Indexes the placed poles of `poles`, which must outlive the index and stay unchanged.
  explicit PoleIndex(const std::vector<PlanPole>& poles);

  // Appends to `out` the indices of the placed poles inside `rect` (bounds inclusive), in no
  // set order.
  void PolesIn(const PlanRect& rect, std::vector<std::uint32_t>& out) const;

  // The grid level to show at `unitsPerPixel` with marks at least `markPixels` apart: the
  // coarsest whose cells are not wider than that, or -1 when even the finest cells are wider
  // (then every pole is shown by PolesIn).
  int LevelFor(double unitsPerPixel, double markPixels) const;

  // Appends to `out` the pole that shows each occupied cell of `level` meeting `rect`.
  void MarksIn(int level, const PlanRect& rect, std::vector<std::uint32_t>& out) const;

  // The placed pole nearest to `point` within `radius` (ties to the smaller index), or -1.
  std::int64_t Nearest(PlanPoint point, double radius) const;

  int Levels() const { return static_cast<int>(levels_.size()); }
  static double CellSize(int level);

 private:
  struct Cell {
    std::int32_t cx, cy;
    std::uint32_t shown;  // the pole that shows the cell
    std::uint32_t first;  // level 0: its first entry in items_
  };
  void BuildBase();
  void BuildLevel(const std::vector<Cell>& finer);
  bool Shows(std::uint32_t a, std::uint32_t b) const;  // a shows a cell rather than b

  const std::vector<PlanPole>& poles_;
  std::vector<std::uint32_t> items_;       // pole indices, cell by cell
  std::vector<std::vector<Cell>> levels_;  // each sorted by row, then column
};

}  // namespace trelin::plan
