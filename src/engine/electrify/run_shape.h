#pragma once
// The centre line of a run as one polyline by chainage: where a chainage lies, which way the
// track runs there and how it bends.
#include <vector>

#include "engine/electrify/wired_runs.h"
#include "engine/tracks/track_network.h"

namespace trelin::electrify {

// A point of the centre line and the unit direction of the run there.
struct RunPlace {
  double x = 0, y = 0, tx = 1, ty = 0;
  // The point `lateral` metres to the left of the run.
  double LeftX(double lateral) const { return x - ty * lateral; }
  double LeftY(double lateral) const { return y + tx * lateral; }
};

class RunShape {
 public:
  RunShape(const TrackNetwork& net, const WiredRun& run);

  double Length() const { return length_; }
  // The place at chainage `s`, held within the run.
  RunPlace At(double s) const;
  // The rails' height at chainage `s`.
  double RailHeight(double s) const;
  // The smallest radius of the track from `s0` to `s1` (metres; infinite on straight track).
  double MinRadius(double s0, double s1) const;
  // The bend at `s`, 1/m, positive to the left: the turn of the direction over `reach` metres
  // each way.
  double Curvature(double s, double reach = 20) const;
  const std::vector<PathPoint>& Points() const { return points_; }

 private:
  std::size_t SegmentAt(double s) const;
  std::vector<PathPoint> points_;  // x, y and the run's chainage, increasing
  std::vector<float> heights_;     // per point: the rails' height
  std::vector<float> bend_;        // per point: the curvature there, 1/m, + left (the points lie
                                   // on the track: the turn between two chords over their length)
  double length_ = 0;
};

}  // namespace trelin::electrify
