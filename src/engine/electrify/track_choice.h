#pragma once
// Which tracks an electrification wires: the rail tracks whose node names match the patterns.
#include <string>
#include <string_view>
#include <vector>

#include "engine/tracks/track_network.h"

namespace trelin::electrify {

// The patterns of `text`: words between ";" and blanks, each with "*" and "?".
std::vector<std::string> TrackPatterns(std::string_view text);

// Per path of `net`: whether it is a rail track (no turntable, no bridge over a missing
// stretch) whose track's name (`names`, by track number) matches one of `patterns`; with no
// patterns every rail track.
std::vector<char> ChosenPaths(const TrackNetwork& net, const std::vector<std::string>& names,
                              const std::vector<std::string>& patterns);

}  // namespace trelin::electrify
