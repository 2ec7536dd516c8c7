#include "engine/electrify/wired_runs.h"

#include <algorithm>
#include <deque>

namespace trelin::electrify {
namespace {

class RunBuilder {
 public:
  RunBuilder(const TrackNetwork& net, const Turnouts& turnouts, const std::vector<char>& chosen)
      : net_(net), turnouts_(turnouts), chosen_(chosen), taken_(net.Paths(), 0) {}

  bool Free(std::uint32_t path) const { return chosen_[path] && !taken_[path]; }

  WiredRun Build(std::uint32_t seed) {
    taken_[seed] = 1;
    std::deque<std::pair<std::uint32_t, int>> chain{{seed, 1}};
    RunEnd ends[2];
    // Forward from the seed's last end, then backward from its first.
    for (int way : {1, -1}) {
      PathEnd leaving = way > 0 ? 2 * seed + 1 : 2 * seed;
      for (;;) {
        std::uint32_t next = 0;
        PathEnd entered = 0;
        if (!Continue(leaving, ends[way > 0 ? 1 : 0], next, entered)) break;
        taken_[next] = 1;
        const int dir = IsLastEnd(entered) ? -1 : 1;  // entered at its first end: walked forward
        if (way > 0)
          chain.emplace_back(next, dir);
        else
          chain.emplace_front(next, -dir);
        leaving = entered ^ 1u;
      }
    }
    WiredRun run;
    for (const auto& [path, dir] : chain) {
      run.pieces.push_back({path, dir, run.length});
      run.length += net_.Length(path);
    }
    run.ends[0] = ends[0];
    run.ends[1] = ends[1];
    return run;
  }

 private:
  // The path the run goes on into from `leaving`, and the end it enters by; false where the
  // run ends (`end` says how).
  bool Continue(PathEnd leaving, RunEnd& end, std::uint32_t& next, PathEnd& entered) const {
    const std::uint32_t path = PathOfEnd(leaving);
    if (const Turnout* t = turnouts_.OfDiverging(path); t && t->divergingToe == leaving) {
      // Back at the toe: where the through track carries its own wire, this wire ends here.
      if (chosen_[t->straight]) {
        end.turnout = t;
        return false;
      }
    }
    int best = -1;
    double bestKink = 0;
    for (const JointLink& link : net_.Joined(leaving)) {
      const std::uint32_t other = PathOfEnd(link.end);
      if (!link.continues || other == path || !Free(other)) continue;
      // Into a switch from its toe, the through track first.
      const Turnout* t = turnouts_.OfDiverging(other);
      const int rank = t && t->divergingToe == link.end ? 1 : 0;
      double ex, ey, fx, fy;
      net_.EndDirection(leaving, ex, ey);
      net_.EndDirection(link.end, fx, fy);
      const double kink = rank * 10 + (1 + (ex * fx + ey * fy));  // 0 straight on
      if (best < 0 || kink < bestKink) best = static_cast<int>(link.end), bestKink = kink;
    }
    if (best < 0) return false;
    entered = static_cast<PathEnd>(best);
    next = PathOfEnd(entered);
    return true;
  }

  const TrackNetwork& net_;
  const Turnouts& turnouts_;
  const std::vector<char>& chosen_;
  std::vector<char> taken_;
};

}  // namespace

std::vector<WiredRun> BuildRuns(const TrackNetwork& net, const Turnouts& turnouts,
                                const std::vector<char>& chosen) {
  RunBuilder builder(net, turnouts, chosen);
  std::vector<WiredRun> runs;
  for (bool diverging : {false, true})
    for (std::uint32_t p = 0; p < net.Paths(); ++p)
      if (builder.Free(p) && (turnouts.OfDiverging(p) != nullptr) == diverging)
        runs.push_back(builder.Build(p));
  return runs;
}

std::vector<PathPlace> PlacesOfPaths(const std::vector<WiredRun>& runs, std::size_t paths) {
  std::vector<PathPlace> places(paths);
  for (std::size_t r = 0; r < runs.size(); ++r)
    for (std::size_t k = 0; k < runs[r].pieces.size(); ++k)
      places[runs[r].pieces[k].path] = {static_cast<std::int32_t>(r),
                                        static_cast<std::uint32_t>(k)};
  return places;
}

}  // namespace trelin::electrify
