#pragma once
// The chosen tracks as runs of one wire each: chains of paths through the joints where the
// track goes on, the through track of a switch before its diverging path, each path in one run.
// A diverging path leads off a run at the toe of its switch: the run that takes it begins or
// ends there, at a turnout throat.
#include <cstdint>
#include <vector>

#include "engine/electrify/turnouts.h"
#include "engine/tracks/track_network.h"

namespace trelin::electrify {

// One path of a run: walked along `dir` (+1 towards its last point), beginning at run chainage
// `from`.
struct RunPiece {
  std::uint32_t path = 0;
  int dir = 1;
  double from = 0;
};

// How a run ends: at nothing it goes on into (its wire ends at an anchor), or at the toe of a
// switch whose straight path carries another wire (a throat: `turnout` is that switch).
struct RunEnd {
  const Turnout* turnout = nullptr;
  bool Throat() const { return turnout != nullptr; }
};

struct WiredRun {
  std::vector<RunPiece> pieces;
  double length = 0;
  RunEnd ends[2];  // at chainage 0 and at `length`
};

// The runs over the paths for which `chosen` is non-zero. A run's direction is that of the
// first path it was begun from, in the order of the paths; runs are begun from paths of the
// through track before diverging paths.
std::vector<WiredRun> BuildRuns(const TrackNetwork& net, const Turnouts& turnouts,
                                const std::vector<char>& chosen);

// Where a path lies in the runs: its run (-1: in none) and its piece there.
struct PathPlace {
  std::int32_t run = -1;
  std::uint32_t piece = 0;
};
std::vector<PathPlace> PlacesOfPaths(const std::vector<WiredRun>& runs, std::size_t paths);

}  // namespace trelin::electrify
