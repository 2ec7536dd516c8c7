#pragma once
// Small sceneries of tracks for the electrification's tests: straights and circular curves
// joined one after another, switches, and pole entries, written in the scenery grammar; read
// back as the program reads a scenery.
#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/scenery/scenery_reader.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin::test {

inline constexpr double kSketchPi = 3.14159265358979323846;

// A pen that draws a track: from a point along a heading, piece after piece.
struct TrackPen {
  double x = 0, y = 0, heading = 0;  // heading in degrees from +x towards +y
  double h = 0;                      // the rails' height
};

class TrackSketch {
 public:
  // A straight of `length` metres from the pen, named `name`, rising `rise` metres; the pen
  // moves to its end.
  void Straight(TrackPen& pen, double length, const std::string& name = "t", double rise = 0) {
    const double a = Rad(pen.heading);
    const double x1 = pen.x + length * std::cos(a), y1 = pen.y + length * std::sin(a);
    Path(name, "normal", pen.x, pen.y, 0, 0, 0, 0, x1, y1, pen.h, pen.h + rise);
    pen.x = x1, pen.y = y1, pen.h += rise;
  }
  // A circular curve of `radius` metres (positive: turning left) over `length` metres, in
  // pieces of at most 20 degrees.
  void Curve(TrackPen& pen, double radius, double length, const std::string& name = "t") {
    const double total = length / std::fabs(radius) * 180 / kSketchPi;
    const int pieces = std::max(1, static_cast<int>(std::ceil(total / 20)));
    for (int k = 0; k < pieces; ++k) Arc(pen, radius, total / pieces, name);
  }
  // A switch at the pen: its straight path `length` metres on, its diverging path curving to
  // the side `side` (+1 left) with `radius`; the pen stays at the toe, `branch` receives the
  // diverging path's end.
  void Switch(const TrackPen& pen, double length, int side, double radius, TrackPen& branch,
              const std::string& name = "z") {
    const double a = Rad(pen.heading);
    const double x1 = pen.x + length * std::cos(a), y1 = pen.y + length * std::sin(a);
    const double turn = side * length / radius;  // radians
    const double k = 4.0 / 3 * std::tan(std::fabs(turn) / 4) * radius;
    branch.heading = pen.heading + turn * 180 / kSketchPi;
    // The arc's end: the centre lies `radius` to the side.
    const double cx = pen.x - side * radius * std::sin(a), cy = pen.y + side * radius * std::cos(a);
    const double e = a + turn;
    branch.x = cx + side * radius * std::sin(e);
    branch.y = cy - side * radius * std::cos(e);
    const double eh = Rad(branch.heading);
    text_ += "node -1 0 " + name + " track switch 34 1.435 0.2 0.15 20 0 flat unvis\n";
    text_ += Point(pen.x, pen.y) + " 0 0 0 0 0 0 0 " + Point(x1, y1) + " 0 0\n";
    text_ += Point(pen.x, pen.y) + " 0 " + Point(k * std::cos(a), k * std::sin(a)) + " " +
             Point(-k * std::cos(eh), -k * std::sin(eh)) + " " + Point(branch.x, branch.y) + " 0 " +
             NumberText(radius) + "\nendtrack\n";
  }
  // A pole entry of model `model` (parameters x height y rotZ) at (x, y).
  void Pole(double x, double y, double z = 5.6, double rotZ = 0,
            const std::string& model = "maszt.inc") {
    text_ += "include " + model + " " + NumberText(x) + " " + NumberText(z) + " " + NumberText(y) +
             " " + NumberText(rotZ) + " end\n";
  }
  std::string& Text() { return text_; }

  // A configuration of the sketches: pole types whose wire point is their entry (rows about the
  // position, as a configuration that knows only the models' names), the window 10 to 115 m.
  static Settings Configuration(const std::string& simulatorFolder) {
    Settings s;
    s.SimulatorFolder = simulatorFolder;
    s.MinPoleDistance = 10;
    s.MaxPoleDistance = 115;
    s.TrackRule.WireLimit = 1;
    for (const char* model : {"maszt.inc", "kotwa.inc", "bramka.inc", "zwis.inc"})
      for (std::string line : {std::string(model) + " 1 2 3 4", std::string("-0.3 0 0"),
                               std::string("0.3 0 0.6"), std::string("Obrot=X")}) {
        NormaliseLine(line);
        s.Poles.HandleLine(line);
      }
    s.Poles.FinishRead();
    s.Electrify.present = true;
    s.Electrify.lineLeft = s.Electrify.lineRight = "maszt.inc";
    s.Electrify.anchor = "kotwa.inc";
    s.Electrify.portal = "bramka.inc";
    s.Electrify.drop = "zwis.inc";
    return s;
  }

  // The scenery as the reader reads it, with its tracks' names.
  SceneryWorld Read(const TempFolder& folder, const Settings& settings) const {
    WriteFile(folder / "scenery/main.scn", text_);
    RecordingFeedback feedback;
    SceneryWorld world;
    SceneryReader reader(settings, feedback);
    reader.KeepTrackNames(true);
    reader.Read("main.scn", world);
    return world;
  }

 private:
  static double Rad(double degrees) { return degrees * kSketchPi / 180; }
  static std::string Point(double x, double y, double h = 0) {
    return NumberText(x) + " " + NumberText(h) + " " + NumberText(y);
  }
  void Path(const std::string& name, const char* kind, double x0, double y0, double c0x, double c0y,
            double c1x, double c1y, double x1, double y1, double h0 = 0, double h1 = 0) {
    text_ += "node -1 0 " + name + " track " + kind + " 34 1.435 0.2 0.15 20 0 flat unvis\n" +
             Point(x0, y0, h0) + " 0 " + Point(c0x, c0y) + " " + Point(c1x, c1y) + " " +
             Point(x1, y1, h1) + " 0 0\nendtrack\n";
  }
  void Arc(TrackPen& pen, double radius, double degrees, const std::string& name) {
    const int side = radius > 0 ? 1 : -1;
    const double r = std::fabs(radius), a = Rad(pen.heading), turn = side * Rad(degrees);
    const double cx = pen.x - side * r * std::sin(a), cy = pen.y + side * r * std::cos(a);
    const double e = a + turn;
    const double x1 = cx + side * r * std::sin(e), y1 = cy - side * r * std::cos(e);
    const double k = 4.0 / 3 * std::tan(Rad(degrees) / 4) * r;
    Path(name, "normal", pen.x, pen.y, k * std::cos(a), k * std::sin(a), -k * std::cos(e),
         -k * std::sin(e), x1, y1);
    pen.x = x1, pen.y = y1, pen.heading += side * degrees;
  }

  std::string text_;
};

}  // namespace trelin::test
