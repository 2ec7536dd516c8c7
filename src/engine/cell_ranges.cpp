/*
 * Groups a sorted list of cells into runs of equal neighbours and hashes each distinct cell to its
 * run, with one probing order shared by building and lookup.
 */
#include "engine/cell_ranges.h"

namespace trelin {

CellRanges::CellRanges(const std::vector<CellKey>& sorted) {
  for (std::size_t i = 0; i < sorted.size(); ++i)
    if (i == 0 || !(sorted[i] == sorted[i - 1])) {
      cells_.push_back(sorted[i]);
      begin_.push_back(static_cast<std::uint32_t>(i));
    }
  begin_.push_back(static_cast<std::uint32_t>(sorted.size()));
  // At least half the slots stay empty, so every probe ends at kEmpty, and a power of two lets the
  // mask wrap: 9 cells take 32.
  std::size_t size = 16;
  while (size < 2 * cells_.size()) size *= 2;
  slots_.assign(size, kEmpty);
  for (std::size_t c = 0; c < cells_.size(); ++c) {
    std::size_t s = Slot(cells_[c]);
    while (slots_[s] != kEmpty) s = (s + 1) & (slots_.size() - 1);
    slots_[s] = static_cast<std::uint32_t>(c);
  }
}

std::size_t CellRanges::Slot(CellKey key) const {
  const std::uint64_t h = static_cast<std::uint64_t>(key.gx) * 0x9E3779B97F4A7C15ull ^
                          static_cast<std::uint64_t>(key.gy) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29)) & (slots_.size() - 1);
}

std::pair<std::uint32_t, std::uint32_t> CellRanges::Find(CellKey key) const {
  // A default-built index has no slots to mask or probe.
  if (slots_.empty()) return {0, 0};
  for (std::size_t s = Slot(key); slots_[s] != kEmpty; s = (s + 1) & (slots_.size() - 1))
    if (cells_[slots_[s]] == key) return {begin_[slots_[s]], begin_[slots_[s] + 1]};
  return {0, 0};
}

}  // namespace trelin
