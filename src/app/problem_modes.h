#pragma once
// Which map buttons the pole data file calls for (no Qt: the window only switches the buttons).
#include <array>
#include <string>

namespace trelin::app {

// For the map's modes 1, 2 and 3 (index 0, 1, 2): whether some record of the pole data file at
// `path` has that mode's problem (the roles of dane.rol beside it counted). Reads the whole records
// from the first on and stops as soon as all three are found; a final partial record is not read.
// All false when the file cannot be read.
std::array<bool, 3> ProblemModes(const std::string& path);

}  // namespace trelin::app
