/*
 * Sorts a failed change into a refusal, returned with zero statistics, or a write failure, thrown
 * with the path.
 */
#include "engine/run_change.h"

#include "engine/records/program_files.h"

namespace trelin {

RunResult RefusedRun(const platform::Transaction& change) {
  const platform::ChangeStatus& status = change.Status();
  if (!IsRefusal(status)) throw RunFailure("the change cannot be written: " + status.path);
  RunResult result;
  result.refusal = Refusal{ChangeMessage(status, "")};
  return result;
}

}  // namespace trelin
