#pragma once
// Walks along the track network from a point of a path, through the joints where the track
// goes on (into every path of a switch), and meets the wire poles along the way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/thread_scratch.h"
#include "engine/tracks/track_network.h"
#include "engine/tracks/track_snaps.h"

namespace trelin {

struct WalkStart {
  std::uint32_t path;
  double s;
  int dir;  // +1 towards the path's last point, -1 towards its first
};

// A wire pole met on a walk.
struct WalkHit {
  std::uint32_t pole;
  std::uint32_t path;   // where the walk met it
  std::uint32_t point;  // the wire point of the pole over that path
  double walked;        // metres along the tracks from the start
  double lateral;       // its wire point, left of the walk's direction positive
  double ax, ay;        // the walk's unit direction where it met the pole
  int branch;           // the way taken through the switches: 0 until the first fork
  int dir;              // the walk's direction along `path`, as WalkStart::dir
  // The visitor may set it: the branch, and the branches that fork from it, end beyond this
  // walk.
  mutable double limit = 1e300;
};

class TrackWalker {
 public:
  // A walk visits at most this many paths, so that a tangle of tiny paths cannot hold it up.
  static constexpr int kMostPaths = 64;
  static constexpr int kAnyDiverging = 1 << 30;

  // A walk enters at most `mostDiverging` diverging paths of switches (a wire that leaves its
  // track through one switch and joins another through a second, over a crossover, runs over
  // no pole between: none is drawn so).
  TrackWalker(const TrackNetwork& net, const TrackSnaps& snaps, int mostDiverging = kAnyDiverging)
      : net_(net), snaps_(snaps), mostDiverging_(mostDiverging) {}

  // Calls `visit(hit)` for every wire pole met within `reach` metres of `start`, branch by
  // branch and along a branch in the order met (poles at the start's chainage included);
  // `visit` returns false to end that branch.
  template <typename Visit>
  void Walk(WalkStart start, double reach, Visit&& visit) const;
  double PathLength(std::uint32_t path) const { return net_.Length(path); }

 private:
  struct Leg {
    WalkStart at;
    double walked;
    int branch;
    int diverging;  // diverging paths entered so far
    double limit;   // set by the visitor (WalkHit::limit)
  };
  // Meets the poles of one path from `leg`; false when `visit` ended the branch.
  template <typename Visit>
  bool WalkPath(Leg& leg, double reach, Visit& visit) const;
  // The paths a walk goes on into from the end it reaches.
  void Continue(const Leg& leg, double reach, int& branches, std::vector<Leg>& todo) const;

  const TrackNetwork& net_;
  const TrackSnaps& snaps_;
  int mostDiverging_;
};

template <typename Visit>
bool TrackWalker::WalkPath(Leg& leg, double reach, Visit& visit) const {
  const auto stops = snaps_.StopsOf(leg.at.path);
  const double s0 = leg.at.s;
  auto hit = [&](const PathStop& stop) {
    const double walked = leg.walked + std::fabs(stop.s - s0);
    if (walked > reach || walked > leg.limit) return false;
    const WalkHit met{stop.pole,
                      leg.at.path,
                      stop.point,
                      walked,
                      leg.at.dir * static_cast<double>(stop.lateral),
                      leg.at.dir * static_cast<double>(stop.Tx()),
                      leg.at.dir * static_cast<double>(stop.Ty()),
                      leg.branch,
                      leg.at.dir};
    const bool on = visit(met);
    leg.limit = std::min(leg.limit, met.limit);
    return on;
  };
  if (leg.at.dir > 0) {
    auto it = std::lower_bound(stops.begin(), stops.end(), s0,
                               [](const PathStop& p, double s) { return p.s < s; });
    for (; it != stops.end(); ++it)
      if (!hit(*it)) return false;
  } else {
    auto it = std::upper_bound(stops.begin(), stops.end(), s0,
                               [](double s, const PathStop& p) { return s < p.s; });
    while (it != stops.begin())
      if (!hit(*--it)) return false;
  }
  return true;
}

template <typename Visit>
void TrackWalker::Walk(WalkStart start, double reach, Visit&& visit) const {
  // Kept by each thread: a run walks several times for every pole. A walk inside `visit` is
  // not allowed (it would share them).
  auto& todo = ThreadScratch<std::vector<Leg>>([] {});
  auto& seen = ThreadScratch<std::vector<std::pair<std::uint32_t, int>>>([] {});
  todo.assign(1, {start, 0, 0, 0, 1e300});
  seen.clear();
  int branches = 1;
  while (!todo.empty() && static_cast<int>(seen.size()) < kMostPaths) {
    Leg leg = todo.back();
    todo.pop_back();
    const std::pair<std::uint32_t, int> key{leg.at.path, leg.at.dir};
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    if (WalkPath(leg, reach, visit)) Continue(leg, reach, branches, todo);
  }
}

}  // namespace trelin
