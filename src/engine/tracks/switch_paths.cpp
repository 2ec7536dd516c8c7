#include "engine/tracks/switch_paths.h"

namespace trelin {
namespace {

// The switch of diverging path d, if it leaves a straight path at one of its ends.
bool FindSwitch(const TrackNetwork& net, std::size_t d, SwitchPaths::Switch& out) {
  for (const PathEnd toe : {PathEnd(2 * d), PathEnd(2 * d + 1)})
    for (const JointLink& link : net.Joined(toe)) {
      const std::uint32_t straight = PathOfEnd(link.end);
      // At the toe both paths leave the same way: the joint does not go on.
      if (link.continues || net.KindOf(straight) != TrackKind::SwitchStraight) continue;
      const PathPoint t = net.EndPoint(toe), far = net.EndPoint(toe ^ 1u);
      const PathPoint ahead = net.EndPoint(link.end ^ 1u);
      const double cross = (ahead.x - t.x) * (far.y - t.y) - (ahead.y - t.y) * (far.x - t.x);
      if (cross == 0) continue;
      out = {straight, IsLastEnd(toe), IsLastEnd(link.end),
             static_cast<std::int8_t>(cross > 0 ? 1 : -1)};
      return true;
    }
  return false;
}

}  // namespace

SwitchPaths::SwitchPaths(const TrackNetwork& net) {
  for (std::size_t d = 0; d < net.Paths(); ++d) {
    Switch found;
    if (net.KindOf(d) != TrackKind::SwitchDiverging || !FindSwitch(net, d, found)) continue;
    paths_.push_back(static_cast<std::uint32_t>(d));
    switches_.push_back(found);
  }
}

}  // namespace trelin
