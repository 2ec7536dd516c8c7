#include "engine/electrify/mast_placer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/ordered_jobs.h"
#include "engine/electrify/station_portals.h"

namespace trelin::electrify {
namespace {

constexpr std::size_t kRunsPerPiece = 64;
constexpr std::size_t kMastsApart = 512;  // a run with more masts finds their feet on threads
constexpr double kNeighbourBeside = 12;  // a track this close beside a mast puts it on the far side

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
  // Each run's masts apart, then in the runs' order.
  std::vector<std::vector<MastSpot>> spots(runs_.size());
  ParallelFor(rules_.threads, runs_.size(), kRunsPerPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t r = from; r < to; ++r) spots[r] = Spots(static_cast<std::uint32_t>(r));
  });
  for (const std::vector<MastSpot>& run : spots)
    out.masts.insert(out.masts.end(), run.begin(), run.end());
  out.masts.insert(out.masts.end(), portals.begin(), portals.end());
  Count(out);
  return out;
}

void MastPlacer::Lay(std::uint32_t run) {
  RunWork& w = work_[run];
  w.input.projected = std::move(followed_[run]);
  w.grid = LayRun(shapes_[run], w.facts, rules_.spans, w.input);
  w.overlaps = ChooseOverlaps(shapes_[run], w.facts, rules_.tensions, w.grid);
  w.drop.assign(w.grid.size(), 0);
  laid_[run] = 1;
  Hand(run);
}

void MastPlacer::Hand(std::uint32_t run) {
  RunWork& w = work_[run];
  std::vector<std::int8_t>& side = w.side;
  std::vector<char> starts(w.grid.size(), 0);
  for (std::size_t a : w.overlaps) starts[a] = 1;
  // The feet of each mast on the tracks beside, found apart for a long run.
  std::vector<std::vector<RunFoot>> feet(w.grid.size());
  side.assign(w.grid.size(), -1);
  const int threads = w.grid.size() > kMastsApart ? rules_.threads : 0;
  ParallelFor(threads, w.grid.size(), kMastsApart, [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      if (w.grid[k].origin == MastOrigin::External) continue;
      const RunPlace p = shapes_[run].At(w.grid[k].s);
      samples_.Near(p.x, p.y, kNeighbourBeside, feet[k]);
      std::erase_if(feet[k], [&](const RunFoot& f) {
        return f.run == run || !Parallel(p.tx, p.ty, f.tx, f.ty);
      });
      // Away from the nearest track beside: on the side of it that this one lies on.
      if (!feet[k].empty()) {
        const RunFoot& f = feet[k].front();
        side[k] = (f.lateral > 0) == (p.tx * f.tx + p.ty * f.ty > 0) ? 1 : -1;
      }
    }
  });
  for (std::size_t k = 0; k < w.grid.size(); ++k)
    for (const RunFoot& f : feet[k])
      if (!laid_[f.run] && std::fabs(f.lateral) <= kStationTrackGap)
        followed_[f.run].push_back({f.s, MastOrigin::Projected, starts[k] != 0});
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
