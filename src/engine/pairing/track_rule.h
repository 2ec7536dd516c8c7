#pragma once
// The track-guided neighbour rule: wires run along the tracks, so every pole over a track is
// joined to the first poles along that track both ways, through the joints and into both
// paths of a switch; anchors beside a track end the wire of the pole they join; legs of
// portals get no span; poles far from any track continue along their own axis.
#include <cstdint>
#include <vector>

#include "base/feedback.h"
#include "engine/records/pole_roles.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wires/span_batch.h"
#include "settings/settings.h"

namespace trelin {

struct TrackRuleStats {
  std::int64_t wirePoles = 0;   // a wire point over a track ("słupy przy torach")
  std::int64_t sidePoles = 0;   // beside a track ("słupy boczne")
  std::int64_t legs = 0;        // legs of portals ("konstrukcje")
  std::int64_t trackless = 0;   // no track near ("słupy bez toru")
  std::int64_t duplicates = 0;  // a second entry at a pole's point ("słupy podwójne")
};

struct TrackRuleResult {
  SpanList spans;                    // (A, B), A < B, in increasing order
  std::vector<PoleRoleEntry> roles;  // record n at index n - 1
  TrackRuleStats stats;
};

// Finds the spans of the poles of `world` by its tracks, with the distance window of
// `settings` and its "[Dobor sasiadow wedlug torow]" limits (WireLimit above 0); trackless
// poles use the along-axis tolerance (5 degrees when that section is absent). Stretches of
// track missing from the scenery between two ends that face each other are bridged first
// (world.tracks gains the bridges, TrackKind::Bridge); the tracks' points are dropped on the
// way (world.tracks keeps its paths' lengths and joints only). Shows
// "Wyznaczanie sąsiadów dla słupa: i/n" for every pole on the calling thread; with `threads`
// above 0 that many threads work meanwhile (the result is the same).
TrackRuleResult FindSpansAlongTracks(SceneryWorld& world, const Settings& settings,
                                     Feedback& feedback, int threads = 0);

}  // namespace trelin
