#pragma once
// The legend and the scale bar of the SVG picture, in its top-left and bottom-left corners.
#include <cstdint>
#include <string>

#include "plan/plan_model.h"

namespace trelin::plan {

struct LegendFacts {
  PlanRect area;                           // the scenery rectangle of the picture
  double unitsPerPixel = 1;                // of the picture
  double heightPixels = 1;                 // of the picture
  std::int64_t poles[kLookCount] = {};     // poles of each look in the picture
  std::int64_t spans = 0;                  // spans in the picture
  bool tracks = false;                     // whether the picture has tracks
  bool overview = false;                   // whether it shows the plan from far
  bool traction = false;                   // whether it has traction wires: their chains, and
  std::int64_t chains = 0, unpowered = 0;  // the wires no source feeds
};

// The SVG elements of the legend (<g id="legend">) and the scale bar (<g id="scale">).
std::string SvgLegend(const LegendFacts& facts);

// The pixels from the picture's top edge below which the legend leaves everything visible,
// and from its bottom edge above which the scale bar does.
double LegendBandPixels(bool tracks, bool traction = false);
double ScaleBandPixels();

}  // namespace trelin::plan
