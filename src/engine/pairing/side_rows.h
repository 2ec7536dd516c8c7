#pragma once
// Side poles that stand in a row along their own axes: the poles of a track the scenery lacks,
// beside a track it has, and no anchors.
#include "engine/pairing/rule_state.h"

namespace trelin {

// Marks rule.inRow for the side poles joined, by the along-axis rule among the poles that are no
// wire poles, into rows of four or more: such poles are wired by their own axis (as poles far
// from any track), not attached as anchors. Anchors stand one at a wire's end, two in an overlap,
// and their turns tell nothing. After the legs are found.
void FindSideRows(TrackRuleState& rule);

}  // namespace trelin
