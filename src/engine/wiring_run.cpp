/*
 * Routes a wiring run by the request's mode to the whole scenery or to two poles, and passes a
 * null request when no scenery is selected.
 */
#include "engine/wiring_run.h"

#include "engine/two_poles.h"
#include "engine/whole_scenery.h"

namespace trelin {

RunResult WireScenery(const std::string& programFolder, const Settings& settings,
                      const std::string* selected, std::uint64_t seed, Feedback& feedback) {
  // `seed` plays no part on this path, and the closing empty status of RunWiring is not sent.
  if (!selected) return WireWholeScenery(programFolder, settings, nullptr, feedback);
  RunRequest request;
  request.mode = WiringMode::WholeScenery;
  request.SelectedScenery = *selected;
  request.Seed = seed;
  return RunWiring(programFolder, settings, request, feedback);
}

RunResult RunWiring(const std::string& programFolder, const Settings& settings,
                    const RunRequest& request, Feedback& feedback) {
  RunResult result = request.mode == WiringMode::WholeScenery
                         ? WireWholeScenery(programFolder, settings, &request, feedback)
                         : WireTwoPoles(programFolder, settings, request, feedback);
  // Sent after a refusal too, but not when the engine throws.
  feedback.Status("");
  return result;
}

}  // namespace trelin
