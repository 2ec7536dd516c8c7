#pragma once
// Overlaps, where one tension length hands over to the next over a few poles of one track: each
// wire ends at an anchor standing beside the first pole of the other wire, and the two wires
// skip each other's poles.
#include <vector>

#include "engine/pairing/anchor_step.h"
#include "engine/pairing/rule_state.h"

namespace trelin {

// Finds the overlaps of the anchors' spans and joins their poles: where an anchor that joined
// pole B stands within 8 m along the track of a pole A on its other side, and another anchor
// that joined pole C further on stands so beside the next pole D, the poles A, B, ..., C, D
// carry two wires that skip one pole each (A–C and B–D for one pole each between the
// anchors). Their spans go to rule.spans and their sides are closed. After the anchors.
void InterleaveOverlaps(TrackRuleState& rule, const std::vector<AnchorSpan>& anchors);

}  // namespace trelin
