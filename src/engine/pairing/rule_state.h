#pragma once
// What the steps of the track-guided rule share: the world, its poles' snaps to the tracks, the
// walker along them, and what each step has found for each pole so far.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/pairing/side_set.h"
#include "engine/pairing/track_fronts.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/tracks/switch_paths.h"
#include "engine/tracks/track_snaps.h"
#include "engine/tracks/track_walk.h"
#include "settings/settings.h"

namespace trelin {

// A span made by the rule, with the side of each pole it leaves on (0: none counted).
struct MadeSpan {
  std::uint32_t a, b;
  std::int8_t sideA, sideB;
};

// What a wire pole's walks found along its tracks, in one byte: a run holds one a pole.
struct PoleFindings {
  bool foundAlong : 1 = false, foundAgainst : 1 = false;  // a pole it could be joined to
  bool gapAlong : 1 = false, gapAgainst : 1 = false;      // none, but one beyond a span's reach
  bool crowded : 1 = false;  // its mast holds other poles too (an overlap)
  SideSet Found() const { return {foundAlong, foundAgainst}; }
  SideSet Gap() const { return {gapAlong, gapAgainst}; }
  void AddFound(int side) {
    if (side > 0)
      foundAlong = true;
    else
      foundAgainst = true;
  }
  void AddGap(int side) {
    if (side > 0)
      gapAlong = true;
    else
      gapAgainst = true;
  }
};

struct TrackRuleState {
  // Snaps the poles of `world` to its tracks, with the limits of `settings`.
  TrackRuleState(SceneryWorld& world, const Settings& settings, int threads);

  SceneryWorld& world;
  const Settings& settings;
  const int threads;
  TrackSnaps snaps;
  SwitchPaths switches;  // read before the tracks' points are released
  TrackWalker walker;
  TrackPoles poles;
  WindowLimits window;
  TrackFronts fronts;
  // Per pole: a second entry at another pole's point, a leg of a portal, an anchor joined to a
  // wire, the findings of its proposals, and the spans made on each side (+1 first).
  std::vector<std::uint8_t> duplicate, leg, attached;
  std::vector<std::uint8_t> inRow;  // a side pole in a row of them, wired by its own axis
  // The entries at the point of a pole, by the smaller pole: (pole, duplicate), in order.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> sameAs;
  std::vector<PoleFindings> findings;
  std::vector<std::array<std::uint16_t, 2>> sideSpans;
  std::vector<MadeSpan> spans;

  bool Usable(std::size_t n) const { return !leg[n] && !duplicate[n]; }
  // A pole joined by its own axis: far from the tracks, or beside one and no anchor.
  bool Loose(std::size_t n) const;
  // Whether wire pole n's wire stops on side `side` without a pole on the tracks.
  bool OpenSide(std::size_t n, int side) const;
  // The side of pole n that `to` lies on: +1 along its axis.
  int SideOf(std::size_t n, const Pole& to) const;
  void CountSides(const MadeSpan& s);
  static int SideIndex(int side) { return side > 0 ? 0 : 1; }
};

}  // namespace trelin
