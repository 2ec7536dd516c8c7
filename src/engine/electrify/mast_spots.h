#pragma once
// A mast as the electrification places it, before a model is chosen for it: the point of its
// entry (the contact wire's suspension point, a portal's foot), which way its track runs, which
// side of the track it stands on, which tension length of its track's wire it carries, and its
// role.
#include <cstdint>
#include <vector>

namespace trelin::electrify {

enum class MastRole : std::uint8_t {
  Line,    // beside its track, carrying the wire
  Anchor,  // where a wire ends, beside the track
  Raised,  // the ending wire's inner mast of an overlap, the wire lifted
  Drop,    // a station's drop piece under a portal
  Branch,  // a branch wire's pole inside a switch, on the main track's centre line
  Portal,  // a portal's frame across a station's tracks, at ground level
};

struct MastSpot {
  double x = 0, y = 0, z = 0;
  double heading = 0;  // degrees from +x towards +y: the direction of its run
  double turn = 0;     // degrees the mast's axis is turned from the heading towards the left
  int side = -1;       // +1: it stands left of its track, -1 right
  int parity = 0;      // the tension length of its track's wire, counted along the run
  MastRole role = MastRole::Line;
  std::uint32_t run = 0;  // where it stands: its run and chainage
  double s = 0;
};

struct PlacementCounts {
  std::int64_t masts = 0;  // every mast that holds wire: line masts, anchors, drop pieces
  std::int64_t anchors = 0;
  std::int64_t tensions = 0;  // tension lengths of new wire
  std::int64_t portals = 0;
};

struct Placement {
  std::vector<MastSpot> masts;  // by run, along each run
  PlacementCounts counts;
};

}  // namespace trelin::electrify
