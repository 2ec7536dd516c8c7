// What the runs hold before they are laid: their switches and throats, the ends of their wires,
// the scenery's own poles along them, and their stations.
#include <algorithm>

#include "base/ordered_jobs.h"

#include "engine/electrify/mast_placer.h"
#include "engine/electrify/station_portals.h"
#include "engine/tracks/track_snaps.h"

namespace trelin::electrify {
namespace {

// A free end's wire: its last mast this far in from the end of the track, its anchor nearer.
constexpr double kEndMastIn = 25, kShortestWire = 50;
// About a switch whose branch carries a wire: the main's masts before the toe and past it, the
// branch's pole inside the switch and its next pole.
constexpr double kThroatBefore = 26, kThroatAfter = 44;
// FindThroats puts the branch's External mast at this depth, and Spots looks for it again by the
// same chainage to within 1e-9. The constant of the same name in mast_placer_spots.cpp must
// therefore stay equal to it, or the throat's pole and anchor are left out.
constexpr double kBranchPoleIn = 10, kBranchNextIn = 70;
// KeptFixed compares these when two fixed masts stand too close: the higher number stays, so a
// branch's pole (8) displaces an end mast (5).
constexpr int kEndPriority = 5, kThroatPriority = 6, kBranchNextPriority = 7, kBranchPriority = 8;
constexpr std::size_t kRunsPerPiece = 64, kPolesPerPiece = 4096;

std::vector<RunShape> ShapesOf(const TrackNetwork& net, const std::vector<WiredRun>& runs) {
  std::vector<RunShape> shapes;
  shapes.reserve(runs.size());
  for (const WiredRun& run : runs) shapes.emplace_back(net, run);
  return shapes;
}

}  // namespace

// The initialisers feed one another: runs_ needs turnouts_, places_ and shapes_ need runs_,
// samples_ needs shapes_. C++ runs them in the order the class declares the members, so that order
// must keep the chain.
MastPlacer::MastPlacer(const SceneryWorld& world, const PoleTypeTable& types,
                       const std::vector<char>& chosen, const PlacementRules& rules)
    : world_(world),
      types_(types),
      rules_(rules),
      turnouts_(world.tracks),
      runs_(BuildRuns(world.tracks, turnouts_, chosen)),
      places_(PlacesOfPaths(runs_, world.tracks.Paths())),
      shapes_(ShapesOf(world.tracks, runs_)),
      samples_(shapes_, rules.threads),
      work_(runs_.size()),
      laid_(runs_.size(), 0),
      followed_(runs_.size()) {
  FindToes();
  FindThroats();
  FindEnds();
  FindExisting();
  // Each run writes only its own entry of work_, so the pieces need no lock.
  ParallelFor(rules_.threads, runs_.size(), kRunsPerPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t r = from; r < to; ++r)
      work_[r].facts.stations =
          StationStretches(shapes_[r], static_cast<std::uint32_t>(r), samples_);
  });
}

// The end must belong to a path of this run. A piece laid backwards swaps the path's ends: with
// from 100, length 40 and dir -1, the path's last end lies at 100 and its first at 140.
double MastPlacer::ChainageOfEnd(std::uint32_t run, PathEnd end) const {
  const PathPlace& place = places_[PathOfEnd(end)];
  const RunPiece& piece = runs_[run].pieces[place.piece];
  const bool atPieceEnd = IsLastEnd(end) == (piece.dir > 0);
  return piece.from + (atPieceEnd ? world_.tracks.Length(piece.path) : 0);
}

void MastPlacer::FindToes() {
  for (const Turnout& t : turnouts_.All())
    for (PathEnd toe : {t.straightToe, t.divergingToe}) {
      // A negative run marks a path that no run holds.
      const std::int32_t run = places_[PathOfEnd(toe)].run;
      if (run >= 0) work_[run].facts.toes.push_back(ChainageOfEnd(run, toe));
    }
  // The toes were gathered in the order of the turnouts, which need not follow the chainage.
  for (RunWork& w : work_) std::sort(w.facts.toes.begin(), w.facts.toes.end());
}

