#pragma once
// How the electrification's masts stand against the true masts of a realistic scenery written
// without them (SceneryParams::noPoles): the share of the true masts with a placed one within
// 10 m along the same track, the placed count against the true count, the spans that break the
// curve rule, and the time of the electrification against the time of wiring its result, both
// measured in one run.
#include <cstdint>

#include "bench/scenery_generator.h"

namespace trelin::bench {

// Prints `name: value` lines for `made`. Returns the exit status: 0, or 1 when the
// electrification or the installation is refused.
int MeasurePlacement(const GeneratedScenery& made, std::uint64_t seed);

}  // namespace trelin::bench
