#pragma once
// A pole's snap as TrackSnaps keeps it, packed.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/tracks/track_snap.h"

namespace trelin {

// In the order of the poles while they are snapped, in the order of the paths and their
// chainage after (the wire poles along a path).
struct PathStop {
  static constexpr float kUnit = 32767;
  std::uint32_t path;
  float s, lateral;
  std::int16_t ux, uy;  // the path's unit direction there, times kUnit
  std::uint32_t pole;
  std::uint16_t point;  // TrackSnap::point
  std::uint16_t rank;   // its place among the pole's paths, the nearest 0
  float Tx() const { return static_cast<float>(ux) / kUnit; }
  float Ty() const { return static_cast<float>(uy) / kUnit; }
  TrackSnap Snap() const { return {path, s, lateral, Tx(), Ty(), point}; }
  static PathStop Of(const TrackSnap& snap, std::size_t pole, std::size_t rank) {
    auto unit = [](float v) { return static_cast<std::int16_t>(std::lround(v * kUnit)); };
    return {snap.path,
            snap.s,
            snap.lateral,
            unit(snap.tx),
            unit(snap.ty),
            static_cast<std::uint32_t>(pole),
            static_cast<std::uint16_t>(snap.point),
            static_cast<std::uint16_t>(rank)};
  }
};

}  // namespace trelin
