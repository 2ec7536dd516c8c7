/*
 * Shares a range of items among threads that draw piece numbers from one atomic counter, the
 * calling thread among them.
 */
#include "base/ordered_jobs.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace trelin {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

int WorkerThreads() {
  // More than 8 gain little: the calling thread, which writes the results, sets the pace.
  const unsigned cores = std::thread::hardware_concurrency();
  // An unknown core count reads as 0 and gives no workers; 16 cores give 8.
  return static_cast<int>(std::clamp(cores, 1u, 9u)) - 1;
}

void ParallelFor(int threads, std::size_t count, std::size_t piece,
                 const std::function<void(std::size_t, std::size_t)>& work) {
  piece = std::max<std::size_t>(piece, 1);
  // Rounds up: 10 items in pieces of 4 make 3 pieces.
  const std::size_t pieces = (count + piece - 1) / piece;
  if (threads <= 0 || pieces < 2) {
    if (count > 0) work(0, count);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (std::size_t p; (p = next.fetch_add(1)) < pieces;)
      work(p * piece, std::min(count, (p + 1) * piece));
  };
  std::vector<std::thread> helpers;
  for (int t = 0; t < threads && t + 1 < static_cast<int>(pieces); ++t) helpers.emplace_back(run);
  run();
  // The helpers use this call's locals by reference, so they must end before it returns.
  for (std::thread& t : helpers) t.join();
}

}  // namespace trelin
