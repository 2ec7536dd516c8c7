#pragma once
// The tracks beneath the plan: those of the scenery that the last whole-scenery run wired
// (trelin.run), read again as the simulator reads it.
#include <atomic>
#include <string>
#include <vector>

#include "plan/plan_model.h"

namespace trelin::plan {

// Points of a track closer than this to the line through their neighbours are left out: the
// plan draws nothing finer.
inline constexpr double kTrackTolerance = 0.05;  // scenery units

// The tracks of the recorded scenery, each path a polyline; none when there is no record, its
// scenery file is no longer there, or it cannot be read (an include cycle, too little memory),
// or when `cancel` was set before a file of the scenery was read. Reads the record as a
// change that a killed command committed leaves it; never writes. `threads` further threads
// read the scenery's files ahead.
std::vector<PlanTrack> ReadPlanTracks(const std::string& programFolder, int threads,
                                      const std::atomic<bool>* cancel = nullptr);

// `points` without the points that lie within `tolerance` of the line through the points kept
// on either side (the first and the last are always kept).
std::vector<PlanPoint> SimplifiedLine(const std::vector<PlanPoint>& points, double tolerance);

}  // namespace trelin::plan
