#pragma once
// The sceneries the window's list offers.
#include <string>
#include <vector>

#include "settings/settings.h"

namespace trelin {

// The scenery folder of the settings on this host (SimulatorFolder + "scenery").
std::string SceneryFolder(const Settings& settings);
// The names of its *.scn files (any letter case) as the window's list shows them, in the order
// of the Polish alphabet (PolishLess).
std::vector<std::string> SceneryNames(const Settings& settings);

}  // namespace trelin
