#include "engine/ordered_jobs.h"

#include <algorithm>

namespace trelin {

int WorkerThreads() {
  // More than 8 gain little: the calling thread, which writes the results, sets the pace.
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 9u)) - 1;
}

}  // namespace trelin
