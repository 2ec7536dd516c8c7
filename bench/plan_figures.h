#pragma once
// The plan's figures for the benchmark: reading the plan, writing its SVG as `trelin-cli plan
// --no-tracks` does, and building the window's indexes, against plain reading of the same two
// files.
#include <string>

namespace trelin::bench {

// Prints `name: value` lines for the wired program folder `programFolder`; the faster of
// `repeat` measurements counts. Returns false when the plan cannot be read.
bool MeasurePlan(const std::string& programFolder, int repeat);

}  // namespace trelin::bench
