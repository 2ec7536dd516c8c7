#pragma once
// Items sorted by the square cell of the plan they fall in, and the range of each cell's items
// found in constant time (open addressing): the spatial index of the track network's joints
// and of its paths.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace trelin {

struct CellKey {
  std::int64_t gx = 0, gy = 0;
  bool operator==(const CellKey&) const = default;
  bool operator<(const CellKey& o) const { return gx != o.gx ? gx < o.gx : gy < o.gy; }
  // The cell of side `size` that holds (x, y); both coordinates must be finite.
  static CellKey Of(double x, double y, double size) {
    return {static_cast<std::int64_t>(std::floor(x / size)),
            static_cast<std::int64_t>(std::floor(y / size))};
  }
};

class CellRanges {
 public:
  CellRanges() = default;
  // `sorted` holds the cells of the items in their sorted order (equal cells adjacent).
  explicit CellRanges(const std::vector<CellKey>& sorted);
  // The items [first, last) of cell `key` in the sorted order; first == last when it has none.
  std::pair<std::uint32_t, std::uint32_t> Find(CellKey key) const;

 private:
  std::size_t Slot(CellKey key) const;

  std::vector<CellKey> cells_;        // the distinct cells in order
  std::vector<std::uint32_t> begin_;  // where each one's items begin; one more at the end
  std::vector<std::uint32_t> slots_;  // cell numbers by hash; kEmpty for none
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
};

}  // namespace trelin
