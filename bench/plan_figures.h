#pragma once
// The plan's figures for the benchmark: reading the plan, writing its SVG as `trelin-cli plan
// --no-tracks` does, and building the window's indexes, against plain reading of the same two
// files; and the whole `trelin-cli plan` with the tracks against the wiring run of the same
// scenery, in turn.
#include <functional>
#include <string>

namespace trelin::bench {

// Prints `name: value` lines for the wired program folder `programFolder`; the faster of
// `repeat` measurements counts. `wire` wires the folder's scenery again as it was. Returns
// false when the plan cannot be read.
bool MeasurePlan(const std::string& programFolder, int repeat, const std::function<void()>& wire);

}  // namespace trelin::bench
