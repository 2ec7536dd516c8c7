#pragma once
// The pole types the electrification places in each role, and the module of its masts: each
// mast an include line of its type with x, height, y and the rotations in the type's
// parameter positions, as the scenery scan reads them back.
#include <string>
#include <vector>

#include "engine/electrify/mast_spots.h"
#include "engine/records/pole_table.h"
#include "settings/electrify_settings.h"
#include "settings/pole_types.h"

namespace trelin::electrify {

// Type rows of the roles; 0 where the configuration gives none.
struct RoleModels {
  int lineLeft = 0, lineRight = 0, anchor = 0, raised = 0, portal = 0, drop = 0;
};

// The rows of the models `settings` names. "" when they can be placed, else the refusal: no
// line mast, a model that is no pole type, a type whose positions cannot be written.
std::string ResolveModels(const ElectrifySettings& settings, const PoleTypeTable& types,
                          RoleModels& models);

// A mast with its type and its entry's values as written: x, height and y to 3 decimals, the
// Z rotation in whole degrees 0..359 (rotations X and Y are 0). The entry stands where the
// type's (first) contact wire (ContactRows), turned with the mast, reaches the spot's wire
// point: a type whose rows hang at its position, or that has no contact wire, stands at the
// point itself; a portal stands where its spot is.
struct PlacedMast {
  double x = 0, y = 0, z = 0, rotZ = 0;
  int type = 0;
  MastRole role = MastRole::Line;
};

// The type and rotation of each spot: a line mast takes the model of its side, and every other
// tension length of its track the other model turned half round, so that the wires of an
// overlap tell each other apart; a role without a model takes the line masts'. Portals need a
// model of their own (none is given without one).
std::vector<PlacedMast> ChooseModels(const std::vector<MastSpot>& spots, const RoleModels& models,
                                     const PoleTypeTable& types);

// The pole the scenery reader and the scan read from the mast's include line at the top level
// of a scenery.
Pole PoleOf(const PlacedMast& mast);

// The module's text: a comment line, then one include line per mast, each ended by CR LF.
std::string MastModuleText(const std::vector<PlacedMast>& masts, const PoleTypeTable& types);

}  // namespace trelin::electrify
