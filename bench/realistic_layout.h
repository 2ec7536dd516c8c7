#pragma once
// A layout made to measure neighbour rules on what real lines hold: double-track lines with
// curves of 300 to 4000 m radius and stations of 4 to 6 tracks, their tracks written in the
// scenery grammar (turnouts, crossovers, sidings, stretches missing from the file), poles at
// the wires' points above the tracks with their stagger, overlaps and anchors where tension
// lengths meet, portals with their legs, and the spans a scenery author would lay between them
// (realistic_wires.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenery_layout.h"

namespace trelin::bench {

struct ModelSpec;

// A true span: two indices into the poles of one line.
using LaidSpan = std::pair<std::int32_t, std::int32_t>;

// The distance window of the realistic layout's configuration: what real lines are checked
// with (their spans mostly 45 to 70 m, up to 110 m in stations, 20 m to an anchor).
inline constexpr double kRealisticMinPoleDistance = 10;
inline constexpr double kRealisticMaxPoleDistance = 115;

struct RealisticOptions {
  // Share of the poles set at a wrong angle, 15 to 90 degrees off their track (0: none).
  double misturned = 0;
};

// The turnout template the tracks include (LineTracks::TurnoutTemplate), by its name in the
// scenery folder.
inline constexpr const char* kTurnoutTemplateFile = "tory/rozjazd_szablon.inc";

class RealisticLayout {
 public:
  RealisticLayout(std::int64_t poles, std::uint64_t seed, RealisticOptions options = {});

  // The poles of the next line in the order of their places along it, its true spans and its
  // track nodes (lines ended by `eol`); false (all empty) once every pole is placed. The same
  // seed gives the same lines.
  bool NextLine(std::vector<PlacedPole>& poles, std::vector<LaidSpan>& spans, std::string& tracks,
                std::string_view eol = "\r\n");

 private:
  BenchRandom random_;
  RealisticOptions options_;
  std::int64_t remaining_;
  LineStarts starts_;
  int lines_ = 0;
};

// The pole type lines ("[Konfiguracja slupow]") of the models this layout places, each line
// ended by `eol`.
std::string RealisticPoleTypeSection(std::string_view eol);

// The model of a pole this layout places; nullptr for the models of SceneryLayout.
const ModelSpec* RealisticSpecOf(PoleModel model);

}  // namespace trelin::bench
