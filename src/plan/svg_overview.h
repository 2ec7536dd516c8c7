#pragma once
// The parts of the SVG picture that differ when it shows the plan from far (plan_overview.h):
// there the picture holds what it can tell apart, not an element for every pole and every piece
// of track. The tracks are pieces between points rounded to a quarter of a pixel, each written
// once, in a few <path> elements; the wired line is squares in a few <path> elements; a mark of
// a cell is a <circle data-poles="N"> (N: the cell's poles of its state), and a pole alone in
// its cell keeps its own <circle id="pPOLEID">.
#include <cstdint>
#include <string>
#include <vector>

#include "plan/plan_model.h"
#include "plan/plan_overview.h"
#include "plan/svg_numbers.h"
#include "platform/text_writer.h"

namespace trelin::plan {

class SvgOverview {
 public:
  // For a picture of `area` at `unitsPerPixel`, numbered by `numbers`; all must outlive it.
  SvgOverview(const PlanRect& area, double unitsPerPixel, const SvgNumbers& numbers)
      : area_(area), unit_(unitsPerPixel), numbers_(numbers) {}

  // The pieces of `tracks` that meet the area, inside the tracks' group.
  void WriteTracks(const std::vector<PlanTrack>& tracks, platform::TextWriter& out) const;
  // The wired line of `shapes`, inside the wired poles' group.
  void WriteLine(const OverviewShapes& shapes, platform::TextWriter& out) const;
  // The marks of `state` in `shapes`, those of cells first, inside that state's group.
  void WriteMarks(const OverviewShapes& shapes, PoleState state, platform::TextWriter& out) const;

  // Pieces of a <path> at most: some 100 KB, so that no reader meets a huge attribute.
  static constexpr std::size_t kPiecesPerPath = 4096;

 private:
  PlanRect area_;
  double unit_;
  const SvgNumbers& numbers_;
};

}  // namespace trelin::plan
