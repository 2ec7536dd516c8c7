#pragma once
// The plan as an SVG picture: the one writer behind `trelin-cli plan` and the window's export.
//
// The picture's user units are scenery units with both axes negated, so that a greater x lies
// further left and a greater y higher, as the window shows them: a pole at (x, y) is the
// circle at (-x, -y). Beneath everything the tracks (<g id="tracks">, one <polyline> each),
// then the spans (<g id="spans">, one <line data-a="A" data-b="B"> per distinct pair, PoleIDs
// A < B), the traction wires when given (<g id="traction">, one <line data-chain="N"> each, an
// unpowered one of class "unpowered", dashed; close in only), then the poles (<g id="poles">,
// one <circle id="pPOLEID"> each, grouped by state), the legend and the scale bar. Where the
// picture shows single poles, nothing is thinned out: every pole, span, traction wire and track
// piece that meets the area is written. A picture so far out that a pole's mark would cover its
// neighbours shows the plan from far (svg_overview.h): the spans in the wired poles' colour, and
// only what the picture can tell apart.
#include <cstdint>
#include <string>
#include <vector>

#include "plan/plan_model.h"
#include "plan/plan_overview.h"
#include "plan/pole_index.h"
#include "plan/traction_layer.h"
#include "platform/text_writer.h"

namespace trelin::plan {

struct SvgPicture {
  PlanRect area;                // the scenery rectangle shown; not empty
  double width = 1200;          // pixels; the height follows the area's proportions
  bool legend = true;           // the legend and the scale bar
  std::int64_t highlight = -1;  // the index of a pole to ring, or -1
  // The tracks to draw beneath; the model's own when null.
  const std::vector<PlanTrack>* tracks = nullptr;
  // The index of the model's poles for a picture from far; made for the picture when null.
  const PoleIndex* index = nullptr;
  // The traction wires to draw above the spans, each chain in its own shade; none when null.
  const TractionLayer* traction = nullptr;
};

// The radius of a pole's mark in pixels.
inline constexpr double kSvgMarkRadius = 3;

// Scenery units per pixel of the picture.
double SvgUnitsPerPixel(const SvgPicture& picture);
// Whether the picture is far enough out that it may show the plan from far.
bool SvgMayBeFromFar(const SvgPicture& picture);
// The levels of the overview the picture is drawn at over `index`; none when it shows single
// poles.
OverviewLevels SvgOverviewLevels(const SvgPicture& picture, const PoleIndex& index);

// The area of the whole plan: its bounds with a margin on every side (a square of 200 units
// around a single pole; a square around the origin when nothing is placed).
PlanRect WholePlanArea(const PlanModel& model);

// Widens `picture.area` by a band above it and one below it, as high as the legend and the
// scale bar at the picture's width, so that neither covers anything of the area it was given.
// `tracks`: whether the picture draws tracks (the legend then has a row for them); the legend's
// rows of the traction wires are counted from `picture.traction`.
void MakeRoomForLegend(SvgPicture& picture, bool tracks);

// Writes the picture to `out`, formatting its parts on up to `threads` further threads.
// False when a write failed.
bool WritePlanSvg(const PlanModel& model, const SvgPicture& picture, platform::TextWriter& out,
                  int threads);

// Writes the picture to the file `path`: to a temporary file beside it first, renamed over it
// when complete, so that a failure leaves what was there. False on any failure, too little
// memory included.
bool SavePlanSvg(const PlanModel& model, const SvgPicture& picture, const std::string& path,
                 int threads);

}  // namespace trelin::plan
