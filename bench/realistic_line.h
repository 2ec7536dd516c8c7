#pragma once
// The centre of one line of the realistic layout: straights and curves of 300 to 4000 m
// radius, gradients, and stations of 4 to 6 tracks.
#include <vector>

#include "base/numbers.h"
#include "scenery_layout.h"

namespace trelin::bench {

inline constexpr double kTrackGap = 4.7;  // between station tracks

struct LinePiece {
  double from = 0, length = 0, curvature = 0, gradient = 0;
  TrackPoint start;
  double area = 0;  // the integral of the pieces' heights over the line up to this one's start
};

// A station: where its extra tracks run at their full distance from the centre (their
// turnouts lie before and after), the extra tracks' places across the line (left positive),
// and what holds its wires.
struct Station {
  double from = 0, to = 0;
  std::vector<double> extra;  // ordered outwards on each side: +a, +b, ..., -a, -b, ...
  bool portals = false;       // portals over all tracks, else a drop piece over each
};

class Line {
 public:
  Line(BenchRandom& random, TrackPoint start, double length);

  double Length() const { return length_; }
  // The two through tracks lie this far each side of the centre (2.4 to 2.6 m).
  double ThroughHalf() const { return throughHalf_; }
  // The centre at `s` metres along the line and the direction of travel there. Its height
  // follows the gradients with the change from one to the next rounded in a vertical curve.
  TrackPoint At(double s) const;
  double Curvature(double s) const;
  // The point `lateral` metres left of the centre at `s`, and its height.
  TrackPoint Beside(double s, double lateral) const;
  const std::vector<Station>& Stations() const { return stations_; }
  const Station* StationAt(double s) const;

 private:
  const LinePiece& PieceAt(double s) const;
  // The integral of the pieces' heights from the line's start to `s`.
  double Area(double s) const;
  double Gradient(double z);
  double Sign(const TrackPoint& at);
  Station MakeStation(double from, double length);

  BenchRandom& random_;
  std::vector<LinePiece> pieces_;
  std::vector<Station> stations_;
  double baseHeading_ = 0, length_ = 0, throughHalf_ = 2.25;
};

}  // namespace trelin::bench
