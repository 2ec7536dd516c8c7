#pragma once
// Stations: the stretches of a run where three or more chosen tracks run side by side, and the
// portals across them, each over the masts that stand abreast on those tracks.
#include <cstdint>
#include <vector>

#include "engine/electrify/run_samples.h"
#include "engine/electrify/span_rules.h"

namespace trelin::electrify {

// Tracks this close side by side (centre lines, metres) are one station's, and their directions
// differ by at most this many degrees.
inline constexpr double kStationTrackGap = 6.5, kParallelDegrees = 10;
// A portal's foot stands this far beside the outermost track it spans.
inline constexpr double kPortalLegBeside = 5;

// Whether two unit directions are parallel within kParallelDegrees (either way).
bool Parallel(double ax, double ay, double bx, double by);

// The stretches of run `run` (of `samples`) with three or more tracks side by side, each track
// within kStationTrackGap of the next, in increasing chainage. Every track of three so has two
// others within twice the gap: RunSamples::kReach must reach that far.
std::vector<Stretch> StationStretches(const RunShape& shape, std::uint32_t run,
                                      const RunSamples& samples);

// A mast that may hang from a portal: its track's centre point and direction there.
struct AbreastMast {
  double x = 0, y = 0, tx = 1, ty = 0;
  std::uint32_t run = 0;
};

// The portals over `masts`: groups of two or more masts of different tracks abreast (within a
// few metres along the track, side by side across it), each as the indices of its masts, the
// first mast of the longest-laid track first. A mast is in one group at most.
std::vector<std::vector<std::size_t>> GroupAbreast(const std::vector<AbreastMast>& masts);

}  // namespace trelin::electrify
