/*
 * Maps a phase and its done and total counts to a percentage of one bar.
 */
#include "engine/run_progress.h"

#include <algorithm>

namespace trelin {
namespace {

constexpr int kNeighboursEnd = 40;  // percent

std::optional<RunBar> Share(const Progress& progress, int from, int to) {
  // Also keeps the division below from a total of zero.
  if (progress.total <= 0) return std::nullopt;
  const double fraction = std::clamp(
      static_cast<double>(progress.done) / static_cast<double>(progress.total), 0.0, 1.0);
  // The fraction is cut, not rounded: 50 of 200 gives 10 for the neighbours and 40 + 15 = 55 for
  // drawing.
  return RunBar{true, from + static_cast<int>(fraction * (to - from))};
}

}  // namespace

std::optional<RunBar> BarOf(const Progress& progress) {
  switch (progress.phase) {
    case Phase::Reading:
      return RunBar{};
    case Phase::Neighbours:
      return Share(progress, 0, kNeighboursEnd);
    case Phase::Drawing:
      return Share(progress, kNeighboursEnd, 100);
    case Phase::Copying:
      return Share(progress, 0, 100);
  }
  return std::nullopt;
}

}  // namespace trelin
