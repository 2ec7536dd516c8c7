/*
 * Keeps controls at fixed distances from the edges of the client area: Record stores four
 * distances per control, and Relayout turns them back into places for a new size. Relayout moves
 * nothing itself; the caller applies the decision.
 */
#include "gui/help/anchored_layout.h"

#include <algorithm>

namespace trelin::help {
namespace {

struct Extent {
  float begin, end;
};

Extent Ordered(float a, float b) {
  return a <= b ? Extent{a, b} : Extent{b, a};
}

bool Apart(Extent a, Extent b) {
  // Strict on both sides: 0 to 10 and 10 to 20 share an edge and so are not apart.
  return a.begin > b.end || b.begin > a.end;
}

}  // namespace

void AnchoredLayout::Record(const std::vector<ControlPlace>& controls, float clientWidth,
                            float clientHeight) {
  const std::size_t rows = std::min<std::size_t>(controls.size(), kLayoutRows);
  for (std::size_t i = 0; i < rows; ++i) {
    const ControlPlace& c = controls[i];
    // At left 10 and 80 wide in a client width of 100 the right gap is 10; at width 150 Relayout
    // makes the control 130 wide.
    LayoutTable[i] = {c.left, clientWidth - c.left - c.width, c.top,
                      clientHeight - c.top - c.height};
  }
}

AnchoredLayout::Decision AnchoredLayout::Relayout(int count, float clientWidth,
                                                  float clientHeight) const {
  Decision decision;
  if (Restoring) return decision;
  const int rows = std::clamp(count, 0, kLayoutRows);
  std::vector<Extent> across, down;
  for (int i = 0; i < rows; ++i) {
    const auto& row = LayoutTable[i];
    ControlPlace place{row[kLeft], row[kTop], clientWidth - row[kLeft] - row[kRightGap],
                       clientHeight - row[kTop] - row[kBottomGap]};
    // Negated comparisons, so that a NaN size is refused too.
    if (!(place.width > 0) || !(place.height > 0)) {
      decision.outcome = Outcome::Refused;
      return decision;
    }
    decision.places.push_back(place);
    across.push_back(Ordered(row[kLeft], clientWidth - row[kRightGap]));
    down.push_back(Ordered(row[kTop], clientHeight - row[kBottomGap]));
  }
  for (int i = 0; i < rows; ++i)
    for (int j = i + 1; j < rows; ++j)
      if (!Apart(across[i], across[j]) && !Apart(down[i], down[j])) {
        decision.outcome = Outcome::Refused;
        decision.places.clear();
        return decision;
      }
  decision.outcome = Outcome::Accepted;
  return decision;
}

}  // namespace trelin::help
