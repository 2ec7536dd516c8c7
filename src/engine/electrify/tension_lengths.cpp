#include "engine/electrify/tension_lengths.h"

#include <cmath>

namespace trelin::electrify {
namespace {

// The bays of `grid` between `first` and `last` (indices) where an overlap may stand, by the
// index of their first mast; `relaxed` asks only for a whole bay away from switches.
std::vector<std::size_t> Bays(const RunShape& shape, const SpanFacts& facts,
                              const TensionRules& rules, const std::vector<GridMast>& grid,
                              std::size_t first, std::size_t last, bool relaxed) {
  std::vector<std::size_t> bays;
  const double from = grid[first].s, to = grid[last].s;
  const double clear = relaxed ? rules.switchClear / 3 : rules.switchClear;
  for (std::size_t k = first; k < last; ++k) {
    const GridMast &a = grid[k], &d = grid[k + 1];
    const double length = d.s - a.s;
    if (!a.New() || !d.New() || length < rules.bay) continue;
    if (a.s - from < clear || to - d.s < clear) continue;
    if (facts.NearSwitch(a.s, d.s, clear)) continue;
    if (AnyHolds(facts.stations, a.s) || AnyHolds(facts.stations, d.s)) continue;
    if (!relaxed && shape.MinRadius(a.s, d.s) < rules.straight) continue;
    bays.push_back(k);
  }
  return bays;
}

// Of `bays`, the one to hand over at near `target`: beside an overlap of the track alongside
// where one is within `reach`, else the nearest within it; none: grid.size().
std::size_t Nearest(const std::vector<GridMast>& grid, const std::vector<std::size_t>& bays,
                    double target, double reach) {
  std::size_t best = grid.size();
  double bestCost = 0;
  for (std::size_t k : bays) {
    const double off = std::fabs((grid[k].s + grid[k + 1].s) / 2 - target);
    if (off > reach) continue;
    const double cost = off - (grid[k].overlapStart ? 2 * reach : 0);
    if (best == grid.size() || cost < bestCost) best = k, bestCost = cost;
  }
  return best;
}

// The overlaps of the stretch of new wire over grid[first..last].
void ChooseInStretch(const RunShape& shape, const SpanFacts& facts, const TensionRules& rules,
                     const std::vector<GridMast>& grid, std::size_t first, std::size_t last,
                     std::vector<std::size_t>& out) {
  const double length = grid[last].s - grid[first].s;
  int count = std::max(1, static_cast<int>(std::lround(length / rules.tension)));
  while (length / count > rules.longest * rules.tension) ++count;
  if (count < 2) return;
  const double each = length / count;
  const std::vector<std::size_t> strict = Bays(shape, facts, rules, grid, first, last, false);
  const std::vector<std::size_t> loose = Bays(shape, facts, rules, grid, first, last, true);
  std::size_t previous = first;
  for (int k = 1; k < count; ++k) {
    const double target = grid[first].s + k * each;
    std::size_t bay = Nearest(grid, strict, target, each / 3);
    if (bay == grid.size()) bay = Nearest(grid, loose, target, each / 3);
    // Overlaps in order, never two in one bay or side by side.
    if (bay == grid.size() || (!out.empty() && bay <= previous + 1 && previous != first)) continue;
    out.push_back(bay);
    previous = bay;
  }
}

}  // namespace

std::vector<std::size_t> ChooseOverlaps(const RunShape& shape, const SpanFacts& facts,
                                        const TensionRules& rules,
                                        const std::vector<GridMast>& grid) {
  std::vector<std::size_t> overlaps;
  // Stretches of new wire: the masts between two of the scenery's own poles.
  std::size_t first = 0;
  for (std::size_t k = 0; k <= grid.size(); ++k) {
    const bool ends = k == grid.size() || grid[k].origin == MastOrigin::Existing;
    if (!ends) continue;
    if (k > first + 1) ChooseInStretch(shape, facts, rules, grid, first, k - 1, overlaps);
    first = k + 1;
  }
  return overlaps;
}

}  // namespace trelin::electrify
