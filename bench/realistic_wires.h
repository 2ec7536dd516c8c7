#pragma once
// The poles and the true spans of one line of the realistic layout, built as real lines are:
// drop pieces at the wire's point over each track (stagger up to 0.9 m, at the wire's height of
// 5.3 to 6.0 m, turned along the track), tension lengths of 20 to 30 spans handing over in
// overlaps of four poles and two anchors (on double track the two tracks' side by side now and
// then), turnout throats whose branch wire begins at an anchor and runs over a pole inside the
// switch turned towards the branch (or hangs from the main wire's pole before or inside the
// switch, or begins at an anchor beside the station track), anchors at the ends of the wires,
// portals at ground level beside the outer tracks, and now and then a second entry at a drop
// piece's point. A crossover's wire hangs from a pole inside each of its switches; sidings carry
// no wire.
#include <cstdint>
#include <utility>
#include <vector>

#include "fixed_poles.h"
#include "laid_poles.h"
#include "realistic_line.h"
#include "realistic_tracks.h"

namespace trelin::bench {

struct RealisticOptions;

class LineWires {
 public:
  LineWires(BenchRandom& random, const RealisticOptions& options, const Line& line,
            const LineTracks& tracks);

  // Lays the line's poles, then gives the first of them, about `want` (see LaidPoles::Give),
  // in the order of their places along the line and the true spans between them.
  void Place(std::int64_t want, std::vector<PlacedPole>& poles,
             std::vector<std::pair<std::int32_t, std::int32_t>>& spans);

 private:
  // Where a station track's wire meets its neighbour's at one end.
  struct Throat {
    enum Form { kAnchorInSwitch, kMainInSwitch, kFedBefore, kFedInSwitch, kAnchorOnBranch };
    int track, neighbour, end;  // end 0: the track's first end
    double toe;
    int u, side;  // from the toe into the switch; the side of the neighbour the branch lies on
    Form form;
    int q = -1, anchor = -1, feed = -1, first = -1;  // its poles; `first` on the station track
  };
  // One wire along a track as it is laid: its poles in order, its turn and height.
  struct WireRun {
    std::vector<int> poles;
    double turn, height;
  };

  void PlanThroats();
  void FixThroat(int k, std::vector<FixedPole>& fixed);
  void PlanOverlaps();
  bool Clear(double s) const;
  void FixOverlap(int track, double s0, int block, std::vector<FixedPole>& fixed);
  void FixEnds(int track, std::vector<FixedPole>& fixed);
  void FixPortals(int track, std::vector<FixedPole>& fixed);
  void FixCrossovers(int track, std::vector<FixedPole>& fixed);
  // Whether s lies under a station's portals.
  bool UnderPortals(double s) const;
  void LayTrack(int track);
  std::vector<double> Between(int track, double from, double to);
  void LayPoles(int track, const std::vector<FixedPole>& fixed, std::vector<WireRun>& wires);
  // The poles of a station track's wire from the throat `th` to its first pole there.
  void StartWire(const Throat& th, WireRun& wire);
  void EndWithAnchor(int track, WireRun& wire, bool first);
  int AnchorBeside(int track, double s, double off, int joined, double turn, StructureKind kind);
  void AddPortals();
  double Stagger(int track);
  double Lateral(int track) const {
    return tracks_.Tracks()[static_cast<std::size_t>(track)].lateral;
  }
  Throat& ThroatAt(int track, int end);

  BenchRandom& random_;
  const RealisticOptions& options_;
  const Line& line_;
  const LineTracks& tracks_;
  LaidPoles laid_;
  std::vector<Throat> throats_;
  std::vector<std::vector<double>> overlaps_;  // per through track: where each begins
  std::vector<std::vector<int>> polesOf_;      // per track: its drop pieces in order
  std::vector<int> staggerSign_;
  std::vector<std::pair<int, int>> crossPoles_;  // per crossover: its poles on both tracks
};

}  // namespace trelin::bench
