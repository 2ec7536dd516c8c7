#pragma once
// Poles inside a switch, over both of its paths.
#include "engine/pairing/rule_state.h"

namespace trelin {

// A pole over both paths of a switch turned more than 10 degrees off the poles along its
// straight path each way serves the diverging path only: it loses its snap on the straight
// path and is marked in rule.poles.branchOnly (a branch wire begins or ends there on its own).
// One turned like them stays on both. After the stops are made.
void FindBranchOnlyPoles(TrackRuleState& rule);

}  // namespace trelin
