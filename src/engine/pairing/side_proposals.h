#pragma once
// What every wire pole proposes to along its tracks, side by side, and the spans that the
// proposals make.
#include <cstdint>
#include <span>
#include <vector>

#include "base/feedback.h"
#include "engine/pairing/rule_state.h"

namespace trelin {

class SideProposals {
 public:
  // The proposals of every wire pole of `rule` (TrackFronts::Propose on both sides), and what
  // each found (rule.findings). Shows "Wyznaczanie sąsiadów dla słupa: i/n" for every pole on
  // the calling thread while rule.threads threads propose. After the anchors are attached.
  void Make(TrackRuleState& rule, Feedback& feedback);
  std::span<const SideProposal> Of(std::size_t n) const {
    return {proposals_.data() + begin_[n], proposals_.data() + begin_[n + 1]};
  }
  // A span where two poles proposed to each other, or where one did and the other found
  // nothing at all on the side that faces it; then the sides of every span so far counted.
  // Needs neither the tracks nor the stops.
  void Pair(TrackRuleState& rule) const;

 private:
  std::vector<std::uint32_t> begin_;  // per pole, into proposals_; one more at the end
  std::vector<SideProposal> proposals_;
};

}  // namespace trelin
