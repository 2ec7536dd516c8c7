#pragma once
// Anchors: the side poles that end a wire, joined to its last pole along their track.
#include "engine/pairing/rule_state.h"

namespace trelin {

// Joins every side pole that is no leg to the nearest pole along its tracks, whose wire then
// ends on that side (rule.poles.Close): a nearly as near one whose wire would end without it is
// taken first; between two such poles, one each way, it is a pole of their line set aside, and
// joins both. Adds the spans to rule.spans and marks rule.attached. After the legs are found.
void AttachAnchors(TrackRuleState& rule);

}  // namespace trelin
