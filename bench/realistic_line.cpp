#include "realistic_line.h"

#include <algorithm>
#include <cmath>

namespace trelin::bench {
namespace {

TrackPoint Move(const LinePiece& p, double step) {
  TrackPoint at = p.start;
  const double k = p.curvature, h = at.heading;
  if (k == 0) {
    at.x += std::cos(h) * step;
    at.y += std::sin(h) * step;
  } else {
    at.x += (std::sin(h + k * step) - std::sin(h)) / k;
    at.y += (std::cos(h) - std::cos(h + k * step)) / k;
    at.heading = h + k * step;
  }
  at.z += p.gradient * step;
  return at;
}

}  // namespace

Line::Line(BenchRandom& random, TrackPoint start, double length) : random_(random) {
  baseHeading_ = start.heading;
  throughHalf_ = random_.Between(2.4, 2.6);
  LinePiece p;
  p.start = start;
  double sinceStation = random_.Between(1000, 4000), nextStation = random_.Between(4000, 9000);
  bool curve = false;
  while (p.from < length) {
    p.curvature = 0;
    p.gradient = Gradient(p.start.z);
    if (sinceStation > nextStation) {
      p.length = random_.Between(900, 1500);
      if (random_.Chance(0.3)) p.curvature = Sign(p.start) / random_.Between(1500, 4000);
      p.gradient = random_.Between(-0.002, 0.002);
      stations_.push_back(MakeStation(p.from, p.length));
      sinceStation = 0;
      nextStation = random_.Between(4000, 9000);
    } else if (curve) {
      const double radius = 300 * std::pow(4000.0 / 300, random_.Uniform());
      p.length = radius * random_.Between(5, 50) * kMathPi / 180;
      p.curvature = Sign(p.start) / radius;
    } else {
      p.length = random_.Between(200, 2500);
    }
    curve = !curve;
    sinceStation += p.length;
    pieces_.push_back(p);
    p.area += (p.start.z + p.gradient * p.length / 2) * p.length;
    p.start = Move(p, p.length);
    p.from += p.length;
  }
  length_ = p.from;
}

Station Line::MakeStation(double from, double length) {
  Station st;
  // The turnouts and their curves take some 150 m at each end.
  st.from = from + 150;
  st.to = from + length - 150;
  st.portals = random_.Chance(0.35);
  const int extra = 2 + random_.Below(3), left = random_.Below(extra + 1);
  for (int side : {1, -1}) {
    double at = throughHalf_;
    for (int k = 0; k < (side > 0 ? left : extra - left); ++k) {
      at += kTrackGap;
      st.extra.push_back(side * at);
    }
  }
  return st;
}

const LinePiece& Line::PieceAt(double s) const {
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), s,
                             [](double v, const LinePiece& p) { return v < p.from; });
  return it == pieces_.begin() ? pieces_.front() : *(it - 1);
}

double Line::Area(double s) const {
  const LinePiece& p = PieceAt(s);
  const double t = s - p.from;
  return p.area + (p.start.z + p.gradient * t / 2) * t;
}

TrackPoint Line::At(double s) const {
  const LinePiece& p = PieceAt(s);
  TrackPoint at = Move(p, s - p.from);
  // Real lines round a change of gradient in a vertical curve, whose radius is some 200 m over
  // the change (8 km from 12 per mille down to 12 up): the heights' mean over 200 m around s.
  // Without it two wires of an overlap over a change of gradient part by tenths of a metre.
  constexpr double kHalf = 100;
  at.z = (Area(s + kHalf) - Area(s - kHalf)) / (2 * kHalf);
  return at;
}

double Line::Curvature(double s) const {
  return PieceAt(s).curvature;
}

TrackPoint Line::Beside(double s, double lateral) const {
  TrackPoint p = At(s);
  p.x -= lateral * std::sin(p.heading);
  p.y += lateral * std::cos(p.heading);
  return p;
}

const Station* Line::StationAt(double s) const {
  for (const Station& st : stations_)
    if (st.from - 150 <= s && s <= st.to + 150) return &st;
  return nullptr;
}

double Line::Gradient(double z) {
  double g = random_.Between(-0.012, 0.012);
  if (z > 600) g = -std::fabs(g);
  if (z < 50) g = std::fabs(g);
  return g;
}

// Turning back towards the line's general direction when it has strayed, so that it does not
// wind in circles.
double Line::Sign(const TrackPoint& at) {
  const double deviation = std::remainder(at.heading - baseHeading_, 2 * kMathPi);
  if (deviation > 0.5) return -1;
  if (deviation < -0.5) return 1;
  return random_.Chance(0.5) ? 1 : -1;
}

}  // namespace trelin::bench
