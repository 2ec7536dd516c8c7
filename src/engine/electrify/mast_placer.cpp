#include "engine/electrify/mast_placer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/grid_cell.h"
#include "engine/electrify/station_portals.h"

namespace trelin::electrify {
namespace {

constexpr double kLaidCell = 20;

std::int64_t CellKey(std::int64_t gx, std::int64_t gy) {
  return gx * 0x9E3779B1LL ^ gy;
}

}  // namespace

Placement PlaceMasts(const SceneryWorld& world, const PoleTypeTable& types,
                     const std::vector<char>& chosen, const PlacementRules& rules) {
  return MastPlacer(world, types, chosen, rules).Place();
}

Placement MastPlacer::Place() {
  // The longest run first: the tracks beside it follow its masts.
  std::vector<std::uint32_t> order(runs_.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return runs_[a].length > runs_[b].length;
  });
  for (std::uint32_t r : order) Lay(r);
  Placement out;
  if (rules_.portals) MarkPortals(out);
  std::vector<MastSpot> portals = std::move(out.masts);
  out.masts.clear();
  for (std::uint32_t r = 0; r < runs_.size(); ++r) Spots(r, out);
  out.masts.insert(out.masts.end(), portals.begin(), portals.end());
  Count(out);
  return out;
}

void MastPlacer::Lay(std::uint32_t run) {
  RunWork& w = work_[run];
  w.input.projected = Followed(run);
  w.grid = LayRun(shapes_[run], w.facts, rules_.spans, w.input);
  w.overlaps = ChooseOverlaps(shapes_[run], w.facts, rules_.tensions, w.grid);
  w.drop.assign(w.grid.size(), 0);
  AddLaid(run);
}

std::vector<GridMast> MastPlacer::Followed(std::uint32_t run) const {
  std::vector<GridMast> followed;
  if (laid_.empty()) return followed;
  const RunShape& shape = shapes_[run];
  constexpr double kStep = 5;
  for (double s = 0; s <= shape.Length() + kStep / 2; s += kStep) {
    const RunPlace p = shape.At(s);
    const std::int64_t cx = CellOf(p.x, kLaidCell), cy = CellOf(p.y, kLaidCell);
    for (std::int64_t gx = cx - 1; gx <= cx + 1; ++gx)
      for (std::int64_t gy = cy - 1; gy <= cy + 1; ++gy) {
        const auto it = laid_.find(CellKey(gx, gy));
        if (it == laid_.end()) continue;
        for (const LaidMast& m : it->second) {
          if (m.run == run || !Parallel(p.tx, p.ty, m.tx, m.ty)) continue;
          const double dx = m.x - p.x, dy = m.y - p.y;
          const double along = dx * p.tx + dy * p.ty, across = p.tx * dy - p.ty * dx;
          // Each mast once: at the sample whose half step holds its foot.
          if (along < -kStep / 2 || along >= kStep / 2 || std::fabs(across) > kStationTrackGap)
            continue;
          followed.push_back({s + along, MastOrigin::Projected, m.overlapStart});
        }
      }
  }
  return followed;
}

void MastPlacer::AddLaid(std::uint32_t run) {
  const RunWork& w = work_[run];
  std::vector<char> starts(w.grid.size(), 0);
  for (std::size_t a : w.overlaps) starts[a] = 1;
  for (std::size_t k = 0; k < w.grid.size(); ++k) {
    const GridMast& m = w.grid[k];
    if (m.origin == MastOrigin::External) continue;
    const RunPlace p = shapes_[run].At(m.s);
    laid_[CellKey(CellOf(p.x, kLaidCell), CellOf(p.y, kLaidCell))].push_back(
        {p.x, p.y, p.tx, p.ty, run, starts[k] != 0});
  }
}

void MastPlacer::MarkPortals(Placement& out) {
  std::vector<AbreastMast> masts;
  std::vector<std::pair<std::uint32_t, std::size_t>> from;  // run, grid index
  for (std::uint32_t r = 0; r < runs_.size(); ++r) {
    const RunWork& w = work_[r];
    std::vector<char> inOverlap(w.grid.size(), 0);
    for (std::size_t a : w.overlaps) inOverlap[a] = inOverlap[a + 1] = 1;
    for (std::size_t k = 0; k < w.grid.size(); ++k) {
      const GridMast& m = w.grid[k];
      if (!m.New() || inOverlap[k] || !AnyHolds(w.facts.stations, m.s)) continue;
      const RunPlace p = shapes_[r].At(m.s);
      masts.push_back({p.x, p.y, p.tx, p.ty, r});
      from.emplace_back(r, k);
    }
  }
  for (const std::vector<std::size_t>& group : GroupAbreast(masts)) {
    // The foot beside the outermost track on the right of the first one's direction.
    const AbreastMast& first = masts[group.front()];
    double right = 0;
    for (std::size_t i : group) {
      const AbreastMast& m = masts[i];
      work_[from[i].first].drop[from[i].second] = 1;
      right = std::min(right, first.tx * (m.y - first.y) - first.ty * (m.x - first.x));
    }
    const auto& [run, k] = from[group.front()];
    MastSpot portal = SpotAt(run, work_[run].grid[k].s, right - kPortalLegBeside, 0);
    portal.z -= rules_.height;  // at the rails' level
    portal.turn = 90;           // square to the tracks
    portal.role = MastRole::Portal;
    out.masts.push_back(portal);
  }
}

}  // namespace trelin::electrify
