#pragma once
// Small sceneries of catenary structures, laid out along a track: a place is s metres along it
// and d beside it (+ to its left), and the whole layout may be turned, read from its other end
// or mirrored across the track. Every pole type hangs its wires at its entry (two rows about
// the position, turned about X), as a configuration that knows only the models' names does, and
// the window is 10 to 115 m.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "engine/pairing/track_rule.h"
#include "engine/scenery/scenery_reader.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin::test {

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The spans of the track-guided rule on `scenery`, the main file of a scenery folder of its own,
// with the settings `s` (their simulator folder set to it); the rule's result in `out`.
inline Spans WireByTracks(const std::string& scenery, Settings s, TrackRuleResult* out = nullptr) {
  TempFolder tmp;
  WriteFile(tmp / "scenery/main.scn", scenery);
  s.SimulatorFolder = tmp.Folder();
  RecordingFeedback feedback;
  SceneryWorld world;
  SceneryReader(s, feedback).Read("main.scn", world);
  TrackRuleResult result = FindSpansAlongTracks(world, s, feedback);
  Spans spans(result.spans.begin(), result.spans.end());
  if (out) *out = std::move(result);
  return spans;
}

// How a layout is placed: its track's direction (degrees from +x towards +y), and whether s
// runs the other way or d lies on the other side.
struct Frame {
  const char* name = "as given";
  double angle = 0;
  int reverse = 1;
  int mirror = 1;
};

// The frames every structure is checked in.
inline const Frame kFrames[] = {{"as given", 0, 1, 1},
                                {"mirrored", 0, 1, -1},
                                {"from the other end", 0, -1, 1},
                                {"turned by 37 degrees", 37, 1, 1},
                                {"turned by 37 degrees, mirrored, from the other end", 37, -1, -1}};

inline constexpr double kWireHeight = 5.6;

class StructureLayout {
 public:
  explicit StructureLayout(const Frame& frame) : frame_(frame) {}

  // A straight track at `d` from s0 to s1.
  void Track(double s0, double s1, double d = 0) { Path({s0, d}, {s1, d}, {0, 0}, {0, 0}); }
  // A switch of the track at d = 0 whose toe is at `toe`, its straight path 34 m long towards
  // `way` (+1: greater s), its diverging path ending 1.9 m to the side `side` (+1: greater d),
  // then a curve of 30 m to a parallel track 4.7 m off, which runs to `end`.
  void Turnout(double toe, int way, int side, double end) {
    const double a = std::atan(2 * 1.9 / 34), third = 34.0 / 3;
    const Place heel{toe + way * 34, 1.9 * side};
    Node("switch", {{toe, 0}, {toe + way * 34, 0}, {way * third, 0}, {-way * third, 0}},
         {{toe, 0},
          heel,
          {way * third, 0},
          {-way * third * std::cos(a), -side * third * std::sin(a)}});
    const Place track{heel.s + way * 30, 4.7 * side};
    Path(heel, track, {way * 10 * std::cos(a), side * 10 * std::sin(a)}, {-way * 10.0, 0});
    if (std::fabs(end - track.s) > 0.5) Track(track.s, end, track.d);
  }
  // A pole at (s, d) and height z, its axis turned by `turn` degrees from the track's
  // direction towards +d; returns its number.
  int Pole(double s, double d, double z = kWireHeight, double turn = 0,
           const std::string& model = "wieszak.inc") {
    const Place at = World({s, d});
    const double t = DegToRadExact(turn);
    const Place axis = Direction({std::cos(t), std::sin(t)});
    const double rotZ = std::fmod(90 - std::atan2(axis.d, axis.s) * 180 / kMathPi + 720, 360);
    text_ += "include " + model + " " + NumberText(at.s) + " " + NumberText(z) + " " +
             NumberText(at.d) + " " + NumberText(rotZ) + " end\n";
    return ++poles_;
  }

  // Every pole type hanging its wires at its entry, the window 10 to 115 m.
  static Settings Configuration() {
    Settings s;
    s.MinPoleDistance = 10;
    s.MaxPoleDistance = 115;
    s.TrackRule.WireLimit = 1;
    for (const char* model : {"wieszak.inc", "kotwa.inc", "bramka.inc", "izolator.inc"})
      for (std::string line : {std::string(model) + " 1 2 3 4", std::string("-0.3 0 0"),
                               std::string("0.3 0 0.6"), std::string("Obrot=X")}) {
        NormaliseLine(line);
        s.Poles.HandleLine(line);
      }
    s.Poles.FinishRead();
    return s;
  }

  Spans Wire(TrackRuleResult* out = nullptr) const {
    return WireByTracks(text_, Configuration(), out);
  }

 private:
  struct Place {
    double s, d;
  };
  static double DegToRadExact(double degrees) { return degrees * kMathPi / 180; }
  // A vector of the layout in the plan: x in .s, y in .d.
  Place Direction(Place v) const {
    const double a = DegToRadExact(frame_.angle);
    const double s = frame_.reverse * v.s, d = frame_.mirror * v.d;
    return {std::cos(a) * s - std::sin(a) * d, std::sin(a) * s + std::cos(a) * d};
  }
  Place World(Place p) const {
    const Place v = Direction(p);
    return {1000 + v.s, 2000 + v.d};
  }
  // A path from a to b with the Bezier controls ca (from a) and cb (from b), layout vectors.
  struct Bezier {
    Place a, b, ca, cb;
  };
  void Path(Place a, Place b, Place ca, Place cb) { Node("normal", {a, b, ca, cb}); }
  void Node(const char* kind, Bezier first, Bezier second = {}) {
    text_ += std::string("node -1 0 t track ") + kind + " 34 1.435 0.2 0.15 20 0 flat unvis\n";
    for (const Bezier* p : {&first, &second}) {
      if (p == &second && std::string(kind) != "switch") break;
      const Place a = World(p->a), b = World(p->b), ca = Direction(p->ca), cb = Direction(p->cb);
      text_ += Point(a) + " 0 " + Point(ca) + " " + Point(cb) + " " + Point(b) + " 0 0\n";
    }
    text_ += "endtrack\n";
  }
  static std::string Point(Place p) { return NumberText(p.s) + " 0 " + NumberText(p.d); }

  Frame frame_;
  std::string text_;
  int poles_ = 0;
};

// The spans of `pairs`, each with the smaller pole first, in order.
inline Spans SpansOf(std::initializer_list<std::pair<int, int>> pairs) {
  Spans spans;
  for (const auto& [a, b] : pairs) spans.emplace_back(std::min(a, b), std::max(a, b));
  std::sort(spans.begin(), spans.end());
  return spans;
}

}  // namespace trelin::test
