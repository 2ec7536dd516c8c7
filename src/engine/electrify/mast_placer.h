#pragma once
// The work of PlaceMasts over one scenery: the runs of the chosen tracks with what each holds
// (switches, throats, ends, the scenery's poles, stations), laid one after another, the longest
// first, so that the tracks beside follow its masts.
#include <cstdint>
#include <vector>

#include "engine/electrify/mast_placement.h"
#include "engine/electrify/run_samples.h"
#include "engine/electrify/turnouts.h"

namespace trelin::electrify {

// A branch wire's throat: the branch run ends at the toe of a switch whose straight path lies on
// the main run.
struct Throat {
  std::uint32_t main = 0, branch = 0;
  int branchEnd = 0;  // 0: the branch run's first end
  double toe = 0;     // chainage on the main run
  int into = 1;       // +1: the switch lies towards greater chainage of the main run
  int side = 1;       // the branch's side of the main run, +1 left
};

struct RunWork {
  SpanFacts facts;
  RunInput input;
  bool freeEnd[2] = {false, false};  // an anchor ends the wire there
  std::vector<GridMast> grid;
  std::vector<std::size_t> overlaps;
  std::vector<char> drop;         // per grid mast: it hangs from a portal
  std::vector<std::int8_t> side;  // per grid mast: +1 it stands left of its track, -1 right
};

class MastPlacer {
 public:
  MastPlacer(const SceneryWorld& world, const PoleTypeTable& types, const std::vector<char>& chosen,
             const PlacementRules& rules);
  Placement Place();

 private:
  // Setting up (mast_placer_setup.cpp).
  void FindToes();
  void FindThroats();
  void FindEnds();
  void FindExisting();
  double ChainageOfEnd(std::uint32_t run, PathEnd end) const;

  // Laying.
  void Lay(std::uint32_t run);
  // Hands the laid masts of `run` to the tracks beside it not yet laid, which follow them, and
  // puts each on the side away from the nearest track beside.
  void Hand(std::uint32_t run);
  void MarkPortals(Placement& out);

  // The masts' places (mast_placer_spots.cpp).
  std::vector<MastSpot> Spots(std::uint32_t run) const;
  // The contact wire beside the centre line at `s`: alternating on straight track (`zigzag`
  // says to which side the last went), to one side on a curve.
  double Stagger(std::uint32_t run, double s, int& zigzag) const;
  // The anchors that end the wire at the run's free ends, beside its last masts.
  void EndAnchors(std::uint32_t run, std::vector<MastSpot>& spots) const;
  void OverlapSpots(std::uint32_t run, std::size_t a, int side, int parity,
                    std::vector<MastSpot>& spots) const;
  void ThroatSpots(const Throat& throat, int parity, std::vector<MastSpot>& spots) const;
  MastSpot SpotAt(std::uint32_t run, double s, double lateral, double lift) const;
  void Count(Placement& out) const;

  const SceneryWorld& world_;
  const PoleTypeTable& types_;
  const PlacementRules& rules_;
  Turnouts turnouts_;
  std::vector<WiredRun> runs_;
  std::vector<PathPlace> places_;
  std::vector<RunShape> shapes_;
  RunSamples samples_;
  std::vector<RunWork> work_;
  std::vector<Throat> throats_;
  std::vector<char> laid_;                       // per run: laid already
  std::vector<std::vector<GridMast>> followed_;  // per run: the masts beside it laid before
};

}  // namespace trelin::electrify
