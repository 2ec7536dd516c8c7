#pragma once
// The whole-scenery run: the poles of a scenery, their spans by the configured rule, and
// trelin.scm, dane.bin, dane.rol and trelin.run written anew in one change.
#include <string>

#include "base/feedback.h"
#include "engine/run_request.h"
#include "settings/settings.h"

namespace trelin {

// Wires `request` (a whole scenery), or with none makes trelin.scm and dane.bin empty and
// removes dane.rol and trelin.run. Returns and throws as RunWiring (wiring_run.h).
RunResult WireWholeScenery(const std::string& folder, const Settings& settings,
                           const RunRequest* request, Feedback& feedback);

}  // namespace trelin
