#include "plan/plan_overview.h"

#include <algorithm>
#include <cmath>

namespace trelin::plan {

OverviewLevels OverviewAt(const PoleIndex& index, double unitsPerPixel, double markRadius) {
  OverviewLevels levels;
  levels.marks = index.LevelFor(unitsPerPixel, 2 * markRadius);
  if (levels.marks >= 0) levels.line = index.LevelFor(unitsPerPixel, kLinePixels);
  return levels;
}

void OverviewShapes::Clear() {
  line.clear();
  for (auto& m : marks) m.clear();
}

namespace {

// The marks of one cell of the marks level.
void CellMarks(const PoleCell& cell, const std::vector<PlanPole>& poles, double markRadius,
               OverviewShapes& out) {
  const PlanPole& shown = poles[cell.shown];
  const PlanPoint at{shown.x, shown.y};
  const std::uint32_t all = cell.Poles();
  if (all == 1) {
    out.marks[static_cast<int>(shown.state)].push_back({at, markRadius, cell.shown, 1, true});
    return;
  }
  // Area for share: a mark's disc holds the share of the poles with its problem or a worse one.
  std::uint32_t worse = 0;
  for (int s = kStateCount - 1; s > static_cast<int>(PoleState::Wired); --s) {
    worse += cell.counts[s];
    if (cell.counts[s] == 0) continue;
    const double share = static_cast<double>(worse) / all;
    out.marks[s].push_back({at, std::max(kLeastMarkRadius, markRadius * std::sqrt(share)),
                            cell.shown, cell.counts[s]});
  }
}

}  // namespace

void CollectOverview(const PoleIndex& index, const std::vector<PlanPole>& poles,
                     const OverviewLevels& levels, const PlanRect& area, double markRadius,
                     OverviewShapes& out) {
  out.Clear();
  std::vector<const PoleCell*> cells;
  index.CellsIn(levels.marks, area, cells);
  for (const PoleCell* cell : cells) CellMarks(*cell, poles, markRadius, out);
  constexpr int kWired = static_cast<int>(PoleState::Wired);
  if (levels.line >= 0) {
    cells.clear();
    index.CellsIn(levels.line, area, cells);
    // A cell of the line is narrower than the line: any of its poles places it.
    for (const PoleCell* cell : cells)
      if (cell->counts[kWired] > 0)
        out.line.push_back({poles[cell->shown].x, poles[cell->shown].y});
    return;
  }
  std::vector<std::uint32_t> found;
  index.PolesIn(area, found);
  for (std::uint32_t i : found)
    if (poles[i].state == PoleState::Wired) out.line.push_back({poles[i].x, poles[i].y});
}

}  // namespace trelin::plan
