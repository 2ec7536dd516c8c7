/*
 * Joins poles that the track steps left loose by pairing them along their own axes. Loose poles
 * and wire poles with an open side are copied into a smaller table, the along-axis search runs on
 * that, and each pair it yields is mapped back, checked and added to rule.spans.
 */
#include "engine/pairing/trackless_step.h"

#include <algorithm>
#include <vector>

#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"

namespace trelin {
namespace {

constexpr double kDefaultAlongTolerance = 5;

}  // namespace

void JoinTrackless(TrackRuleState& rule) {
  const PoleTable& poles = rule.world.poles;
  std::vector<std::uint32_t> members;
  for (std::size_t n = 1; n < poles.size(); ++n)
    if (rule.Loose(n) || rule.OpenSide(n, 1) || rule.OpenSide(n, -1))
      members.push_back(static_cast<std::uint32_t>(n));
  // At least one end of a span made here must be loose, so with no loose member (or no members)
  // there is nothing to join.
  if (std::none_of(members.begin(), members.end(), [&](std::uint32_t m) { return rule.Loose(m); }))
    return;
  // Entry 0 is a placeholder, as in the full table, so sub[k] is the pole members[k - 1].
  PoleTable sub(1);
  for (std::uint32_t m : members) sub.push_back(poles[m]);
  const double tolerance = rule.settings.AlongTrackTolerance > 0 ? rule.settings.AlongTrackTolerance
                                                                 : kDefaultAlongTolerance;
  NullFeedback quiet;
  FindNeighboursAlongTrack(sub, rule.window.min, rule.window.max, tolerance, quiet, rule.threads);
  PairNeighbours(sub, [&](std::int64_t i, std::int64_t j) {
    const std::uint32_t a = members[static_cast<std::size_t>(i - 1)];
    const std::uint32_t b = members[static_cast<std::size_t>(j - 1)];
    if ((!rule.Loose(a) && !rule.Loose(b)) || !rule.window.Holds(poles[a], poles[b])) return;
    // Side 0 marks a loose end; a wire pole's end gets +1 or -1 and must be open on that side.
    MadeSpan s{a, b, 0, 0};
    if (!rule.Loose(a)) s.sideA = static_cast<std::int8_t>(rule.SideOf(a, poles[b]));
    if (!rule.Loose(b)) s.sideB = static_cast<std::int8_t>(rule.SideOf(b, poles[a]));
    if ((s.sideA && !rule.OpenSide(a, s.sideA)) || (s.sideB && !rule.OpenSide(b, s.sideB))) return;
    rule.spans.push_back(s);
    rule.CountSides(s);
  });
}

}  // namespace trelin
