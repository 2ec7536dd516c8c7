#pragma once
// The traction checks of a whole-scenery run, from what the run drew: the same spans as the
// module holds, without reading it back.
#include <string>
#include <vector>

#include "engine/records/pole_roles.h"
#include "engine/run_request.h"
#include "engine/scenery/scenery_nodes.h"
#include "engine/tracks/track_network.h"
#include "engine/traction/traction_checks.h"
#include "engine/wires/span_batch.h"
#include "settings/settings.h"

namespace trelin {

// The contact wires of the traction nodes that the spans of a run write, in their order.
std::vector<TractionSpan> RunTractionSpans(const Settings& settings, const PoleTable& poles,
                                           const SpanList& spans, int threads);

// What the run knows besides its spans: the power sources of the scenery, its roles and tracks
// (a run by the tracks), for the checks.
struct RunTractionFacts {
  const std::vector<PowerSourceNode>* sceneSources = nullptr;
  const std::vector<PoleRoleEntry>* roles = nullptr;
  const TrackNetwork* tracks = nullptr;
};

// The checks' counts of the run; `used` false without "[Siec trakcyjna]".
TractionCounts CheckRunTraction(const Settings& settings, const PoleTable& poles,
                                const SpanList& spans, const RunTractionFacts& facts, int threads);

}  // namespace trelin
