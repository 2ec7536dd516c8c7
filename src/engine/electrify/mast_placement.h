#pragma once
// PlaceMasts: the masts of an electrification, placed along the chosen tracks of a scenery by
// the rules real lines follow. Pure: it reads the scenery's world and writes nothing.
#include <vector>

#include "engine/electrify/mast_spots.h"
#include "engine/electrify/span_rules.h"
#include "engine/electrify/tension_lengths.h"
#include "engine/scenery/scenery_reader.h"
#include "settings/pole_types.h"

namespace trelin::electrify {

struct PlacementRules {
  SpanRules spans;
  TensionRules tensions;
  double stagger = 0.2;    // the contact wire beside the centre line
  double height = 5.6;     // the contact wire above the rail
  bool portals = true;     // stations get portals and drop pieces
  double sideLimit = 4.5;  // a pole of the scenery this close beside a track stands on it
  double coverGap = 125;   // the scenery's poles this close along a track electrify it between
  int threads = 0;         // threads besides the calling one for the work that runs apart
};

// The masts along the paths of `world.tracks` for which `chosen` is non-zero (the tracks must
// still hold their points), none within the clearance of a pole of the scenery along a track
// (`world.poles`, their wire points by `types`).
Placement PlaceMasts(const SceneryWorld& world, const PoleTypeTable& types,
                     const std::vector<char>& chosen, const PlacementRules& rules);

}  // namespace trelin::electrify
