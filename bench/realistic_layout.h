#pragma once
// A layout made to measure neighbour rules, closer to real catenary than SceneryLayout: curves
// of 300 to 4000 m radius, stations of 4 to 6 tracks with masts between the tracks half a span
// along from the outer ones, or portals over the tracks; Z rotations set as the program reads
// them (a pole's own x axis, where its arms reach, across the track; its y axis along it), with
// up to 2 degrees of error; and the spans a scenery author would lay between them.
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

struct RealisticOptions {
  // Share of the poles set at a wrong angle, 15 to 90 degrees off their track (0: none).
  double misturned = 0;
};

class RealisticLayout {
 public:
  RealisticLayout(std::int64_t poles, std::uint64_t seed, RealisticOptions options = {});

  // The poles of the next line in the order of their places along it, and its true spans;
  // false (both empty) once every pole is placed. The same seed gives the same lines.
  bool NextLine(std::vector<PlacedPole>& poles, std::vector<LaidSpan>& spans);

 private:
  BenchRandom random_;
  RealisticOptions options_;
  std::int64_t remaining_;
  LineStarts starts_;
};

// The pole type lines ("[Konfiguracja slupow]") of the models this layout places, each line
// ended by `eol`.
std::string RealisticPoleTypeSection(std::string_view eol);

// The model of a pole this layout places; nullptr for the models of SceneryLayout.
const ModelSpec* RealisticSpecOf(PoleModel model);

}  // namespace trelin::bench
