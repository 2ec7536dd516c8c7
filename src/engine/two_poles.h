#pragma once
// The two-pole run: one span between two poles of dane.bin appended to trelin.scm, and the two
// records updated in place, in one change.
#include <string>

#include "base/feedback.h"
#include "engine/run_request.h"
#include "settings/settings.h"

namespace trelin {

// Returns and throws as RunWiring (wiring_run.h); a record number outside dane.bin, the same
// pole twice or a pole type the configuration lacks is a RunFailure. Two poles whose distance
// (that of the neighbour search) lies outside the configuration's window are refused, with the
// distance and the window in the message.
RunResult WireTwoPoles(const std::string& folder, const Settings& settings,
                       const RunRequest& request, Feedback& feedback);

}  // namespace trelin
