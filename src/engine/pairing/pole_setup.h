#pragma once
// The first steps of the track-guided rule, before the poles are looked for along the tracks.
#include "engine/pairing/rule_state.h"

namespace trelin {

// A pole set the other way round has its arms away from its track: turned by 180 degrees its
// wire points would lie over it, and it is made a wire pole there. Before the stops are made.
void PromoteTurnedPoles(TrackRuleState& rule);

// The axis of every pole that has a path near: the direction of its nearest one. Before the
// stops are made.
void SetPoleAxes(TrackRuleState& rule);

}  // namespace trelin
