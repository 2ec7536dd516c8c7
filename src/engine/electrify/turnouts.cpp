/*
 * Pairs a diverging path with the straight path numbered just before it, finds the ends where they
 * meet, and keeps the result for lookup by either path. The constructor does all the work; the
 * lookups return pointers into all_, which last no longer than this object.
 */
#include "engine/electrify/turnouts.h"

namespace trelin::electrify {

Turnouts::Turnouts(const TrackNetwork& net)
    : byDiverging_(net.Paths(), -1), byStraight_(net.Paths(), -1) {
  // The reader gives a switch's two paths one after the other, the straight one first.
  for (std::uint32_t d = 1; d < net.Paths(); ++d) {
    if (net.KindOf(d) != TrackKind::SwitchDiverging ||
        net.KindOf(d - 1) != TrackKind::SwitchStraight)
      continue;
    Turnout t{d, d - 1, 0, 0, 0};
    bool found = false;
    // Path p has the ends 2p and 2p + 1, so flipping the lowest bit gives the other end; the first
    // pair found close enough is the toe.
    for (PathEnd a : {2 * d, 2 * d + 1})
      for (PathEnd b : {2 * (d - 1), 2 * (d - 1) + 1}) {
        const PathPoint p = net.EndPoint(a), q = net.EndPoint(b);
        if (!found && PlanLength(p.x - q.x, p.y - q.y) < TrackNetwork::kJointGap) {
          t.divergingToe = a, t.straightToe = b;
          found = true;
        }
      }
    if (!found) continue;
    // Which side the heel of the diverging path lies on, seen along the straight path.
    const PathPoint toe = net.EndPoint(t.straightToe);
    const PathPoint straightHeel = net.EndPoint(t.straightToe ^ 1u);
    const PathPoint heel = net.EndPoint(t.divergingToe ^ 1u);
    // With the toe at the origin, a straight heel at (30, 0) and a diverging heel at (29, 2) the
    // cross is 60, so the side is +1, left.
    const double cross =
        (straightHeel.x - toe.x) * (heel.y - toe.y) - (straightHeel.y - toe.y) * (heel.x - toe.x);
    t.side = cross >= 0 ? 1 : -1;
    byDiverging_[d] = byStraight_[d - 1] = static_cast<std::int32_t>(all_.size());
    all_.push_back(t);
  }
}

const Turnout* Turnouts::OfDiverging(std::uint32_t path) const {
  if (path >= byDiverging_.size() || byDiverging_[path] < 0) return nullptr;
  return &all_[static_cast<std::size_t>(byDiverging_[path])];
}

const Turnout* Turnouts::OfStraight(std::uint32_t path) const {
  if (path >= byStraight_.size() || byStraight_[path] < 0) return nullptr;
  return &all_[static_cast<std::size_t>(byStraight_[path])];
}

}  // namespace trelin::electrify
