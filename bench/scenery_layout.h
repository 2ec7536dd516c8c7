#pragma once
// Where the poles of a synthetic scenery stand: lines of double track with curves, gradients
// and stations, and poles on both sides of each line.
#include <cstdint>
#include <vector>

#include "structure_kind.h"

namespace trelin::bench {

// The generator's own random numbers: the same sequence for a seed on every host (SplitMix64;
// the standard library's distributions differ between libraries).
class BenchRandom {
 public:
  explicit BenchRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Bits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return static_cast<double>(Bits() >> 11) * (1.0 / 9007199254740992.0); }
  double Between(double from, double to) { return from + (to - from) * Uniform(); }
  int Below(int n) { return static_cast<int>(Uniform() * n); }
  bool Chance(double p) { return Uniform() < p; }

 private:
  std::uint64_t state_;
};

// The pole models of the layout; the generator gives each its type line and wires. The last
// four are RealisticLayout's (realistic_layout.h).
enum class PoleModel { OpenLine, Anchor, Station, DropPiece, AnchorMast, PortalFrame, Insulator };

// One pole as the layout places it: the scenery's x and y horizontal, z the height of the base.
struct PlacedPole {
  double x = 0, y = 0, z = 0;
  double rotZ = 0, rotX = 0, rotY = 0;  // degrees; rotZ turns the arms across the track
  PoleModel model = PoleModel::OpenLine;
  int side = 0;  // +1 left of the line's direction of travel, -1 right
  StructureKind kind = StructureKind::OpenLine;  // of the realistic layout
};

// A stretch of one line: straight (curvature 0) or an arc, a gradient, and its parallel tracks
// (2 on the open line, more in a station).
struct TrackPiece {
  double length = 0;
  double curvature = 0;  // 1 / radius, positive turning left
  double gradient = 0;   // rise per metre
  int tracks = 2;
};

// A point on a line's centre and the direction of travel there (radians from +x towards +y).
struct TrackPoint {
  double x = 0, y = 0, z = 0, heading = 0;
};

// The distance window that suits the layout: above the widest distance across a line's tracks
// (so the two sides stay apart), above the longest distance to the next pole along the line.
inline constexpr double kLayoutMinPoleDistance = 30;
inline constexpr double kLayoutMaxPoleDistance = 72;

// Where the lines of a layout start, one per cell of a square grid over the area that `poles`
// poles need, and how many poles each line wants.
class LineStarts {
 public:
  explicit LineStarts(std::int64_t poles);
  // The start of the next line and, in `want`, its poles: at most `remaining`.
  TrackPoint Next(BenchRandom& random, std::int64_t remaining, std::int64_t& want);

 private:
  int made_ = 0, gridSide_ = 1;
};

// Lays out lines of track one after another, spread over a wide area, until `poles` poles
// stand. The same seed gives the same lines and poles.
class SceneryLayout {
 public:
  SceneryLayout(std::int64_t poles, std::uint64_t seed);

  // The poles of the next line of track, along the line, the left pole of each place before
  // the right one; false (and `poles` empty) once every pole is placed.
  bool NextLine(std::vector<PlacedPole>& poles);

 private:
  class LineWalk;
  void PlacePair(const LineWalk& walk, std::vector<PlacedPole>& poles);

  BenchRandom random_;
  std::int64_t remaining_;
  LineStarts starts_;
};

}  // namespace trelin::bench
