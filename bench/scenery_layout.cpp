#include "scenery_layout.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace trelin::bench {
namespace {

constexpr double kTrackSpacing = 4.5;     // between the two tracks of the open line
constexpr double kStationSpacing = 4.75;  // between station tracks
constexpr double kClearance = 3.2;        // from the outer track's centre to the pole
constexpr double kStationRamp = 120;      // length over which a station widens
constexpr double kLineSpacing = 25000;    // between the starting points of the lines
constexpr double kStationEvery = 9000;

double Degrees(double radians) {
  return radians * 180 / kMathPi;
}

// Degrees reduced to 0..360.
double Turn(double degrees) {
  double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

}  // namespace

// Walks along one line's centre, making its pieces as it goes.
class SceneryLayout::LineWalk {
 public:
  LineWalk(BenchRandom& random, TrackPoint start) : random_(random), at_(start) {
    baseHeading_ = start.heading;
    piece_ = Straight();
  }

  const TrackPoint& At() const { return at_; }
  const TrackPiece& Piece() const { return piece_; }

  // How far a station has widened here: 0 on the open line, 1 between the ramps.
  double StationShare() const {
    if (piece_.tracks <= 2) return 0;
    double edge = std::min(into_, piece_.length - into_);
    return std::clamp(edge / kStationRamp, 0.0, 1.0);
  }

  // From the centre of the line to the centre of its outer track.
  double HalfWidth() const {
    const double open = kTrackSpacing / 2;
    const double station = (piece_.tracks - 1) * kStationSpacing / 2;
    return open + StationShare() * (station - open);
  }

  void Advance(double distance) {
    while (distance > 0) {
      double step = std::min(distance, piece_.length - into_);
      Move(step);
      into_ += step;
      distance -= step;
      if (into_ >= piece_.length) {
        piece_ = Next();
        into_ = 0;
      }
    }
  }

 private:
  void Move(double step) {
    const double k = piece_.curvature, h = at_.heading;
    if (k == 0) {
      at_.x += std::cos(h) * step;
      at_.y += std::sin(h) * step;
    } else {
      const double h2 = h + k * step;
      at_.x += (std::sin(h2) - std::sin(h)) / k;
      at_.y += (std::cos(h) - std::cos(h2)) / k;
      at_.heading = h2;
    }
    at_.z += piece_.gradient * step;
  }

  double Gradient() {
    double g = random_.Between(-0.012, 0.012);
    if (at_.z > 600) g = -std::fabs(g);
    if (at_.z < 50) g = std::fabs(g);
    return g;
  }

  TrackPiece Straight() {
    TrackPiece p;
    p.length = random_.Between(300, 3000);
    p.gradient = Gradient();
    return p;
  }

  TrackPiece Curve() {
    TrackPiece p;
    const double radius = random_.Between(400, 3000);
    const double angle = random_.Between(5, 40) * kMathPi / 180;
    // Steer back towards the line's general direction so that it does not wind in circles.
    double deviation = std::remainder(at_.heading - baseHeading_, 2 * kMathPi);
    double sign = random_.Chance(0.5) ? 1 : -1;
    if (deviation > 0.5) sign = -1;
    if (deviation < -0.5) sign = 1;
    p.length = radius * angle;
    p.curvature = sign / radius;
    p.gradient = Gradient();
    return p;
  }

  TrackPiece Station() {
    TrackPiece p;
    p.length = random_.Between(600, 1200);
    p.gradient = random_.Between(-0.002, 0.002);
    p.tracks = 3 + random_.Below(3);
    return p;
  }

  TrackPiece Next() {
    sinceStation_ += piece_.length;
    if (piece_.tracks > 2) sinceStation_ = 0;
    if (sinceStation_ > kStationEvery && piece_.curvature != 0) return Station();
    return piece_.curvature == 0 && piece_.tracks == 2 ? Curve() : Straight();
  }

  BenchRandom& random_;
  TrackPoint at_;
  TrackPiece piece_;
  double into_ = 0, baseHeading_ = 0, sinceStation_ = 0;
};

LineStarts::LineStarts(std::int64_t poles) {
  const double lines = static_cast<double>(poles) / 1800 + 1;
  gridSide_ = std::max(1, static_cast<int>(std::ceil(std::sqrt(lines))));
}

TrackPoint LineStarts::Next(BenchRandom& random, std::int64_t remaining, std::int64_t& want) {
  const int cell = made_++;
  TrackPoint start;
  start.x = (cell % gridSide_) * kLineSpacing + random.Between(0, 5000);
  start.y = (cell / gridSide_) * kLineSpacing + random.Between(0, 5000);
  start.z = random.Between(80, 400);
  start.heading = random.Between(-kMathPi, kMathPi);
  want = std::min<std::int64_t>(remaining, 2 * (300 + random.Below(1200)));
  return start;
}

SceneryLayout::SceneryLayout(std::int64_t poles, std::uint64_t seed)
    : random_(seed), remaining_(poles), starts_(poles) {}

bool SceneryLayout::NextLine(std::vector<PlacedPole>& poles) {
  poles.clear();
  if (remaining_ <= 0) return false;
  std::int64_t want = 0;
  LineWalk walk(random_, starts_.Next(random_, remaining_, want));
  double spacing = 60;
  while (static_cast<std::int64_t>(poles.size()) < want) {
    PlacePair(walk, poles);
    if (static_cast<std::int64_t>(poles.size()) > want) poles.pop_back();
    // Shorter spans in tight curves, as on a real line. The spacing changes a little from span
    // to span: less than the detour to the pole across the track, which the nearest-pole rule
    // would otherwise prefer.
    const double tightness = std::min(1.0, std::fabs(walk.Piece().curvature) * 400);
    const double wanted = 65 - 20 * tightness + random_.Between(-2, 2);
    spacing = std::clamp(spacing + std::clamp(wanted - spacing, -0.4, 0.4), 45.0, 65.0);
    walk.Advance(spacing);
  }
  remaining_ -= static_cast<std::int64_t>(poles.size());
  return true;
}

void SceneryLayout::PlacePair(const LineWalk& walk, std::vector<PlacedPole>& poles) {
  const TrackPoint& at = walk.At();
  const double tx = std::cos(at.heading), ty = std::sin(at.heading);
  PoleModel model = random_.Chance(0.15) ? PoleModel::Anchor : PoleModel::OpenLine;
  if (walk.StationShare() >= 0.5) model = PoleModel::Station;
  for (int side : {1, -1}) {
    PlacedPole p;
    const double along = random_.Between(-0.15, 0.15);
    const double across = side * (walk.HalfWidth() + kClearance + random_.Between(-0.1, 0.1));
    p.x = at.x + along * tx - across * ty;
    p.y = at.y + along * ty + across * tx;
    p.z = at.z - random_.Between(0, 0.3);
    // The pole's own x axis along the track, its arms (its -y axis) reaching over the track.
    const double heading = Degrees(at.heading) + (side > 0 ? 0 : 180);
    p.rotZ = Turn(180 - heading + random_.Between(-0.3, 0.3));
    if (model == PoleModel::OpenLine && random_.Chance(0.05)) p.rotY = random_.Between(-1.5, 1.5);
    p.model = model;
    p.side = side;
    poles.push_back(p);
  }
}

}  // namespace trelin::bench
