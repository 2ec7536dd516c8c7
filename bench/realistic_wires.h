#pragma once
// The poles and the true spans of one line of the realistic layout, as the real route has
// them: entries at the wire's point above each track (stagger up to 0.87 m, Z rotations along
// the track within a few tenths of a degree, more in tight curves), some lines with masts whose
// position is their foot; tension lengths of 30 to 60 spans meeting in overlaps (two entries
// per mast over two masts, each wire ending at an anchor 1.7 to 4.1 m off the track beyond
// its last pole); anchors at wire ends; portals with their legs; masts between two station
// tracks that serve both; station tracks wired through their turnouts or anchored before
// them. Crossovers and sidings carry no wire.
#include <cstdint>
#include <utility>
#include <vector>

#include "realistic_line.h"
#include "realistic_tracks.h"

namespace trelin::bench {

struct RealisticOptions;

class LineWires {
 public:
  LineWires(BenchRandom& random, const RealisticOptions& options, const Line& line,
            const LineTracks& tracks);

  // Places masts along the line until `want` poles stand, then gives the first `want` poles in
  // the order of their places along the line and the true spans between them (indices).
  void Place(std::int64_t want, std::vector<PlacedPole>& poles,
             std::vector<std::pair<std::int32_t, std::int32_t>>& spans);

 private:
  struct Laid {
    double s;
    PlacedPole pole;
  };
  // The poles over one track, in order, with what its wires do.
  struct Run {
    std::vector<std::int32_t> poles;  // laid_ indices
    std::vector<double> places;       // their chainage
  };

  void PlaceMast(double s, double spacing, std::vector<Run>& runs);
  int AddPole(double s, double lateral, PoleModel model, int outward, int track);
  // Whether a track runs within 1.5 m of `lateral` at `s`.
  bool TrackNear(double s, double lateral) const;
  int AddAnchor(double s, int track, int side);
  void AddLegs(double s);
  void Wire(int track, Run& run, const std::vector<double>& spacing);
  void Overlap(int track, Run& run, std::size_t j, const std::vector<double>& spacing);
  void EndAt(int track, const Run& run, bool first, double spacing);
  void JoinStationTrack(int track, const Run& run, const std::vector<Run>& runs,
                        const std::vector<double>& spacing);
  int Nearest(const Run& run, double s, int way) const;
  bool InWindow(int a, int b) const;
  double Stagger();
  double RotationError(double s);
  void Span(int a, int b);

  BenchRandom& random_;
  const RealisticOptions& options_;
  const Line& line_;
  const LineTracks& tracks_;
  bool mastFoot_ = false;  // this line's masts have their position at the foot
  std::vector<Laid> laid_;
  std::vector<int> staggerSign_;
  std::vector<std::pair<std::int32_t, std::int32_t>> spans_;
};

}  // namespace trelin::bench
