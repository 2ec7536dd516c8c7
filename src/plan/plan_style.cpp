/*
 * Looks up the colours and legend texts of the plan and works out the length and label of its
 * scale bar; a state borrows the style of its look.
 */
#include "plan/plan_style.h"

#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"

namespace trelin::plan {

const StateStyle& StyleOf(PoleLook look) {
  // Indexed by the value of the look: the rows must keep the order of PoleLook.
  static const StateStyle kStyles[kLookCount] = {
      {0x2e9e44, msg::kPlanWired},        {0x0097a7, msg::kPlanPlaced},
      {0xf08c00, msg::kPlanNotBothSides}, {0x8e44ad, msg::kPlanTurned},
      {0xe0201b, msg::kPlanCrossed},
  };
  return kStyles[static_cast<int>(look)];
}

const StateStyle& StyleOf(PoleState state) {
  return StyleOf(LookOf(state));
}

std::uint32_t SpanRgb(bool overview) {
  return overview ? StyleOf(PoleState::Wired).rgb : kSpanRgb;
}

std::string HexColour(std::uint32_t rgb) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(rgb >> shift) & 0xf];
  return text;
}

double ScaleBarLength(double maxUnits) {
  if (!(maxUnits > 0) || !std::isfinite(maxUnits)) return 0;
  const double power = std::pow(10.0, std::floor(std::log10(maxUnits)));
  // The longest step that fits wins: 700 gives a power of 100 and so 500; 0.3 gives 0.2.
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= maxUnits) return step * power;
  return power;
}

std::string ScaleBarText(double units) {
  if (units >= 1000) return NumberText(units / 1000) + " km";
  return NumberText(units) + " m";
}

}  // namespace trelin::plan
