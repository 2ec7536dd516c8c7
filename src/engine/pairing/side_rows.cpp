#include "engine/pairing/side_rows.h"

#include <numeric>
#include <vector>

#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"

namespace trelin {
namespace {

constexpr double kRowTolerance = 5;  // degrees, of the along-axis rule among side poles
constexpr std::size_t kShortestRow = 4;

// The root of `k` in a union of rows, halving the way on each look.
std::size_t Root(std::vector<std::size_t>& parent, std::size_t k) {
  while (parent[k] != k) k = parent[k] = parent[parent[k]];
  return k;
}

}  // namespace

void FindSideRows(TrackRuleState& rule) {
  const PoleTable& poles = rule.world.poles;
  std::vector<std::uint32_t> members;
  // The side poles and those farther from the tracks, which the same row may hold.
  for (std::size_t n = 1; n < poles.size(); ++n) {
    const PoleClass c = rule.snaps.ClassOf(n);
    if ((c == PoleClass::Side || c == PoleClass::Trackless) && rule.Usable(n))
      members.push_back(static_cast<std::uint32_t>(n));
  }
  rule.inRow.assign(poles.size(), 0);
  if (members.size() < kShortestRow) return;
  PoleTable sub(1);
  for (std::uint32_t m : members) sub.push_back(poles[m]);
  NullFeedback quiet;
  FindNeighboursAlongTrack(sub, rule.window.min, rule.window.max, kRowTolerance, quiet,
                           rule.threads);
  std::vector<std::size_t> parent(sub.size());
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  PairNeighbours(sub, [&](std::int64_t i, std::int64_t j) {
    if (rule.window.Holds(sub[static_cast<std::size_t>(i)], sub[static_cast<std::size_t>(j)]))
      parent[Root(parent, static_cast<std::size_t>(i))] = Root(parent, static_cast<std::size_t>(j));
  });
  std::vector<std::size_t> size(sub.size(), 0);
  for (std::size_t k = 1; k < sub.size(); ++k) ++size[Root(parent, k)];
  for (std::size_t k = 1; k < sub.size(); ++k)
    if (size[Root(parent, k)] >= kShortestRow) rule.inRow[members[k - 1]] = 1;
}

}  // namespace trelin
