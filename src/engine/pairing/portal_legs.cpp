#include "engine/pairing/portal_legs.h"

#include <algorithm>
#include <cmath>

#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr double kLevelAlong = 1.5;  // a leg stands this close along the track to a wire pole
constexpr double kLegNear = 12;      // and this close to it
constexpr std::size_t kPolesPerPiece = 4096;

}  // namespace

void FindPortalLegs(TrackRuleState& rule) {
  const PoleTable& poles = rule.world.poles;
  ParallelFor(rule.threads, poles.size(), kPolesPerPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
      if (rule.snaps.ClassOf(n) == PoleClass::Wire) continue;
      const Pole& p = poles[n];
      for (const NearPath& near : rule.snaps.NearPole(n))
        for (const PathStop& stop : rule.snaps.StopsOf(near.snap.path)) {
          const TrackSnap& snap = near.snap;
          const Pole& w = poles[stop.pole];
          if (std::fabs(stop.s - snap.s) <= kLevelAlong &&
              PlanLength(w.x - p.x, w.y - p.y) <= kLegNear)
            rule.leg[n] = 1;
        }
    }
  });
}

}  // namespace trelin
