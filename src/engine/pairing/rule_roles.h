#pragma once
// The end of the track-guided rule: its spans in order, and every pole's role.
#include "engine/pairing/rule_state.h"
#include "engine/pairing/track_rule.h"

namespace trelin {

// The spans of `rule` once each, in increasing order, the role and span count of every pole,
// and the counts of the poles by their place against the tracks.
TrackRuleResult FinishRule(const TrackRuleState& rule);

}  // namespace trelin
