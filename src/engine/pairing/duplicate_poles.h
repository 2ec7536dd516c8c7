#pragma once
// Two entries at one point are one pole: the first of them (the smaller number) carries the
// spans, the others none.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/pairing/rule_state.h"

namespace trelin {

// Entries closer than this in plan stand at one point, whatever their models and turns.
inline constexpr double kDuplicateGap = 0.05;

// Every pole that has a pole of a smaller number within kDuplicateGap in plan, as (that pole,
// it), in increasing order: in about n log n, poles at one point included. Before the snaps,
// whose memory its index leaves free.
std::vector<std::pair<std::uint32_t, std::uint32_t>> FindDuplicatePoles(const PoleTable& poles,
                                                                        int threads);

// Marks rule.duplicate for the second poles of `sameAs` and sets them aside in the snaps.
void SetAsideDuplicates(TrackRuleState& rule,
                        std::vector<std::pair<std::uint32_t, std::uint32_t>> sameAs);

}  // namespace trelin
