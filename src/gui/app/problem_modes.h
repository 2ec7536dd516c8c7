#pragma once
// Which map buttons the pole data file calls for (no Qt: the window only switches the buttons).
#include <array>
#include <string>

#include "platform/recovery.h"

namespace trelin::app {

// For the map's modes 1, 2 and 3 (index 0, 1, 2): whether some record of the pole data file at
// `view` (its committed content, platform/recovery.h) has that mode's problem, the roles of
// `roles` (dane.rol's view) counted when that file matches it. Reads the whole records from the
// first on and stops as soon as all three are found; a final partial record is not read. All
// false when the file cannot be read.
std::array<bool, 3> ProblemModes(const platform::FileView& view, const platform::FileView& roles);

}  // namespace trelin::app
