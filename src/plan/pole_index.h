#pragma once
// Where the poles are: a sparse grid of small cells for the poles in a rectangle, and coarser
// grids above it for the plan zoomed so far out that a cell is a few pixels: each cell counts
// its poles by state and keeps the one of the highest state precedence, where a mark of the
// cell's problems goes.
#include <cstdint>
#include <vector>

#include "plan/plan_model.h"

namespace trelin::plan {

// An occupied cell of one level of the index.
struct PoleCell {
  std::int32_t cx = 0, cy = 0;
  std::uint32_t shown = 0;  // its pole of the highest state, the first record among equals
  std::uint32_t first = 0;  // level 0: its first entry in the index's list of poles
  std::uint32_t counts[kStateCount] = {};  // its poles of each state
  std::uint32_t Poles() const;
};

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

  // Appends to `out` every occupied cell of `level` meeting `rect`; the cells live as long as
  // the index.
  void CellsIn(int level, const PlanRect& rect, std::vector<const PoleCell*>& out) const;

  // The placed pole nearest to `point` within `radius` (ties to the smaller index), or -1.
  std::int64_t Nearest(PlanPoint point, double radius) const;

  int Levels() const { return static_cast<int>(levels_.size()); }
  static double CellSize(int level);

 private:
  void BuildBase();
  void BuildLevel(const std::vector<PoleCell>& finer);
  bool Shows(std::uint32_t a, std::uint32_t b) const;  // a shows a cell rather than b
  // Takes `cell` into `into`, a cell of the same place.
  void Merge(PoleCell& into, const PoleCell& cell) const;

  const std::vector<PlanPole>& poles_;
  std::vector<std::uint32_t> items_;           // pole indices, cell by cell
  std::vector<std::vector<PoleCell>> levels_;  // each sorted by row, then column
};

}  // namespace trelin::plan
