#pragma once
// How well the neighbour rules find the spans of a realistic generated scenery: the share of
// its true spans that each rule draws, the spans it draws that are not true, and the time of
// a whole wiring with each rule, measured in one run.
#include <cstdint>
#include <vector>

#include "bench/scenery_generator.h"

namespace trelin::bench {

// The track-guided rule's limit in the benchmark: the recommended value.
inline constexpr double kTrackWireLimit = 1.0;

struct QualityOptions {
  std::vector<double> tolerances = {5};  // of the along-track rule; the first one is timed
  int repeat = 2;                        // wirings per rule, alternating; the fastest counts
  std::uint64_t seed = 1;                // of the sags
};

// Prints `name: value` lines for `made` (generated with `realistic`, so that it has its true
// spans). Returns the exit status: 0, or 1 when the configuration or the spans cannot be read.
int MeasureQuality(const GeneratedScenery& made, const QualityOptions& options);

}  // namespace trelin::bench
