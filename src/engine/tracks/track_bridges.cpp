/*
 * Closes gaps in the track network by adding short curved paths between ends that join nothing.
 * AddBridges gathers the loose ends and sorts them along x. BridgeCandidates then pairs those that
 * face each other, ChooseBridges picks pairs by distance, and Bridge adds the curves and links
 * them to the paths on both sides. A candidate's a and b are places in the sorted list of loose
 * ends, not path ends, so that list must stay unchanged through all the steps. The joints must
 * have been built before, as they tell which ends are loose.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "base/numbers.h"
#include "engine/tracks/track_network.h"

namespace trelin {
namespace {

constexpr std::size_t kChoices = 2;    // an end is bridged to one of its two nearest partners
constexpr std::size_t kWindow = 1000;  // ends bunched along x, looked at a thousand at a time
constexpr std::size_t kMostCrossChecks = 256;  // chords a new bridge is checked against

// Whether segments p1-p2 and q1-q2 cross in plan, other than at an end.
bool Crosses(const PathPoint& p1, const PathPoint& p2, const PathPoint& q1, const PathPoint& q2) {
  auto side = [](const PathPoint& a, const PathPoint& b, const PathPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  const double d1 = side(q1, q2, p1), d2 = side(q1, q2, p2);
  const double d3 = side(p1, p2, q1), d4 = side(p1, p2, q2);
  // Strict signs on both chords: a touch at an end, or chords on one line, give a zero and do not
  // count. For (0,0)-(2,2) against (0,2)-(2,0) the sides are -4, 4 and 4, -4, a crossing; cut the
  // first short at (1,1) and its second value is 0, so none.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

std::vector<TrackNetwork::BridgeCandidate> TrackNetwork::BridgeCandidates(
    const std::vector<PathEnd>& loose, double maxGap, double maxTurn) const {
  // Each end's nearest partners that face it.
  std::vector<std::array<BridgeCandidate, kChoices>> best(loose.size());
  // 1e300 marks an empty place; its end number 0 means nothing.
  for (auto& b : best) b.fill({0, 0, 1e300});
  auto offer = [&](std::uint32_t k, std::uint32_t o, double d) {
    auto& b = best[k];
    for (std::size_t c = 0; c < kChoices; ++c)
      if (d < b[c].distance) {
        // Moves the farther partners one place back, dropping the last, so the list stays sorted
        // by distance.
        std::move_backward(b.begin() + static_cast<std::ptrdiff_t>(c), b.end() - 1, b.end());
        b[c] = {k, o, d};
        return;
      }
  };
  // Needs `loose` in increasing x: the inner loop stops at the first end more than maxGap further
  // along x. Each pair is met once, hence the two offers below.
  for (std::uint32_t i = 0; i < loose.size(); ++i) {
    const PathPoint a = EndPoint(loose[i]);
    for (std::uint32_t j = i + 1;
         j < loose.size() && j - i <= kWindow && EndPoint(loose[j]).x - a.x <= maxGap; ++j) {
      if (PathOfEnd(loose[i]) == PathOfEnd(loose[j])) continue;
      const PathPoint q = EndPoint(loose[j]);
      const double d = PlanLength(q.x - a.x, q.y - a.y);
      // Ends within the joint gap are a matter for the joints, not for a bridge. The lower bound
      // also keeps d above zero for the divisions below.
      if (!(d > kJointGap && d <= maxGap)) continue;
      double ax, ay, qx, qy;
      EndDirection(loose[i], ax, ay);
      EndDirection(loose[j], qx, qy);
      // The turns from the chord of the direction leaving one end and of that arriving at the
      // other: on a bend of the track between them about as large and of opposite sense (a curve
      // that begins in the gap makes them unequal), on an S of the same sense.
      const double cx = (q.x - a.x) / d, cy = (q.y - a.y) / d;
      const double leave = std::atan2(cx * ay - cy * ax, cx * ax + cy * ay);
      // The direction at the far end points out of its path, back into the gap, so it is negated
      // to give the direction of travel. With maxTurn at 10 degrees, turns of 8 and -8 (a bend)
      // give 8 and 0 and pass; 8 and 8 (an S) give 0 and 16 and fail.
      const double arrive = std::atan2(-(cx * qy - cy * qx), -(cx * qx + cy * qy));
      if (!(std::fabs(leave - arrive) / 2 <= maxTurn && std::fabs(leave + arrive) <= maxTurn))
        continue;
      offer(i, j, d);
      offer(j, i, d);
    }
  }
  std::vector<BridgeCandidate> candidates;
  for (std::uint32_t i = 0; i < loose.size(); ++i)
    for (const BridgeCandidate& c : best[i]) {
      // A pair stands in the lists of both ends; it is taken only from the one with the lower
      // place, so it comes out once.
      if (c.distance == 1e300 || c.b < i) continue;
      const auto& theirs = best[c.b];
      // The choice must be mutual. The distance test matters for end 0, which the empty places
      // would otherwise seem to name.
      if (std::any_of(theirs.begin(), theirs.end(),
                      [&](const BridgeCandidate& t) { return t.b == i && t.distance < 1e300; }))
        candidates.push_back(c);
    }
  return candidates;
}

std::vector<TrackNetwork::BridgeCandidate> TrackNetwork::ChooseBridges(
    std::vector<BridgeCandidate> candidates, const std::vector<PathEnd>& loose,
    double maxGap) const {
  // Shortest first, as a pair taken early blocks later ones that share an end or cross it. Equal
  // distances go by place, since std::sort keeps no order among equals.
  std::sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) {
    return x.distance != y.distance ? x.distance < y.distance
                                    : std::pair{x.a, x.b} < std::pair{y.a, y.b};
  });
  std::vector<std::uint8_t> used(loose.size(), 0);
  std::vector<BridgeCandidate> chosen;
  // The chords taken, by the cell of their middle: a chord that crosses one lies near it.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
  auto cellOf = [&](double gx, double gy) {
    auto low = [](double v) {
      // Through a signed integer, because converting a negative double straight to an unsigned
      // type is undefined. Cell -1 becomes 0xFFFFFFFF, still distinct from the others within the
      // clamped range.
      return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::clamp(v, -1e9, 1e9)));
    };
    return static_cast<std::uint64_t>(low(gx)) << 32 | low(gy);
  };
  for (const BridgeCandidate& c : candidates) {
    if (used[c.a] || used[c.b]) continue;
    const PathPoint p = EndPoint(loose[c.a]), q = EndPoint(loose[c.b]);
    // Cells are maxGap wide and no chord is longer than that, so the middles of two crossing
    // chords lie at most maxGap apart: the 3 by 3 cells around this one hold every chord that
    // could cross it.
    const double gx = std::floor((p.x + q.x) / 2 / maxGap),
                 gy = std::floor((p.y + q.y) / 2 / maxGap);
    bool crosses = false;
    std::size_t checks = 0;
    for (int dx = -1; dx <= 1 && !crosses; ++dx)
      for (int dy = -1; dy <= 1 && !crosses; ++dy) {
        const auto it = cells.find(cellOf(gx + dx, gy + dy));
        if (it == cells.end()) continue;
        for (std::size_t k : it->second) {
          // The count runs on through all nine cells, so the limit holds for the candidate as a
          // whole.
          if (++checks > kMostCrossChecks) break;
          const BridgeCandidate& o = chosen[k];
          crosses = crosses || Crosses(p, q, EndPoint(loose[o.a]), EndPoint(loose[o.b]));
        }
      }
    // Both ends stay free for their other candidates.
    if (crosses) continue;
    used[c.a] = used[c.b] = 1;
    // The place the chord is about to get in `chosen`, so this goes before the push.
    cells[cellOf(gx, gy)].push_back(chosen.size());
    chosen.push_back(c);
  }
  return chosen;
}

std::size_t TrackNetwork::AddBridges(double maxGap, double maxAngle, double kinkDegrees) {
  std::vector<PathEnd> loose;
  for (PathEnd e = 0; e < 2 * paths_.size(); ++e)
    if (Joined(e).empty() && Joinable(EndPoint(e))) loose.push_back(e);
  std::sort(loose.begin(), loose.end(),
            [&](PathEnd a, PathEnd b) { return EndPoint(a).x < EndPoint(b).x; });
  const auto bridges =
      ChooseBridges(BridgeCandidates(loose, maxGap, maxAngle * kMathPi / 180), loose, maxGap);
  return Bridge(bridges, loose, kinkDegrees);
}

std::size_t TrackNetwork::Bridge(const std::vector<BridgeCandidate>& bridges,
                                 const std::vector<PathEnd>& loose, double kinkDegrees) {
  // Link compares cosines, so the kink angle is turned into one once.
  const double limit = std::cos(kinkDegrees * kMathPi / 180);
  std::vector<std::pair<PathEnd, JointLink>> added;
  for (const BridgeCandidate& pair : bridges) {
    const PathEnd e = loose[pair.a], f = loose[pair.b];
    const PathPoint a = EndPoint(e), b = EndPoint(f);
    double ax, ay, bx, by;
    EndDirection(e, ax, ay);
    EndDirection(f, bx, by);
    // Inner control points a third of the chord out from each end, along the end's own direction,
    // so the curve leaves both paths without a kink. Across a straight gap of 30 m they lie at 10
    // and 20 m.
    const double third = pair.distance / 3;
    const BezierPath bridge{
        {a.x, 0, a.y}, {ax * third, 0, ay * third}, {bx * third, 0, by * third}, {b.x, 0, b.y}};
    // A curve that AddPath refuses leaves no path behind, so no joint entries may be added for it.
    if (!AddPath(bridge, kNoTrack, TrackKind::Bridge)) continue;
    // Empty ranges for the new path's two ends keep jointBegin_ at one entry per end and one more;
    // the rebuild below walks these entries.
    jointBegin_.push_back(jointBegin_.back());
    jointBegin_.push_back(jointBegin_.back());
    const PathEnd first = 2 * static_cast<PathEnd>(paths_.size() - 1), last = first + 1;
    // Each contact is linked both ways, so that a walk can pass it in either direction: four links
    // a bridge, which the returned count relies on.
    for (const auto& [from, to] :
         {std::pair{first, e}, std::pair{e, first}, std::pair{last, f}, std::pair{f, last}})
      added.push_back({from, Link(from, to, limit)});
  }
  if (added.empty()) return 0;
  // The joints again with the bridges' links in place, each end's links together.
  std::sort(added.begin(), added.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<JointLink> joints;
  joints.reserve(joints_.size() + added.size());
  std::vector<std::uint32_t> begin(jointBegin_.size(), 0);
  // One cursor is enough, as both the ends and the added links run in increasing order of end.
  auto extra = added.begin();
  for (PathEnd e = 0; e + 1 < jointBegin_.size(); ++e) {
    begin[e] = static_cast<std::uint32_t>(joints.size());
    // Still read through the old ranges, so the members are replaced only after the loop.
    joints.insert(joints.end(), joints_.begin() + jointBegin_[e],
                  joints_.begin() + jointBegin_[e + 1]);
    for (; extra != added.end() && extra->first == e; ++extra) joints.push_back(extra->second);
  }
  begin.back() = static_cast<std::uint32_t>(joints.size());
  joints_ = std::move(joints);
  jointBegin_ = std::move(begin);
  return added.size() / 4;
}

}  // namespace trelin
