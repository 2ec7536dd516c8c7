#pragma once
// trelin.state in the program folder: what the window keeps from one run of the program to the
// next, the scenery selected last. Not in trelin.ini, which is the user's own file, and nothing
// in the system's registry.
#include <cstdint>
#include <string>

namespace trelin {

std::string WindowStatePath(const std::string& programFolder);  // trelin.state

// The scenery selected last (a name in the scenery folder, as its bytes stand), or "" when none
// is kept or the file is not of its form: no regular file (a symbolic link is not followed, a
// FIFO not waited for), larger than kLargestState, or without its line.
inline constexpr std::int64_t kLargestState = 64 << 10;
std::string ReadLastScenery(const std::string& programFolder);

// Keeps `name` as the scenery selected last, replacing the file atomically through a temporary
// created new under a name no file has (a file of the user's is never overwritten). False when
// it cannot be written, or for a name with a line end or longer than a state file holds (no
// scenery list offers one).
bool WriteLastScenery(const std::string& programFolder, const std::string& name);

}  // namespace trelin
