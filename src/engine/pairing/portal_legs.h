#pragma once
// Legs of portals: poles off the tracks that carry no span.
#include "engine/pairing/rule_state.h"

namespace trelin {

// Marks the legs (rule.leg): poles that are no wire poles standing off the tracks, level with a
// wire pole along one of them and near it. After the stops are made.
void FindPortalLegs(TrackRuleState& rule);

}  // namespace trelin
