#pragma once
// Where one tension length of a run's wire hands over to the next: the overlaps, each in one
// whole bay between two masts on straight track away from switches and stations, the tension
// lengths of a stretch of new wire as even as the bays allow; beside an overlap of the track
// alongside where there is one.
#include <cstddef>
#include <vector>

#include "engine/electrify/run_layout.h"

namespace trelin::electrify {

// The overlap layout over one bay from its first mast A: the other wire's first mast B, the
// ending wire's last mast C, the anchors beside (each this far along from A or back from D)
// and beside the track, and how much higher they and C stand.
inline constexpr double kOverlapB = 24.6, kOverlapC = 44.6, kOverlapAnchorIn = 4.9;
inline constexpr double kOverlapAnchorBeside = 1.9, kAnchorLift = 0.6, kRaisedLift = 0.2;

struct TensionRules {
  double tension = 3000;     // the tension length aimed at
  double longest = 1.27;     // times the tension: no tension length is made longer where it can
  double bay = 63;           // an overlap's bay is at least this long
  double straight = 3000;    // and its track bends no more than a curve of this radius
  double switchClear = 300;  // m from every switch, station and end of the new wire
};

// The indices into `grid` of the first masts (A) of the run's overlaps, increasing.
std::vector<std::size_t> ChooseOverlaps(const RunShape& shape, const SpanFacts& facts,
                                        const TensionRules& rules,
                                        const std::vector<GridMast>& grid);

}  // namespace trelin::electrify
