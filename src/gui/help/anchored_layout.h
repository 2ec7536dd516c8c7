#pragma once
// The help window's re-layout: every control keeps the distances to the four edges of the
// client area that were recorded at load. No Qt here; the window feeds sizes in its own units.
#include <array>
#include <vector>

namespace trelin::help {

// A control's place in the client area.
struct ControlPlace {
  float left = 0, top = 0, width = 0, height = 0;
};

inline constexpr int kLayoutRows = 101;

class AnchoredLayout {
 public:
  enum Column { kLeft = 0, kRightGap = 1, kTop = 2, kBottomGap = 3 };
  enum class Outcome { Unchanged, Refused, Accepted };
  struct Decision {
    Outcome outcome = Outcome::Unchanged;
    std::vector<ControlPlace> places;  // when accepted: the new place of every control
  };

  // Records the distances of `controls` to the edges of a client area of the given size.
  // Only the first kLayoutRows controls have a row; the table keeps no others.
  void Record(const std::vector<ControlPlace>& controls, float clientWidth, float clientHeight);

  // The places of `count` controls (at most kLayoutRows) for a client area of the new size.
  // Refused when a control would get no width or height (0 or less) or when two controls would
  // overlap, touching edges included; Unchanged while Restoring.
  Decision Relayout(int count, float clientWidth, float clientHeight) const;

  // Per control: left edge, right gap, top edge, bottom gap; all 0 until recorded.
  std::array<std::array<float, 4>, kLayoutRows> LayoutTable{};
  // The window's size at the last accepted layout.
  float SavedWidth = 0, SavedHeight = 0;
  // Set while the window goes back to its saved size, so that its own resize is not laid out.
  bool Restoring = false;
};

}  // namespace trelin::help
