#include "engine/pairing/overlap_step.h"

#include <algorithm>
#include <unordered_map>

#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr double kBesideAlong = 8;  // m along the track: the pole an anchor stands beside
constexpr int kMostBetween = 4;     // poles of an overlap between its anchors, at most

// A pole met along the track, and its sides towards the start of the walk and away from it.
struct Along {
  std::uint32_t pole, point;
  int back;
};

// An anchor of an overlap: the pole it stands beside, and the pole it joined.
struct OverlapEnd {
  Along beside, joined;
};

// The wire pole that anchor span `a` stands beside on its track, on the side away from the
// pole it joined; false when there is none within kBesideAlong.
bool BesidePole(const TrackRuleState& rule, const AnchorSpan& a, Along& out) {
  bool found = false;
  rule.walker.Walk({a.from.path, a.from.s, -a.from.dir}, kBesideAlong, [&](const WalkHit& hit) {
    if (hit.pole == a.anchor || hit.pole == a.pole || hit.branch != 0) return true;
    out = {hit.pole, hit.point, rule.poles.Facing(hit.pole, hit.ax, hit.ay)};
    found = true;
    return false;
  });
  return found;
}

// The wire poles after `from` along its track on its side `side`, in order, on the first
// branch only, `from` first.
void PolesAhead(const TrackRuleState& rule, const Along& from, int side, std::vector<Along>& out) {
  out.assign(1, from);
  const WalkStart start =
      rule.fronts.StartOnPath(from.pole, rule.snaps.SnapsOf(from.pole).front().path, side);
  rule.walker.Walk(start, 2 * rule.window.max, [&](const WalkHit& hit) {
    if (hit.branch != 0 || static_cast<int>(out.size()) > kMostBetween + 1) return false;
    if (std::none_of(out.begin(), out.end(), [&](const Along& a) { return a.pole == hit.pole; }))
      out.push_back({hit.pole, hit.point, rule.poles.Facing(hit.pole, hit.ax, hit.ay)});
    return true;
  });
}

bool InWindow(const TrackRuleState& rule, std::uint32_t a, std::uint32_t b) {
  return rule.window.Holds(rule.world.poles[a], rule.world.poles[b]);
}

// Joins `from` on its side `fromSide` to `to` on its side `toSide`, both closed after.
void Join(TrackRuleState& rule, const Along& from, int fromSide, const Along& to, int toSide) {
  rule.spans.push_back(
      {from.pole, to.pole, static_cast<std::int8_t>(fromSide), static_cast<std::int8_t>(toSide)});
  rule.poles.Close(from.pole, from.point, fromSide);
  rule.poles.Close(to.pole, to.point, toSide);
}

// The overlap from the end `first` along `line` (its joined pole first) to the end whose joined
// pole is line[k] and whose beside pole is line[k + 1]: the spans A–line[1] and line[i]–line[i +
// 2], when each is in the window and no side of them is taken.
bool JoinOverlap(TrackRuleState& rule, const OverlapEnd& first, const std::vector<Along>& line,
                 std::size_t k) {
  const Along& a = first.beside;
  if (!InWindow(rule, a.pole, line[1].pole)) return false;
  for (std::size_t i = 0; i + 2 <= k + 1; ++i)
    if (!InWindow(rule, line[i].pole, line[i + 2].pole)) return false;
  if (rule.poles.closed[a.pole].Has(a.back) ||
      rule.poles.closed[line[k + 1].pole].Has(line[k + 1].back))
    return false;
  Join(rule, a, a.back, line[1], line[1].back);
  for (std::size_t i = 0; i + 2 <= k + 1; ++i)
    Join(rule, line[i], -line[i].back, line[i + 2], line[i + 2].back);
  return true;
}

}  // namespace

void InterleaveOverlaps(TrackRuleState& rule, const std::vector<AnchorSpan>& anchors) {
  // What each anchor stands beside, and the poles beyond each one's pole, on the threads: the
  // walks see no closure.
  std::vector<Along> beside(anchors.size());
  std::vector<std::uint8_t> besides(anchors.size(), 0);
  ParallelFor(rule.threads, anchors.size(), 256, [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      besides[k] = anchors[k].spans == 1 && BesidePole(rule, anchors[k], beside[k]);
  });
  std::vector<OverlapEnd> ends;
  std::unordered_map<std::uint32_t, std::size_t> byJoined;
  for (std::size_t k = 0; k < anchors.size(); ++k) {
    if (!besides[k]) continue;
    const AnchorSpan& a = anchors[k];
    byJoined.emplace(a.pole, ends.size());
    ends.push_back({beside[k], {a.pole, a.point, a.facing}});
  }
  std::vector<std::vector<Along>> lines(ends.size());
  ParallelFor(rule.threads, ends.size(), 256, [&](std::size_t from, std::size_t to) {
    for (std::size_t e = from; e < to; ++e)
      PolesAhead(rule, ends[e].joined, -ends[e].joined.back, lines[e]);
  });
  std::vector<std::uint8_t> used(ends.size(), 0);
  for (std::size_t e = 0; e < ends.size(); ++e) {
    if (used[e]) continue;
    const std::vector<Along>& line = lines[e];
    for (std::size_t k = 1; k + 1 < line.size(); ++k) {
      const auto other = byJoined.find(line[k].pole);
      // The other anchor stands beyond its pole, beside the next one.
      if (other == byJoined.end() || other->second == e || used[other->second] ||
          ends[other->second].joined.back != -line[k].back ||
          ends[other->second].beside.pole != line[k + 1].pole)
        continue;
      if (JoinOverlap(rule, ends[e], line, k)) used[e] = used[other->second] = 1;
      break;
    }
  }
}

}  // namespace trelin