void MastPlacer::FindThroats() {
  for (std::uint32_t r = 0; r < runs_.size(); ++r)
    for (int e : {0, 1}) {
      const Turnout* t = runs_[r].ends[e].turnout;
      if (!t) continue;
      const std::int32_t main = places_[t->straight].run;
      // A throat needs a wired main track in another run. This also keeps mainFixed and own below
      // two different vectors.
      if (main < 0 || static_cast<std::uint32_t>(main) == r) continue;
      Throat th;
      th.main = static_cast<std::uint32_t>(main);
      th.branch = r;
      th.branchEnd = e;
      th.toe = ChainageOfEnd(th.main, t->straightToe);
      // The switch lies beyond the toe: towards greater chainage when the toe begins its piece.
      const RunPiece& piece = runs_[th.main].pieces[places_[t->straight].piece];
      // With the toe at 500, an into of 1 puts the main's masts at 474 and 544, an into of -1 at
      // 526 and 456.
      th.into = (IsLastEnd(t->straightToe) == (piece.dir > 0)) ? -1 : 1;
      th.side = th.into * t->side;
      throats_.push_back(th);
      std::vector<FixedMast>& mainFixed = work_[th.main].input.fixed;
      mainFixed.push_back({th.toe - th.into * kThroatBefore, MastOrigin::Fixed, kThroatPriority});
      mainFixed.push_back({th.toe + th.into * kThroatAfter, MastOrigin::Fixed, kThroatPriority});
      const double length = runs_[r].length;
      std::vector<FixedMast>& own = work_[r].input.fixed;
      // External keeps the mast in the branch's grid for spacing, while GridMast::New() is false
      // for it, so Spots leaves its placing to ThroatSpots.
      own.push_back(
          {e == 0 ? kBranchPoleIn : length - kBranchPoleIn, MastOrigin::External, kBranchPriority});
      // The run must be longer than 95, so that this pole falls short of where a mast at the far
      // end would stand.
      if (length > kBranchNextIn + kEndMastIn)
        own.push_back({e == 0 ? kBranchNextIn : length - kBranchNextIn, MastOrigin::Fixed,
                       kBranchNextPriority});
    }
}

void MastPlacer::FindEnds() {
  for (std::uint32_t r = 0; r < runs_.size(); ++r) {
    const double length = runs_[r].length;
    // Below 50 the two end masts, each 25 in, would pass each other; such a run gets neither and
    // its freeEnd flags are not set here.
    if (length < kShortestWire) continue;
    for (int e : {0, 1}) {
      if (runs_[r].ends[e].Throat()) continue;
      // EndAnchors reads this flag later, and adds an anchor only if the end's own mast survived
      // the layout.
      work_[r].freeEnd[e] = true;
      work_[r].input.fixed.push_back(
          {e == 0 ? kEndMastIn : length - kEndMastIn, MastOrigin::Fixed, kEndPriority});
    }
  }
}

void MastPlacer::FindExisting() {
  // Where each pole stands on a run, found apart, then taken in the poles' order.
  struct Foot {
    std::uint32_t pole, run;
    double s;
  };
  const std::size_t poles = world_.poles.size();
  // The division rounds up: 5000 poles need two lists, (5000 + 4095) / 4096. Each piece of work
  // fills its own list, so the outcome does not depend on which thread finishes first.
  std::vector<std::vector<Foot>> found((poles + kPolesPerPiece - 1) / kPolesPerPiece);
  ParallelFor(rules_.threads, poles, kPolesPerPiece, [&](std::size_t from, std::size_t to) {
    std::vector<double> points;
    std::vector<RunFoot> feet;
    std::vector<Foot>& out = found[from / kPolesPerPiece];
    // Entry 0 of the poles is passed over.
    for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
      points.clear();
      WirePoints(world_.poles[n], types_, points);
      // The points are a flat row of x, y pairs; one pole can hold several wires and so give a
      // foot to several runs.
      for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
        samples_.Near(points[k], points[k + 1], rules_.sideLimit, feet);
        // Near sorts by distance beside the track, so the front is the closest run and each wire
        // point counts for one run at most.
        if (!feet.empty())
          out.push_back({static_cast<std::uint32_t>(n), feet.front().run, feet.front().s});
      }
    }
  });
  // This part stays on one thread because different pieces can add to the same run. A foot may
  // overshoot the run's end by up to one sampling step, hence the clamp.
  for (const std::vector<Foot>& piece : found)
    for (const Foot& f : piece)
      work_[f.run].input.existing.push_back(std::clamp(f.s, 0.0, runs_[f.run].length));
  for (std::uint32_t r = 0; r < runs_.size(); ++r) {
    std::vector<double>& existing = work_[r].input.existing;
    // CoveredStretches and the binary search in NearAny both rely on increasing chainages.
    std::sort(existing.begin(), existing.end());
    work_[r].input.covered = CoveredStretches(work_[r].input.existing, rules_.coverGap,
                                              runs_[r].length, kEndMastIn + rules_.spans.span);
  }
}

}  // namespace trelin::electrify
