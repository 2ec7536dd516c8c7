#pragma once
// trelin.state in the program folder: what the window keeps from one run of the program to the
// next, the scenery selected last. Not in trelin.ini, which is the user's own file, and nothing
// in the system's registry.
#include <string>

namespace trelin {

std::string WindowStatePath(const std::string& programFolder);  // trelin.state

// The scenery selected last (a name in the scenery folder, as its bytes stand), or "" when none
// is kept or the file is not of its form.
std::string ReadLastScenery(const std::string& programFolder);

// Keeps `name` as the scenery selected last, replacing the file atomically. False when it
// cannot be written, or for a name with a line end (no scenery list offers one).
bool WriteLastScenery(const std::string& programFolder, const std::string& name);

}  // namespace trelin
