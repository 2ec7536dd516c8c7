// Where each laid mast stands: its wire point with the stagger, its height, the side of its
// track, the tension length it carries; and the masts the structures add (the overlaps' inner
// masts and anchors, the anchors at the ends of the wires, the throats' poles and anchors).
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "engine/electrify/mast_placer.h"
#include "engine/electrify/station_portals.h"

namespace trelin::electrify {
namespace {

constexpr double kEndAnchorIn = 5, kEndAnchorBeside = 1.9;
constexpr double kBranchPoleIn = 10, kBranchTurn = 16;
constexpr double kThroatAnchorBefore = 30, kThroatAnchorBeside = 4.1;
// Curves of these radii keep the stagger inside, tighter ones outside; wider ones are straight.
constexpr double kInsideFrom = 800, kStraightFrom = 3000;

double HeadingOf(const RunPlace& p) {
  return std::atan2(p.ty, p.tx) * 180 / kPi;
}

}  // namespace

MastSpot MastPlacer::SpotAt(std::uint32_t run, double s, double lateral, double lift) const {
  const RunPlace p = shapes_[run].At(s);
  MastSpot spot;
  spot.x = p.LeftX(lateral);
  spot.y = p.LeftY(lateral);
  spot.z = shapes_[run].RailHeight(s) + rules_.height + lift;
  spot.heading = HeadingOf(p);
  spot.run = run;
  spot.s = s;
  return spot;
}

std::vector<MastSpot> MastPlacer::Spots(std::uint32_t run) const {
  const RunWork& w = work_[run];
  std::vector<char> overlapMast(w.grid.size(), 0);
  for (std::size_t a : w.overlaps) overlapMast[a] = overlapMast[a + 1] = 1;
  std::vector<MastSpot> spots;
  int parity = 0, zigzag = 1;
  std::size_t next = 0;  // of w.overlaps
  for (std::size_t k = 0; k < w.grid.size(); ++k) {
    const GridMast& m = w.grid[k];
    if (!m.New()) continue;
    const double lateral = overlapMast[k] ? 0 : Stagger(run, m.s, zigzag);
    MastSpot spot = SpotAt(run, m.s, lateral, 0);
    spot.side = w.side[k];
    spot.parity = parity;
    spot.role = w.drop[k] ? MastRole::Drop : MastRole::Line;
    spots.push_back(spot);
    if (next < w.overlaps.size() && w.overlaps[next] == k) {
      OverlapSpots(run, k, spot.side, parity, spots);
      ++parity, ++next;
    }
  }
  EndAnchors(run, spots);
  for (const Throat& th : throats_) {
    if (th.branch != run) continue;
    // The branch wire hangs from the throat's pole where that pole stayed in its run.
    const double at = th.branchEnd == 0 ? kBranchPoleIn : runs_[run].length - kBranchPoleIn;
    const bool kept = std::any_of(w.grid.begin(), w.grid.end(), [&](const GridMast& m) {
      return m.origin == MastOrigin::External && std::fabs(m.s - at) < 1e-9;
    });
    if (kept) ThroatSpots(th, th.branchEnd == 0 ? 0 : parity, spots);
  }
  std::stable_sort(spots.begin(), spots.end(),
                   [](const MastSpot& a, const MastSpot& b) { return a.s < b.s; });
  return spots;
}

double MastPlacer::Stagger(std::uint32_t run, double s, int& zigzag) const {
  const double bend = shapes_[run].Curvature(s), radius = 1 / std::max(std::fabs(bend), 1e-9);
  if (radius > kStraightFrom) {
    zigzag = -zigzag;
    return -zigzag * rules_.stagger;
  }
  return (radius >= kInsideFrom ? 1 : -1) * (bend > 0 ? 1 : -1) * rules_.stagger;
}

void MastPlacer::EndAnchors(std::uint32_t run, std::vector<MastSpot>& spots) const {
  const RunWork& w = work_[run];
  const std::size_t laid = spots.size();
  if (laid == 0 || w.grid.empty()) return;
  for (int e : {0, 1}) {
    // Beside the wire's last mast, where that mast is the end's own.
    const MastSpot last = e == 0 ? spots.front() : spots[laid - 1];
    const GridMast& end = e == 0 ? w.grid.front() : w.grid.back();
    if (!w.freeEnd[e] || (last.role != MastRole::Line && last.role != MastRole::Drop)) continue;
    if (end.origin != MastOrigin::Fixed || std::fabs(end.s - last.s) > 1e-9) continue;
    const double s = e == 0 ? kEndAnchorIn : runs_[run].length - kEndAnchorIn;
    MastSpot anchor = SpotAt(run, s, kEndAnchorBeside * last.side, kAnchorLift);
    anchor.side = last.side;
    anchor.parity = last.parity;
    anchor.role = MastRole::Anchor;
    spots.push_back(anchor);
  }
}

void MastPlacer::OverlapSpots(std::uint32_t run, std::size_t a, int side, int parity,
                              std::vector<MastSpot>& spots) const {
  const double s = work_[run].grid[a].s, d = work_[run].grid[a + 1].s;
  auto add = [&](double at, double lateral, double lift, int wire, MastRole role) {
    MastSpot spot = SpotAt(run, at, lateral, lift);
    spot.side = side;
    spot.parity = wire;
    spot.role = role;
    spots.push_back(spot);
  };
  // The next wire begins at an anchor beside A and runs over B; the ending one over C, lifted
  // at it, to its anchor beside D.
  add(s + kOverlapAnchorIn, side * kOverlapAnchorBeside, kAnchorLift, parity + 1, MastRole::Anchor);
  add(s + kOverlapB, 0, 0, parity + 1, MastRole::Line);
  add(s + kOverlapC, 0, kRaisedLift, parity, MastRole::Raised);
  add(d - kOverlapAnchorIn, side * kOverlapAnchorBeside, kAnchorLift, parity, MastRole::Anchor);
}

void MastPlacer::ThroatSpots(const Throat& th, int parity, std::vector<MastSpot>& spots) const {
  const double branchS =
      th.branchEnd == 0 ? kBranchPoleIn : runs_[th.branch].length - kBranchPoleIn;
  // The pole on the main track's centre line inside the switch, turned towards the branch.
  MastSpot pole = SpotAt(th.main, th.toe + th.into * kBranchPoleIn, 0, 0);
  pole.turn = th.into > 0 ? kBranchTurn * th.side : 180 - kBranchTurn * th.side;
  pole.side = th.side;
  pole.parity = parity;
  pole.role = MastRole::Branch;
  pole.run = th.branch;
  pole.s = branchS;
  // The branch wire's anchor beside the main track before the switch, turned back.
  MastSpot anchor = SpotAt(th.main, th.toe - th.into * kThroatAnchorBefore,
                           th.side * kThroatAnchorBeside, kAnchorLift);
  anchor.turn = th.into > 0 ? 180 : 0;
  anchor.side = th.side;
  anchor.parity = parity;
  anchor.role = MastRole::Anchor;
  anchor.run = th.branch;
  anchor.s = th.branchEnd == 0 ? branchS - 1 : branchS + 1;
  spots.push_back(anchor);
  spots.push_back(pole);
}

void MastPlacer::Count(Placement& out) const {
  PlacementCounts& c = out.counts;
  for (const MastSpot& m : out.masts) {
    c.masts += m.role != MastRole::Portal;
    c.anchors += m.role == MastRole::Anchor;
    c.portals += m.role == MastRole::Portal;
  }
  // A stretch of new wire between the scenery's poles is one tension length, and one more for
  // every overlap in it.
  for (const RunWork& w : work_) {
    c.tensions += static_cast<std::int64_t>(w.overlaps.size());
    bool open = false;
    for (const GridMast& m : w.grid) {
      if (m.origin == MastOrigin::Existing)
        open = false;
      else if (!open && m.New())
        open = true, ++c.tensions;
    }
  }
}

}  // namespace trelin::electrify
