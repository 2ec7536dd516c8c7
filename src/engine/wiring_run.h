#pragma once
// RunWiring ("drutowanie"): one wiring run, over a whole scenery or two given poles.
#include <cstdint>
#include <string>

#include "base/feedback.h"
#include "engine/run_request.h"
#include "settings/settings.h"

namespace trelin {

// Runs the engine in `programFolder` (ending with a separator). A whole scenery writes dane.bin
// and trelin.scm anew (with the track-guided rule, "[Dobor sasiadow wedlug torow]" above 0, the
// poles are those of the scenery as the simulator reads it, and dane.rol beside dane.bin keeps
// their roles; any other rule removes dane.rol); two poles append one span to trelin.scm and
// update two records in place. The files change together, in one platform::Transaction kept
// for undo, and only when the run has succeeded: a refusal, a failure, a stop, a kill or a full
// disk leaves the previous files. Progress goes to `feedback`; the caller throttles it.
// Returns the refusal of the change as a value. Throws RunFailure (a failure of the run or of a
// write: nothing changed); throws RunCancelled at a stop point (after each scenery file, after
// the scan, after the neighbour search, between batches of spans) once `feedback` is asked to
// stop. The caller holds the command lock.
RunResult RunWiring(const std::string& programFolder, const Settings& settings,
                    const RunRequest& request, Feedback& feedback);

// The scenery wiring command: a whole-scenery run of `selected` when one is given; with none,
// trelin.scm and dane.bin are made empty and dane.rol removed (in one change too). Returns and
// throws as RunWiring.
RunResult WireScenery(const std::string& programFolder, const Settings& settings,
                      const std::string* selected, std::uint64_t seed, Feedback& feedback);

}  // namespace trelin
