// Scratch memory kept per thread and per place in the code, and given back when the thread
// ends.
#include "base/thread_scratch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace trelin {
namespace {

std::atomic<int> alive{0};

struct Counted {
  Counted() { ++alive; }
  ~Counted() { --alive; }
  int value = 0;
};

Counted& First() {
  return ThreadScratch<Counted>([] {});
}
Counted& Second() {
  return ThreadScratch<Counted>([] {});
}

TEST(ThreadScratch, OnePerPlaceAndThreadDeletedAtTheThreadsEnd) {
  First().value = 1;
  Second().value = 2;
  const int mine = alive;
  EXPECT_EQ(&First(), &First());
  EXPECT_EQ(First().value, 1);
  EXPECT_EQ(Second().value, 2);
  std::thread other([] {
    EXPECT_EQ(First().value, 0);  // another thread's own
    First().value = 3;
    Second();
  });
  other.join();
  EXPECT_EQ(First().value, 1);
  // The other thread's two are gone with it; this thread's live on.
  EXPECT_EQ(alive, mine);
}

}  // namespace
}  // namespace trelin
