#pragma once
// Where the straight pieces of the plan are (spans, pieces of track): each kept at the grid
// level whose cells are about as wide as the piece is long, in the cell of its middle. A query
// finds the pieces that may meet a rectangle and may leave out those too short to be seen.
#include <cstdint>
#include <functional>
#include <vector>

#include "plan/plan_model.h"

namespace trelin::plan {

class SegmentIndex {
 public:
  static constexpr double kBaseCell = 64;  // scenery units
  static constexpr int kMaxLevels = 40;

  // The piece `id` (0 .. count - 1) from `a` to `b`; false for a piece that is not there.
  using PieceOf = std::function<bool(std::size_t id, PlanPoint& a, PlanPoint& b)>;

  SegmentIndex() = default;
  // Indexes pieces 0 .. count - 1; pieces with a coordinate that is not finite are left out.
  SegmentIndex(std::size_t count, const PieceOf& pieceOf);

  // Appends to `out` the ids of the pieces whose box may meet `rect`, leaving out pieces
  // known to be shorter than `minExtent` on both axes. A piece may be given that does not
  // meet `rect`; none that does is missed.
  void Query(const PlanRect& rect, double minExtent, std::vector<std::uint32_t>& out) const;

  std::size_t Size() const { return size_; }

 private:
  struct Entry {
    std::int32_t cx, cy;
    std::uint32_t id;
  };
  static double CellSize(int level);
  std::vector<std::vector<Entry>> levels_;  // each sorted by row, then column
  std::vector<std::uint32_t> oversize_;     // longer than the coarsest cells: always given
  std::size_t size_ = 0;
};

}  // namespace trelin::plan
