#pragma once
// A deterministic generator of large synthetic sceneries, for the benchmark and the tests:
// lines of double track with curves, gradients and stations (scenery_layout.h), poles on both
// sides, many other lines, hundreds of included files in subfolders, and a trelin.ini that
// wires it.
#include <cstdint>
#include <string>

namespace trelin::bench {

struct SceneryParams {
  std::int64_t poles = 100000;
  int files = 200;       // files included by the main file, directly or not (at least 3)
  int linesPerPole = 8;  // other lines written after each pole entry
  std::uint64_t seed = 1;
  // The poles of RealisticLayout (realistic_layout.h) instead, with its configuration (the
  // window 10 to 115 m, every pole type hanging its wires at its entry), and the true spans and
  // the poles' structures beside trelin.ini in kTrueSpansFile and kStructureKindsFile.
  bool realistic = false;
  double misturned = 0;  // with `realistic`: the share of poles set at a wrong angle
  // With `realistic`: no pole entry is written; the poles go to kTrueMastsFile (true_masts.h)
  // instead, and trelin.ini electrifies every track with the layout's models.
  bool noPoles = false;
  // Above 0: every pole moved to a place of its own in a square of this side (metres), its
  // rotations kept: the densest input the neighbour search meets.
  double packedSide = 0;
};

struct GeneratedScenery {
  std::string programFolder;     // holds trelin.ini; ends with a separator
  std::string sceneryName;       // the main file, relative to the scenery folder
  std::int64_t poleEntries = 0;  // pole entries written; the scan recognises every one
  std::int64_t files = 0;        // scenery files written, the main file included
  std::int64_t bytes = 0;        // their total size
  std::int64_t trueSpans = 0;    // with `realistic`: the spans laid out
  std::int64_t trueMasts = 0;    // with `noPoles`: the poles set aside
};

// The true spans of a realistic scenery, one "a b" line each (a < b, pole numbers from 1 in
// the order of the pole entries, which is the scan's order), after a comment line.
inline constexpr const char* kTrueSpansFile = "true_spans.txt";

// The structure kinds of the poles of a realistic scenery that belong to one, one "n kind" line
// each (kStructureKindNames), in increasing order of n, after a comment line.
inline constexpr const char* kStructureKindsFile = "pole_kinds.txt";

// Raised whenever the same parameters give other files, so that kept sceneries are remade.
inline constexpr int kGeneratorVersion = 7;

// Writes into `folder` (created when missing): trelin.ini, and sim/scenery/ with the main file
// and the files it includes. The folder's path must hold no blank, TAB or semicolon, which the
// configuration reader would change. The same parameters always give the same bytes. Throws
// std::runtime_error on bad parameters and when a file cannot be written.
GeneratedScenery GenerateScenery(const SceneryParams& params, const std::string& folder);

}  // namespace trelin::bench
