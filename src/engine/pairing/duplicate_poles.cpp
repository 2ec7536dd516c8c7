#include "engine/pairing/duplicate_poles.h"

#include <algorithm>
#include <cmath>

#include "base/cell_buckets.h"
#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr double kCell = 0.5;

bool Filed(const Pole& p) {
  return std::fabs(p.x) < 1e12 && std::fabs(p.y) < 1e12;
}

// Which neighbouring cell a coordinate lies within the gap of: -1, 1, or 0 for none.
int Edge(double v, std::int64_t cell) {
  const double inside = v - static_cast<double>(cell) * kCell;
  return inside <= kDuplicateGap ? -1 : inside >= kCell - kDuplicateGap ? 1 : 0;
}

}  // namespace

std::vector<std::pair<std::uint32_t, std::uint32_t>> FindDuplicatePoles(const PoleTable& poles,
                                                                        int threads) {
  // Cells far wider than the gap: a pole's partner lies in its own cell, or in the next one
  // where it stands near the edge.
  auto cellOf = [](double v) { return CellOf(v, kCell); };
  CellBuckets<std::uint32_t> cells;
  cells.Build(
      poles.size(),
      [&](std::size_t i, auto&& add) {
        if (i > 0 && Filed(poles[i]))
          add(cellOf(poles[i].x), cellOf(poles[i].y), static_cast<std::uint32_t>(i));
      },
      2, threads);
  // Per pole: a pole of a smaller number at its point, 0 for none.
  std::vector<std::uint32_t> first(poles.size(), 0);
  ParallelFor(threads, poles.size(), 4096, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
      const Pole& p = poles[i];
      if (!Filed(p)) continue;
      std::uint32_t found = 0;
      auto look = [&](std::int64_t gx, std::int64_t gy) {
        // A bucket's poles in increasing order: only those before i count.
        cells.ForEachWhile(gx, gy, [&](std::uint32_t j) {
          if (j >= i) return false;
          if (PlanLength(poles[j].x - p.x, poles[j].y - p.y) <= kDuplicateGap) found = j;
          return !found;
        });
      };
      const std::int64_t gx = cellOf(p.x), gy = cellOf(p.y);
      const int sx = Edge(p.x, gx), sy = Edge(p.y, gy);
      look(gx, gy);
      if (!found && sx) look(gx + sx, gy);
      if (!found && sy) look(gx, gy + sy);
      if (!found && sx && sy) look(gx + sx, gy + sy);
      first[i] = found;
    }
  });
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sameAs;
  for (std::size_t i = 1; i < poles.size(); ++i)
    if (first[i]) sameAs.emplace_back(first[i], static_cast<std::uint32_t>(i));
  std::sort(sameAs.begin(), sameAs.end());
  return sameAs;
}

void SetAsideDuplicates(TrackRuleState& rule,
                        std::vector<std::pair<std::uint32_t, std::uint32_t>> sameAs) {
  for (const auto& [pole, second] : sameAs) {
    rule.duplicate[second] = 1;
    rule.snaps.SetAside(second);
  }
  rule.sameAs = std::move(sameAs);
}

}  // namespace trelin
