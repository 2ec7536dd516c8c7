#pragma once
// Whether a wire module already holds the power source its traction wires name: the module
// writes its source before the first span's comment line.
#include <string>
#include <string_view>

namespace trelin {

// True when the lines of the module at `path` before its first comment line hold a power source
// node named `name` (any letter case). False for a missing module.
bool ModuleHasSource(const std::string& path, std::string_view name);

}  // namespace trelin
