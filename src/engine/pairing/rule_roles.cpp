/*
 * Turns the finished state into the result. The spans are sorted by a counting pass that also
 * tallies how many each pole has, and those tallies then feed the role of each pole. It reads the
 * side counts, findings and closed sides, so it has to follow the steps that fill them.
 */
#include "engine/pairing/rule_roles.h"

#include <algorithm>

namespace trelin {
namespace {

PoleRoleEntry RoleOf(const TrackRuleState& rule, std::size_t n, int spans) {
  // Clamped before narrowing: 300 spans become 255, where a bare cast would give 44.
  auto count = [](int c) { return static_cast<std::uint8_t>(std::min(c, 255)); };
  if (rule.duplicate[n]) return {PoleRole::Duplicate, 0};
  if (rule.leg[n]) return {PoleRole::Leg, 0};
  const PoleClass c = rule.snaps.ClassOf(n);
  if (c == PoleClass::Trackless || (c == PoleClass::Side && !rule.attached[n]))
    return {PoleRole::Trackless, 2};
  // An attached side pole counts at least one span, even if the tally has none for it.
  if (c == PoleClass::Side) return {PoleRole::Anchor, count(std::max(spans, 1))};
  const PoleFindings& found = rule.findings[n];
  int failed = 0;
  bool ends = false, branches = false;
  for (int side : {1, -1}) {
    const int made = rule.sideSpans[n][TrackRuleState::SideIndex(side)];
    // A wire that stops short of the next pole along (one is missing there); a pole with no
    // wire at all is no wire end either way.
    const bool gap = spans > 0 && found.Gap().Has(side);
    // A side that should have carried a wire but got none still adds to the count. With one span
    // ahead and a gap behind, failed is 1 and the pole counts 2.
    failed += made == 0 && (found.Found().Has(side) || gap);
    ends = ends || (made == 0 && !found.Found().Has(side) && !gap);
    branches = branches || made > 1;
  }
  const SideSet closed = rule.poles.closed[n];
  const bool overlap = found.crowded || closed.along || closed.against;
  // The order of the tests is the priority: an overlap pole with two spans on one side stays an
  // overlap, and a branch that also ends on its other side stays a branch.
  const PoleRole role = overlap    ? PoleRole::Overlap
                        : branches ? PoleRole::Branch
                        : ends     ? PoleRole::WireEnd
                                   : PoleRole::Line;
  return {role, count(spans + failed)};
}

// The spans in increasing order: by the first pole counted, then each pole's few sorted; each
// once.
SpanList SortedSpans(const std::vector<MadeSpan>& made, std::size_t n, std::vector<int>& spans) {
  std::vector<std::uint32_t> begin(n + 1, 0);
  for (const MadeSpan& s : made) {
    ++begin[std::min(s.a, s.b) + 1];
    ++spans[s.a];
    ++spans[s.b];
  }
  // Running sums turn the counts into start positions: 2, 0, 1 spans give 0, 2, 2, 3.
  for (std::size_t i = 0; i < n; ++i) begin[i + 1] += begin[i];
  SpanList sorted(made.size());
  for (const MadeSpan& s : made)
    sorted[begin[std::min(s.a, s.b)]++] = {std::min(s.a, s.b), std::max(s.a, s.b)};
  // Placing the spans moved each start to the end of its group, here 2, 2, 3, 3. Shifting by one
  // restores 0, 2, 2, 3 for the sorting below; the last entry was never moved.
  for (std::size_t i = n; i-- > 1;) begin[i] = begin[i - 1];
  begin[0] = 0;
  for (std::size_t i = 0; i < n; ++i)
    std::sort(sorted.begin() + begin[i], sorted.begin() + begin[i + 1]);
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

}  // namespace

TrackRuleResult FinishRule(const TrackRuleState& rule) {
  TrackRuleResult result;
  const std::size_t n = rule.world.poles.size();
  std::vector<int> spans(n, 0);
  result.spans = SortedSpans(rule.spans, n, spans);
  // Pole i has its role at i - 1. The test keeps an empty table from wrapping round to a huge
  // size.
  result.roles.resize(n > 0 ? n - 1 : 0);
  TrackRuleStats& st = result.stats;
  for (std::size_t i = 1; i < n; ++i) {
    result.roles[i - 1] = RoleOf(rule, i, spans[i]);
    const PoleClass c = rule.snaps.ClassOf(i);
    st.duplicates += rule.duplicate[i];
    st.legs += rule.leg[i];
    // Legs are left out of the three class counts, while a duplicate is still counted under its
    // class.
    st.wirePoles += !rule.leg[i] && c == PoleClass::Wire;
    st.sidePoles += !rule.leg[i] && c == PoleClass::Side;
    st.trackless += !rule.leg[i] && c == PoleClass::Trackless;
  }
  return result;
}

}  // namespace trelin
