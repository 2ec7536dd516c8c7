#include "engine/pairing/track_fronts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/thread_scratch.h"

namespace trelin {
namespace {

constexpr double kTieGap = 2.5;  // proposals on two branches this close are one mast's
constexpr double kGapSpans = 3;  // a gap is looked for this many maximum spans along

using Placed = std::pair<std::uint32_t, double>;  // a pole and its place across the track

// The order-keeping matching of the poles of two masts, each sorted by their place across the
// track, with the least sum of the differences of place: every pole of the smaller mast is
// matched. Gives the partner in `to` of each pole of `from` (-1 for none).
// (Kept by each thread: a run matches for every pole.)
const std::vector<int>& MatchMasts(const std::vector<Placed>& from, const std::vector<Placed>& to) {
  const bool swap = from.size() > to.size();
  const std::vector<Placed>& a = swap ? to : from;
  const std::vector<Placed>& b = swap ? from : to;
  const std::size_t k = a.size(), m = b.size();
  // cost[i][j]: the first i of a matched into the first j of b.
  auto& cost = ThreadScratch<std::vector<double>>([] {});
  auto& partner = ThreadScratch<std::vector<int>>([] {});
  cost.assign((k + 1) * (m + 1), 1e300);
  auto at = [&](std::size_t i, std::size_t j) -> double& { return cost[i * (m + 1) + j]; };
  for (std::size_t j = 0; j <= m; ++j) at(0, j) = 0;
  for (std::size_t i = 1; i <= k; ++i)
    for (std::size_t j = i; j <= m; ++j)
      at(i, j) =
          std::min(at(i, j - 1), at(i - 1, j - 1) + std::fabs(a[i - 1].second - b[j - 1].second));
  partner.assign(from.size(), -1);
  for (std::size_t i = k, j = m; i > 0; --j) {
    if (at(i, j) == at(i, j - 1) && j > i) continue;
    // a[i - 1] goes with b[j - 1]
    if (swap)
      partner[j - 1] = static_cast<int>(i - 1);
    else
      partner[i - 1] = static_cast<int>(j - 1);
    --i;
  }
  return partner;
}

// A pole met twice (it stands over both paths of a switch) counts by the shorter walk.
void KeepShorter(const WalkHit& hit, std::vector<WalkHit>& out) {
  auto same =
      std::find_if(out.begin(), out.end(), [&](const WalkHit& h) { return h.pole == hit.pole; });
  if (same == out.end())
    out.push_back(hit);
  else if (hit.walked < same->walked)
    *same = hit;
}

bool ByPlace(const Placed& a, const Placed& b) {
  return a.second != b.second ? a.second < b.second : a.first < b.first;
}

}  // namespace

WalkStart TrackFronts::StartOf(std::size_t n, const TrackSnap& snap, int side) const {
  const double along = snap.tx * state_.axisX[n] + snap.ty * state_.axisY[n];
  return {snap.path, snap.s, along >= 0 ? side : -side};
}

WalkStart TrackFronts::StartOnPath(std::size_t n, std::uint32_t path, int side) const {
  const auto snaps = snaps_.SnapsOf(n);
  for (const TrackSnap& snap : snaps)
    if (snap.path == path) return StartOf(n, snap, side);
  return StartOf(n, snaps.front(), side);
}

bool TrackFronts::Acceptable(std::size_t from, const WalkHit& hit, bool respectClosed) const {
  if (!window_.Holds(poles_[from], poles_[hit.pole])) return false;
  if (!respectClosed) return true;
  const int facing = state_.Facing(hit.pole, hit.ax, hit.ay);
  return !state_.Closed(hit.pole, hit.point, facing);
}

bool TrackFronts::Meets(const WalkHit& hit, bool anchor) const {
  return anchor || !state_.branchOnly[hit.pole] || !switches_.AwayFromToe(hit.path, hit.dir);
}

double TrackFronts::ReachOf(std::size_t n, const WalkStart& start, double reach) const {
  if (!state_.branchOnly[n] || switches_.AwayFromToe(start.path, start.dir) ||
      !switches_.Of(start.path))
    return reach;
  const double toe = start.dir > 0 ? walker_.PathLength(start.path) - start.s : start.s;
  return std::min(reach, toe);
}

void TrackFronts::FrontsFrom(std::size_t from, WalkStart start, bool respectClosed,
                             std::vector<WalkHit>& out) const {
  walker_.Walk(start, ReachOf(from, start, window_.reach), [&](const WalkHit& hit) {
    if (hit.pole == from || !Meets(hit, false) || !Acceptable(from, hit, respectClosed))
      return true;
    // The first mast ends the branch beyond its length, and every branch that forks after it.
    hit.limit = std::min(hit.limit, hit.walked + kStationLength);
    KeepShorter(hit, out);
    return true;
  });
}

void TrackFronts::AnchorHits(std::size_t from, WalkStart start, std::vector<WalkHit>& out) const {
  walker_.Walk(start, window_.reach, [&](const WalkHit& hit) {
    if (hit.pole != from && Acceptable(from, hit, false)) KeepShorter(hit, out);
    return true;
  });
}

void TrackFronts::FrontsOf(std::size_t n, int side, bool respectClosed,
                           std::vector<WalkHit>& out) const {
  out.clear();
  int branchBase = 0;
  for (const TrackSnap& snap : snaps_.SnapsOf(n)) {
    // Where an anchor has ended n's wire on this track, it goes on along no other.
    if (respectClosed && state_.Closed(n, snap.point, side)) continue;
    const std::size_t before = out.size();
    FrontsFrom(n, StartOf(n, snap, side), respectClosed, out);
    // The branches of each path the pole stands over are branches of their own.
    for (std::size_t i = before; i < out.size(); ++i) out[i].branch += branchBase;
    branchBase += 1 << 16;
  }
}

bool TrackFronts::GapAhead(std::size_t n, int side) const {
  bool gap = false;
  for (const TrackSnap& snap : snaps_.SnapsOf(n)) {
    if (gap) break;
    if (state_.Closed(n, snap.point, side)) continue;
    const WalkStart start = StartOf(n, snap, side);
    walker_.Walk(start, ReachOf(n, start, kGapSpans * window_.max), [&](const WalkHit& hit) {
      gap = hit.pole != n && Meets(hit, false) &&
            PoleDistance(poles_[n], poles_[hit.pole]) > window_.max;
      return !gap;
    });
  }
  return gap;
}

void TrackFronts::MastWalks(std::size_t n, std::vector<MastHit>& hits) const {
  hits.clear();
  const WalkStart start = StartOf(n, snaps_.SnapsOf(n).front(), 1);
  for (int way : {1, -1})
    walker_.Walk({start.path, start.s, way * start.dir}, kStationLength, [&](const WalkHit& hit) {
      // Its place seen along side +1 of n: the walk against it sees it turned round.
      if (hit.pole != n) hits.push_back({hit.pole, hit.point, way * hit.lateral, way > 0});
      return true;
    });
}

void TrackFronts::OwnMast(std::size_t n, int side, const std::vector<MastHit>& hits,
                          std::vector<Placed>& out) const {
  out.clear();
  const TrackSnap primary = snaps_.SnapsOf(n).front();
  const WalkStart start = StartOf(n, primary, side);
  out.emplace_back(static_cast<std::uint32_t>(n), start.dir * static_cast<double>(primary.lateral));
  // The walk along the side first, then the one against it.
  for (const bool forward : {side > 0, side < 0})
    for (const MastHit& hit : hits) {
      if (hit.forward != forward) continue;
      // Its side that looks the way this side of n looks.
      const double along = side * (state_.axisX[n] * state_.axisX[hit.pole] +
                                   state_.axisY[n] * state_.axisY[hit.pole]);
      const bool open = !state_.Closed(hit.pole, hit.point, along >= 0 ? 1 : -1);
      const bool known =
          std::any_of(out.begin(), out.end(), [&](const Placed& p) { return p.first == hit.pole; });
      if (open && !known) out.emplace_back(hit.pole, side * hit.placed);
    }
}

SideFinding TrackFronts::Propose(std::size_t n, int side, const std::vector<MastHit>& mastHits,
                                 std::vector<SideProposal>& proposals) const {
  SideFinding finding;
  // Kept by each thread: a run proposes for every pole.
  auto& fronts = ThreadScratch<std::vector<WalkHit>>([] {});
  auto& mine = ThreadScratch<std::vector<Placed>>([] {});
  auto& mast = ThreadScratch<std::vector<Placed>>([] {});
  auto& chosen = ThreadScratch<std::vector<const WalkHit*>>([] {});
  auto& branches = ThreadScratch<std::vector<int>>([] {});
  FrontsOf(n, side, true, fronts);
  finding.found = !fronts.empty();
  if (fronts.empty()) {
    finding.gap = GapAhead(n, side);
    return finding;
  }
  OwnMast(n, side, mastHits, mine);
  std::sort(mine.begin(), mine.end(), ByPlace);
  finding.crowded = mine.size() > 1;
  const std::size_t self =
      std::find_if(mine.begin(), mine.end(), [&](const Placed& p) { return p.first == n; }) -
      mine.begin();
  // One proposal per branch: the pole of that branch's mast that matches this one.
  chosen.clear();
  branches.clear();
  for (const WalkHit& h : fronts)
    if (std::find(branches.begin(), branches.end(), h.branch) == branches.end())
      branches.push_back(h.branch);
  for (int branch : branches) {
    mast.clear();
    for (const WalkHit& h : fronts)
      if (h.branch == branch) mast.emplace_back(h.pole, h.lateral);
    std::sort(mast.begin(), mast.end(), ByPlace);
    const int partner = MatchMasts(mine, mast)[self];
    if (partner < 0) continue;
    for (const WalkHit& h : fronts)
      if (h.branch == branch && h.pole == mast[static_cast<std::size_t>(partner)].first)
        chosen.push_back(&h);
  }
  // Two branches that reach one mast: the straighter route keeps it.
  const TrackSnap& primary = snaps_.SnapsOf(n).front();
  const WalkStart start = StartOf(n, primary, side);
  const double sx = start.dir * primary.tx, sy = start.dir * primary.ty;
  auto bend = [&](const WalkHit* h) { return -(h->ax * sx + h->ay * sy); };
  const std::ptrdiff_t start0 = static_cast<std::ptrdiff_t>(proposals.size());
  for (const WalkHit* h : chosen) {
    bool kept = true;
    for (const WalkHit* o : chosen) {
      if (o == h || o->pole == h->pole) continue;
      const Pole &a = poles_[h->pole], &b = poles_[o->pole];
      if (PlanLength(a.x - b.x, a.y - b.y) > kTieGap) continue;
      if (bend(o) < bend(h) || (bend(o) == bend(h) && o->pole < h->pole)) kept = false;
    }
    const bool twice = std::any_of(proposals.begin() + start0, proposals.end(),
                                   [&](const SideProposal& p) { return p.to == h->pole; });
    if (kept && !twice)
      proposals.push_back({h->pole, static_cast<std::int8_t>(side),
                           static_cast<std::int8_t>(state_.Facing(h->pole, h->ax, h->ay))});
  }
  return finding;
}

}  // namespace trelin
