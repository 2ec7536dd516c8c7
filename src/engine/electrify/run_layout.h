#pragma once
// The masts of one run by chainage: its fixed masts (the ends of its wire, its turnout
// throats), the masts of the tracks beside it already laid (so that double track and station
// tracks have theirs side by side), the scenery's own poles (Trelin completes an
// electrification, it never doubles one), and whole spans stepped between them.
#include <cstdint>
#include <vector>

#include "engine/electrify/span_rules.h"

namespace trelin::electrify {

enum class MastOrigin : std::uint8_t {
  Fixed,      // a structure fixes it: an end of the wire, a mast beside a switch
  Projected,  // stands beside a mast of a track laid before
  Filled,     // a whole span from the mast before it
  External,   // the wire hangs from it, but another structure places it (a throat's pole)
  Existing,   // a pole of the scenery
};

// A mast whose wire this run's track carries. `overlapStart`: beside the first mast of an
// overlap of the track it was projected from.
struct GridMast {
  double s = 0;
  MastOrigin origin = MastOrigin::Filled;
  bool overlapStart = false;
  bool New() const { return origin != MastOrigin::External && origin != MastOrigin::Existing; }
};

struct FixedMast {
  double s = 0;
  MastOrigin origin = MastOrigin::Fixed;  // Fixed, External or Existing
  int priority = 0;                       // of two too close, the higher one stays
};

struct RunInput {
  std::vector<FixedMast> fixed;
  std::vector<GridMast> projected;  // Projected masts, any order
  std::vector<double> existing;     // chainages of the scenery's poles on the run, increasing
  std::vector<Stretch> covered;     // stretches the scenery's poles electrify already
};

// Fixed masts closer than this along a run give way to each other; a mast of another track
// this close to a fixed one is not followed.
inline constexpr double kFixedGap = 25, kFollowGap = 20;
// No mast is placed this close along a track to a pole of the scenery.
inline constexpr double kExistingClearance = 10;

// The run's masts in increasing chainage: the fixed and followed ones that stay, and the
// filled ones between them (none inside a covered stretch, none within the clearance of a
// pole of the scenery).
std::vector<GridMast> LayRun(const RunShape& shape, const SpanFacts& facts, const SpanRules& rules,
                             const RunInput& input);

// The stretches of a run `length` long that the scenery's poles at `existing` (increasing)
// wire already: between two of them at most `gap` apart, the clearance around each, and from
// an end of the run to a pole within `endReach` of it (the wire reaches that end already).
std::vector<Stretch> CoveredStretches(const std::vector<double>& existing, double gap,
                                      double length, double endReach);

}  // namespace trelin::electrify
