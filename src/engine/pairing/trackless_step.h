#pragma once
// Poles far from any track, joined by their own axis.
#include "engine/pairing/rule_state.h"

namespace trelin {

// Poles far from any track (and side poles that joined no wire) continue along their own axis
// (the along-track rule, its tolerance from the settings or 5 degrees), to each other and to
// the wire poles whose wire stops short of them. Adds the spans to rule.spans. Needs neither
// the tracks nor the stops.
void JoinTrackless(TrackRuleState& rule);

}  // namespace trelin
