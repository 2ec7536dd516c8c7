#pragma once
// A pole's place against one path of the tracks.
#include <cstdint>

namespace trelin {

inline constexpr std::uint32_t kNoPath = 0xFFFFFFFFu;

// A pole on a path: the chainage of the foot of its wire point, how far left of the path's
// direction (negative: right) the wire point lies, and which of the pole's wire points it is
// (the wires of one track: the poles between two tracks have two).
struct TrackSnap {
  std::uint32_t path;
  float s, lateral;
  float tx = 1, ty = 0;  // the path's unit direction there
  std::uint32_t point = 0;
};

// A path near a point, with the foot of the point on it and the distance.
struct NearPath {
  TrackSnap snap;
  float distance;
};

}  // namespace trelin
