#pragma once
// Where a wiring run's progress puts the window's progress bar.
#include <optional>

#include "base/progress.h"

namespace trelin {

struct RunBar {
  // False during the scan, whose length is not known until its last include is read.
  bool known = false;
  int percent = 0;  // 0 to 100 when known
};

// The scan shows a busy bar; the neighbour search fills it up to 40 % and the spans from there
// to 100 %, in the shares of a large run's time. Nothing for progress that tells no share (a
// total of 0: the two-pole run).
std::optional<RunBar> BarOf(const Progress& progress);

}  // namespace trelin
