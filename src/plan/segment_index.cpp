/*
 * Files each piece once, under the cell of its middle, in the finest level whose cells are at
 * least as wide as the piece's extent. A query therefore needs to look only half a cell beyond its
 * rectangle on each level. Pieces too large for the coarsest level are kept in a list of their
 * own.
 */
#include "plan/segment_index.h"

#include <algorithm>
#include <cmath>

#include "plan/grid_cells.h"

namespace trelin::plan {

double SegmentIndex::CellSize(int level) {
  return std::ldexp(kBaseCell, level);
}

SegmentIndex::SegmentIndex(std::size_t count, const PieceOf& pieceOf) {
  levels_.resize(kMaxLevels);
  PlanPoint a, b;
  for (std::size_t id = 0; id < count; ++id) {
    if (!pieceOf(id, a, b)) continue;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
      continue;
    // The larger side of the piece's box, not its length. An extent of three base cells goes to
    // level 2, whose cells are four wide.
    const double extent = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    int level = 0;
    while (level < kMaxLevels && CellSize(level) < extent) ++level;
    ++size_;
    if (level == kMaxLevels) {
      oversize_.push_back(static_cast<std::uint32_t>(id));
      continue;
    }
    const double size = CellSize(level);
    levels_[static_cast<std::size_t>(level)].push_back({CellOf((a.x + b.x) / 2, size),
                                                        CellOf((a.y + b.y) / 2, size),
                                                        static_cast<std::uint32_t>(id)});
  }
  // Only trailing empty levels are dropped: a level's position gives its cell size, so empty ones
  // in between stay.
  for (auto& level : levels_)
    std::sort(level.begin(), level.end(), [](const Entry& p, const Entry& q) {
      const auto kp = CellKey(p.cx, p.cy), kq = CellKey(q.cx, q.cy);
      return kp != kq ? kp < kq : p.id < q.id;
    });
  while (!levels_.empty() && levels_.back().empty()) levels_.pop_back();
}

void SegmentIndex::Query(const PlanRect& rect, double minExtent,
                         std::vector<std::uint32_t>& out) const {
  if (rect.Empty()) return;
  for (std::size_t level = 0; level < levels_.size(); ++level) {
    const double size = CellSize(static_cast<int>(level));
    // A piece of this level is at most `size` long: skipped when that is too short to see.
    if (size < minExtent || levels_[level].empty()) continue;
    // Its box lies within half a cell of the cell of its middle.
    const PlanRect grown{rect.left - size / 2, rect.bottom - size / 2, rect.right + size / 2,
                         rect.top + size / 2};
    // Pieces are chosen by cell alone, so some of the ids may belong to pieces that miss `rect`.
    ForCellsIn(levels_[level], CellRange(grown, size),
               [&](const Entry& e) { out.push_back(e.id); });
  }
  // Added whatever `rect` and `minExtent` are, unless `rect` is empty.
  out.insert(out.end(), oversize_.begin(), oversize_.end());
}

}  // namespace trelin::plan
