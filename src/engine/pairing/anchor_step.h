#pragma once
// Anchors: the side poles that end a wire, joined to its last pole along their track.
#include <cstdint>
#include <vector>

#include "engine/pairing/rule_state.h"

namespace trelin {

// An anchor's span as AttachAnchors made it: the pole it joined, and where the anchor stands on
// its track, walking towards that pole.
struct AnchorSpan {
  std::uint32_t anchor, pole, point;
  int facing;  // the side of `pole` that faces the anchor (now closed)
  WalkStart from;
  int spans;  // the anchor's spans: 2 for a pole of a line set aside beside its track
};

// Joins every side pole that is no leg to the wire pole along its tracks whose wire ends there
// without it, in the distance window: of the poles whose wire would end on the side facing the
// anchor (found as if no anchor stood anywhere) the nearest, as far as 50 m or half as far
// again as the nearest pole; when there is none, the pole of the first mast, the nearest
// first. Two such poles one each way, about as near, are poles of a line beside which it stands
// set aside: it joins both. The side of each pole joined is closed (rule.poles.Close); the spans
// go to rule.spans, rule.attached is marked. After the legs are found.
std::vector<AnchorSpan> AttachAnchors(TrackRuleState& rule);

}  // namespace trelin
