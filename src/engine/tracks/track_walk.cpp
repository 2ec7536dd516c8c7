/*
 * Carries a walk over the end of a path into the paths joined there. Walk calls it after WalkPath
 * has met the path's poles, and the legs pushed here are taken last in, first out.
 */
#include "engine/tracks/track_walk.h"

namespace trelin {

void TrackWalker::Continue(const Leg& leg, double reach, int& branches,
                           std::vector<Leg>& todo) const {
  const std::uint32_t path = leg.at.path;
  const double length = net_.Length(path);
  const double walked = leg.walked + (leg.at.dir > 0 ? length - leg.at.s : leg.at.s);
  if (walked > reach || walked > leg.limit) return;
  // Path 7 left forwards gives end 15, backwards end 14.
  const PathEnd end = 2 * path + (leg.at.dir > 0 ? 1 : 0);
  int onward = 0;
  for (const JointLink& link : net_.Joined(end)) onward += link.continues;
  for (const JointLink& link : net_.Joined(end)) {
    if (!link.continues) continue;
    const std::uint32_t next = PathOfEnd(link.end);
    const bool fromFirst = !IsLastEnd(link.end);
    // Every way out of a fork takes a new number, and ways skipped below for diverging still count
    // towards the fork.
    const int branch = onward > 1 ? branches++ : leg.branch;
    const int diverging = leg.diverging + (net_.KindOf(next) == TrackKind::SwitchDiverging ? 1 : 0);
    if (diverging > mostDiverging_) continue;
    todo.push_back({{next, fromFirst ? 0.0 : net_.Length(next), fromFirst ? 1 : -1},
                    walked,
                    branch,
                    diverging,
                    leg.limit});
  }
}

}  // namespace trelin
