#include "engine/pairing/switch_poles.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/pairing/along_track.h"

namespace trelin {
namespace {

constexpr double kBranchTurn = 10;  // degrees off its neighbours: the pole serves the branch

// How far pole p's axis turns from direction (tx, ty) towards the side `side` of it, in
// degrees: the axis taken the way that goes along (tx, ty).
double Tilt(const Pole& p, double tx, double ty, int side) {
  PlanAxis u = AlongTrackAxis(p.rotZ);
  if (u.x * tx + u.y * ty < 0) u.x = -u.x, u.y = -u.y;
  const double nx = -ty * side, ny = tx * side;
  return std::atan2(u.x * nx + u.y * ny, u.x * tx + u.y * ty) * 180 / kMathPi;
}

// Whether pole n, over the straight path of `sw` at `straight`, is turned towards or away from
// its diverging path more than its neighbours along the straight path.
bool TurnedOffItsLine(const TrackRuleState& rule, std::size_t n, const TrackSnap& straight,
                      const SwitchPaths::Switch& sw) {
  const double way = sw.straightToeLast ? -1 : 1;  // from the toe to the heel
  const double tx = way * straight.tx, ty = way * straight.ty;
  double sum = 0;
  int count = 0;
  std::vector<WalkHit> hits;
  for (int dir : {1, -1}) {
    hits.clear();
    rule.fronts.FrontsFrom(n, {straight.path, straight.s, dir}, false, hits);
    const WalkHit* nearest = nullptr;
    for (const WalkHit& h : hits)
      if (!nearest || h.walked < nearest->walked) nearest = &h;
    if (!nearest) continue;
    const double along = nearest->ax * tx + nearest->ay * ty >= 0 ? 1 : -1;
    sum += Tilt(rule.world.poles[nearest->pole], along * nearest->ax, along * nearest->ay, sw.side);
    ++count;
  }
  const double line = count > 0 ? sum / count : 0;
  // Of several entries at its point the one turned most like its line tells: their turns are
  // any.
  double off = std::fabs(Tilt(rule.world.poles[n], tx, ty, sw.side) - line);
  const auto same = std::lower_bound(rule.sameAs.begin(), rule.sameAs.end(),
                                     std::pair<std::uint32_t, std::uint32_t>(n, 0));
  for (auto it = same; it != rule.sameAs.end() && it->first == n; ++it)
    off = std::min(off, std::fabs(Tilt(rule.world.poles[it->second], tx, ty, sw.side) - line));
  return off > kBranchTurn;
}

}  // namespace

void FindBranchOnlyPoles(TrackRuleState& rule) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> drop;
  std::mutex found;
  ParallelFor(rule.threads, rule.world.poles.size(), 4096, [&](std::size_t from, std::size_t to) {
    for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
      if (rule.snaps.ClassOf(n) != PoleClass::Wire) continue;
      const SnapList snaps = rule.snaps.SnapsOf(n);
      if (snaps.size() < 2) continue;
      for (const TrackSnap& d : snaps) {
        const SwitchPaths::Switch* sw = rule.switches.Of(d.path);
        if (!sw) continue;
        for (const TrackSnap& s : snaps)
          if (s.path == sw->straight && TurnedOffItsLine(rule, n, s, *sw)) {
            const std::lock_guard<std::mutex> lock(found);
            drop.emplace_back(static_cast<std::uint32_t>(n), s.path);
          }
      }
    }
  });
  for (const auto& [pole, path] : drop) rule.poles.branchOnly[pole] = 1;
  rule.snaps.DropSnaps(std::move(drop));
}

}  // namespace trelin
