#pragma once
// The plan seen from far, the same in the window and in the SVG. Once a pole's mark would cover
// its neighbours, each mark stands for a cell of the pole index: a cell with one pole shows that
// pole as it is shown closer in; in a cell of several, the wired poles become a line in their
// colour and each kind of problem a mark over it whose area is the share of the cell's poles
// that have it (or a worse one). A stretch with one bad pole in a hundred so looks wired, and
// one where every pole is bad is covered by its colour.
#include <cstdint>
#include <vector>

#include "plan/plan_model.h"
#include "plan/pole_index.h"

namespace trelin::plan {

inline constexpr double kLinePixels = 2;          // the wired line's width
inline constexpr double kLeastMarkRadius = 0.75;  // pixels: a single problem pole stays visible

// The levels of the index that a picture at `unitsPerPixel` with marks of `markRadius` pixels
// draws from: `marks` the cells a mark stands for (-1: no overview, every pole is drawn), `line`
// the cells of the wired line (-1: each wired pole is a dot of its own).
struct OverviewLevels {
  int marks = -1, line = -1;
  bool Overview() const { return marks >= 0; }
};
OverviewLevels OverviewAt(const PoleIndex& index, double unitsPerPixel, double markRadius);

// One round mark of the overview.
struct OverviewMark {
  PlanPoint at;
  double radius = 0;        // pixels
  std::uint32_t pole = 0;   // the pole it is centred on
  std::uint32_t poles = 1;  // the poles of its state it stands for
  bool single = false;      // the only pole of its cell: drawn, and named, as closer in
};

// What the overview draws in an area, from the bottom up: the dots of the wired line (their
// centres; squares kLinePixels wide), then the marks of each state in turn, so that the worse
// problems lie on top. A cell's marks of several states are nested, the worst innermost.
struct OverviewShapes {
  std::vector<PlanPoint> line;
  std::vector<OverviewMark> marks[kStateCount];
  void Clear();
};

// Fills `out` with what the overview at `levels` draws in `area` (levels.Overview() must hold),
// with single poles' marks of `markRadius` pixels.
void CollectOverview(const PoleIndex& index, const std::vector<PlanPole>& poles,
                     const OverviewLevels& levels, const PlanRect& area, double markRadius,
                     OverviewShapes& out);

}  // namespace trelin::plan
