#pragma once
// How the plan looks, the same in the window and in the SVG: the colour and the legend text
// of each pole state, of the spans and of the tracks, and the scale bar's length.
#include <cstdint>
#include <string>

#include "plan/plan_model.h"

namespace trelin::plan {

// A colour as 0xRRGGBB.
struct StateStyle {
  std::uint32_t rgb;
  const char* legend;  // the system's own text, UTF-8
};

// The style of a look, and of a state (a pole of that state that the run did not place).
const StateStyle& StyleOf(PoleLook look);
const StateStyle& StyleOf(PoleState state);

inline constexpr std::uint32_t kSpanRgb = 0x4a4a4a;
inline constexpr std::uint32_t kTrackRgb = 0xc9c3b6;  // light, beneath the spans
inline constexpr std::uint32_t kHighlightRgb = 0x1565c0;
inline constexpr std::uint32_t kBackgroundRgb = 0xffffff;

// The spans' colour: from far (the overview) that of the wired poles, for they are one line.
std::uint32_t SpanRgb(bool overview);

// "#rrggbb".
std::string HexColour(std::uint32_t rgb);

// The rows of the legend: one per look of a pole, the spans, the tracks when there are any, and
// the traction wires' chains and unpowered wires when there are any.
inline constexpr int LegendRows(bool tracks, bool traction = false) {
  return kLookCount + 1 + (tracks ? 1 : 0) + (traction ? 2 : 0);
}

// A round length for a scale bar at most `maxUnits` long (1, 2 or 5 times a power of ten);
// 0 when `maxUnits` is not a positive finite number.
double ScaleBarLength(double maxUnits);

// The scale bar's label: "500 m", "2 km", ".5 m".
std::string ScaleBarText(double units);

}  // namespace trelin::plan
