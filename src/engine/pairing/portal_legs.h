#pragma once
// Legs of portals: poles off the tracks that carry no span.
#include "engine/pairing/rule_state.h"

namespace trelin {

// Marks the legs (rule.leg): poles that are no wire poles standing beyond every track near them
// (a portal's frame stands beyond the outer track), level with a wire pole of the nearest one,
// near it and no higher than it (on the ground; an anchor stands above the wire it holds).
// After the stops are made.
void FindPortalLegs(TrackRuleState& rule);

}  // namespace trelin
