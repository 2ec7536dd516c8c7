#pragma once
// The change of a run's files: a refusal comes back as a value, a write that fails is the
// run's failure.
#include "engine/run_request.h"
#include "platform/transaction.h"

namespace trelin {

// The refusal of `change` (the file policy or an unusable journal); throws RunFailure when the
// change failed otherwise (a write).
RunResult RefusedRun(const platform::Transaction& change);

}  // namespace trelin
