#pragma once
// Two entries at one point are one pole: the first of them (the smaller number) carries the
// spans, the others none.
#include "engine/pairing/rule_state.h"

namespace trelin {

// Entries closer than this in plan stand at one point, whatever their models and turns.
inline constexpr double kDuplicateGap = 0.05;

// Marks rule.duplicate for every pole that has a pole of a smaller number within kDuplicateGap
// in plan, and sets it aside in the snaps. First of the steps: in about n log n, poles at one
// point included.
void SetAsideDuplicates(TrackRuleState& rule);

}  // namespace trelin
