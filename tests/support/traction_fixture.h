#pragma once
// Program folders for the tests of the traction wires: a trelin.ini of a few pole types whose
// parameters are x, height, y and rotation Z, sceneries of pole entries and straight rails,
// a run, and every file it writes read back as the simulator reads it.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"
#include "support/test_support.h"

namespace trelin::test {

// A pole entry of `model`: x, height, y, rotation Z.
struct PoleEntry {
  std::string model;
  double x = 0, z = 0, y = 0, rot = 0;
};

inline std::string EntryLine(const PoleEntry& p) {
  return "include " + p.model + " " + NumberText(p.x) + " " + NumberText(p.z) + " " +
         NumberText(p.y) + " " + NumberText(p.rot) + " end\r\n";
}

// A straight rail from (x0, h0, y0) to (x1, h1, y1).
inline std::string StraightRail(double x0, double h0, double y0, double x1, double h1, double y1) {
  auto n = [](double v) { return NumberText(v); };
  return "node -1 0 tor track normal 10 1.435 0.2 0.15 20 0 1 flat unvis " + n(x0) + " " + n(h0) +
         " " + n(y0) + " 0  0 0 0  0 0 0  " + n(x1) + " " + n(h1) + " " + n(y1) +
         " 0 0 endtrack\r\n";
}

// The pole types the fixtures use, each with positions 1 2 3 4 (x, height, y, rotation Z):
//  marked    contact wire J 1.7 m from the foot, messenger N, a feeder P
//  unmarked  the same rows without marks (the lowest row is the contact wire)
//  twin      two contact rows 0.16 m apart at one height, a messenger row above them
//  feeders   straight rows only: no contact wire
inline std::string TractionPoleTypes() {
  return CrLf({"[Konfiguracja slupow]", "poles/marked.inc 1 2 3 4", "-1.7 0 5.6 J", "-2.2 0 6.9 N",
               "0.3 0 7.8 P", "poles/unmarked.inc 1 2 3 4", "-1.7 0 5.6", "-1.8 0 6.9",
               "0.3 0 7.8 P", "poles/twin.inc 1 2 3 4", "-1.78 0 5.6", "-1.62 0 5.6", "-1.7 0 7.0",
               "poles/feeders.inc 1 2 3 4", "0.3 0 7.8 P", "0.5 0 7.8 P"});
}

// The run values of the fixtures: the nearest poles 30 to 70 m apart, straight wires (one
// segment each, no random sag), the turn interval 170 to 190.
inline std::string TractionRunValues() {
  return CrLf({"[Maksymalna odleglosc miedzy slupami]",
               "70",
               "[Minimalna odleglosc miedzy slupami]",
               "30",
               "[Wartosc ugiecia]",
               "0.6",
               "[Maksymalny procent zmiany ugiecia]",
               "0",
               "[Ilosc krokow na jeden narysowny drut]",
               "1",
               "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]",
               "170 190",
               "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]",
               "0 0.2",
               "[Maksymalna ilosc linii w deklaracli LINE]",
               "40",
               "[Wartosc node]",
               "500",
               "[Wartosc R]",
               "0",
               "[Wartosc G]",
               "0",
               "[Wartosc B]",
               "0",
               "[Grubosc linii]",
               "2"});
}

class TractionFolder {
 public:
  // `traction`: the lines of "[Siec trakcyjna]" (none: no section); `byTracks`: the
  // track-guided rule.
  explicit TractionFolder(const std::vector<std::string>* traction = nullptr,
                          bool byTracks = false) {
    std::string ini = TractionRunValues() + TractionPoleTypes();
    ini += CrLf({"[Sciezka dostepu]", (tmp.Path() / "sim").string()});
    if (byTracks) ini += CrLf({"[Dobor sasiadow wedlug torow]", "1.0"});
    if (traction) {
      std::vector<std::string> lines = {"[Siec trakcyjna]"};
      lines.insert(lines.end(), traction->begin(), traction->end());
      ini += CrLf(lines);
    }
    WriteFile(tmp / "trelin.ini", ini);
    WriteFile(tmp / "sim/scenery/.keep", "");
    Reread();
  }
  void Reread() { ReadSettings(tmp.Folder(), settings, feedback); }
  // The value line after the section title `title` made `value`, and the file read again.
  void Set(const std::string& title, const std::string& value) {
    std::string ini = ReadFile(tmp / "trelin.ini");
    const std::size_t line = ini.find("\r\n", ini.find(title)) + 2;
    ini.replace(line, ini.find("\r\n", line) - line, value);
    WriteFile(tmp / "trelin.ini", ini);
    Reread();
  }

  // Writes the scenery `name` of `poles` and `rest` (tracks, other nodes) and wires it.
  RunStats Wire(const std::vector<PoleEntry>& poles, const std::string& rest = "",
                const std::string& name = "linia.scn") {
    std::string text;
    for (const PoleEntry& p : poles) text += EntryLine(p);
    WriteFile(tmp / ("sim/scenery/" + name), text + rest);
    return WireScenery(tmp.Folder(), settings, &name, 1, feedback).stats;
  }

  std::string Module() const { return ReadFile(tmp / "trelin.scm"); }

  // The module as the simulator reads it: included at the top level of a scenery of its own.
  SceneryWorld ReadBack() const {
    WriteFile(tmp / "sim/scenery/readback/trelin.scm", Module());
    WriteFile(tmp / "sim/scenery/readback.scn", "include readback/trelin.scm end\r\n");
    SceneryWorld world;
    NullFeedback quiet;
    SceneryReader(settings, quiet).Read("readback.scn", world);
    return world;
  }

  TempFolder tmp;
  Settings settings;
  RecordingFeedback feedback;
};

// Poles of `model` every `step` metres along x from 0, at y = 3 and height `z`, turned 90:
// their contact wire 1.7 m towards y = 1.3.
inline std::vector<PoleEntry> PoleLine(const std::string& model, int count, double step = 50,
                                       double z = 0) {
  std::vector<PoleEntry> poles;
  for (int i = 0; i < count; ++i) poles.push_back({model, step * i, z, 3, 90});
  return poles;
}

}  // namespace trelin::test
