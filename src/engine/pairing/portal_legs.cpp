#include "engine/pairing/portal_legs.h"

#include <algorithm>
#include <cmath>

#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr double kLevelAlong = 1.5;  // a leg stands this close along the track to a wire pole
constexpr double kLegNear = 12;      // and this close to it
constexpr double kLegAbove = 0.25;   // and no higher than it (anchors stand higher)
constexpr double kSameTrack = 0.5;   // paths this much farther than the nearest are its track too
constexpr std::size_t kPolesPerPiece = 4096;

// Whether all the tracks near pole n lie on one side of it: a portal's frame stands beyond the
// outer track, an anchor may stand between two.
bool Outside(const std::span<const NearPath>& near) {
  for (const NearPath& a : near)
    for (const NearPath& b : near) {
      // From the pole to the foot of each: the pole lies `lateral` left of the path.
      const double ax = a.snap.lateral * a.snap.ty, ay = -a.snap.lateral * a.snap.tx;
      const double bx = b.snap.lateral * b.snap.ty, by = -b.snap.lateral * b.snap.tx;
      if (ax * bx + ay * by < 0) return false;
    }
  return true;
}

}  // namespace

void FindPortalLegs(TrackRuleState& rule) {
  const PoleTable& poles = rule.world.poles;
  ParallelFor(rule.threads, poles.size(), kPolesPerPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
      const PoleClass c = rule.snaps.ClassOf(n);
      if (c == PoleClass::Wire || c == PoleClass::Aside) continue;
      const auto near = rule.snaps.NearPole(n);
      if (near.empty() || !Outside(near)) continue;
      double nearest = 1e300;
      for (const NearPath& p : near) nearest = std::min<double>(nearest, p.distance);
      const Pole& p = poles[n];
      for (const NearPath& track : near) {
        if (track.distance > nearest + kSameTrack) continue;
        for (const PathStop& stop : rule.snaps.StopsOf(track.snap.path)) {
          const Pole& w = poles[stop.pole];
          if (std::fabs(stop.s - track.snap.s) <= kLevelAlong && p.z <= w.z + kLegAbove &&
              PlanLength(w.x - p.x, w.y - p.y) <= kLegNear)
            rule.leg[n] = 1;
        }
      }
    }
  });
}

}  // namespace trelin
