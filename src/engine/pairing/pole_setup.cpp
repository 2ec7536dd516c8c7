/*
 * Two parallel passes over the pole table, each from index 1 and writing only to the entries of
 * its own piece. The first tries poles that are not yet wire poles with their arms reversed and
 * hands a hit to the snaps. The second copies the direction of each pole's nearest path into the
 * axis arrays that later steps use to tell sides apart.
 */
#include "engine/pairing/pole_setup.h"

#include <algorithm>
#include <cmath>

#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr std::size_t kPolesPerPiece = 4096;

}  // namespace

void PromoteTurnedPoles(TrackRuleState& rule) {
  ParallelFor(
      rule.threads, rule.world.poles.size(), kPolesPerPiece, [&](std::size_t from, std::size_t to) {
        std::vector<double> points, distance;
        std::vector<TrackSnap> near;
        for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
          TrackSnap nearest;
          double d;
          const PoleClass c = rule.snaps.ClassOf(n);
          if (c == PoleClass::Wire || c == PoleClass::Aside || !rule.snaps.NearestOf(n, nearest, d))
            continue;
          Pole turned = rule.world.poles[n];
          // The remainder keeps a turned angle under a full circle: 350 becomes 530, then 170.
          turned.rotZ = std::fmod(turned.rotZ + 180, 360);
          points.clear();
          WirePoints(turned, rule.settings.Poles, points);
          // The points come as x, y pairs. The first one with a path inside the wire limit
          // decides, and later ones are not tried.
          for (std::size_t p = 0; p + 1 < points.size(); p += 2) {
            rule.snaps.PathsNear(points[p], points[p + 1], rule.settings.TrackRule.WireLimit, near,
                                 distance);
            if (near.empty()) continue;
            rule.snaps.MakeWirePole(
                n, near[std::min_element(distance.begin(), distance.end()) - distance.begin()]);
            break;
          }
        }
      });
}

void SetPoleAxes(TrackRuleState& rule) {
  const std::size_t n = rule.world.poles.size();
  TrackPoles& poles = rule.poles;
  poles.axisX.assign(n, 0);
  poles.axisY.assign(n, 0);
  poles.closed.assign(n, {});
  poles.branchOnly.assign(n, 0);
  ParallelFor(rule.threads, n, kPolesPerPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
      TrackSnap snap;
      double d;
      // A pole without a path keeps the axis (0, 0), for which SideOf gives +1.
      if (!rule.snaps.NearestOf(i, snap, d)) continue;  // the primary path of a wire pole
      poles.axisX[i] = snap.tx;
      poles.axisY[i] = snap.ty;
    }
  });
}

}  // namespace trelin
