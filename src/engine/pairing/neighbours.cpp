/*
 * Gives every pole its two nearest others by distance in space and later turns choices that point
 * at each other into drawn pairs. The searches write pole numbers into `first` and `second`, with
 * 0 for no choice; PairNeighbours then reads those fields and clears the ones it matches, so a
 * search must run before it. The indexed search splits the poles into jobs that share one
 * read-only tree, while the all-pairs search tries every pole against every other. Both keep their
 * best two in a Choices and settle equal distances by the smaller number.
 */
#include "engine/pairing/neighbours.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/pairing/pole_tree.h"

namespace trelin {

// Height counts too: a pole 3 m and 4 m away in plan and 12 m higher is 13 m away.
double PoleDistance(const Pole& from, const Pole& to) {
  double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Strict comparisons keep the earlier pole on a tie, which is why j must increase. Distances 5, 3,
// 3 for poles 1, 2, 3: pole 1 is first, pole 2 swaps ahead of it, then pole 3 fails against 3 but
// beats 5, leaving 2 and 3.
void Choices::Offer(std::int64_t j, double d) {
  if (count == 0) {
    first = j, firstD = d, count = 1;
  } else if (count == 1) {
    second = j, secondD = d, count = 2;
    if (secondD < firstD) std::swap(first, second), std::swap(firstD, secondD);
  } else if (d < firstD) {
    second = first, secondD = firstD;
    first = j, firstD = d;
  } else if (d < secondD) {
    second = j, secondD = d;
  }
}

void Choices::OfferAnyOrder(std::int64_t j, double d) {
  // In increasing order of j the original rule keeps the two smallest (d, j) pairs.
  auto better = [](double d1, std::int64_t j1, double d2, std::int64_t j2) {
    // The number decides equal distances, so arrival order has no effect: poles 3, 2, 1 at 3, 3, 5
    // also end as 2 and 3.
    return d1 < d2 || (d1 == d2 && j1 < j2);
  };
  if (count == 0) {
    first = j, firstD = d, count = 1;
  } else if (better(d, j, firstD, first)) {
    second = first, secondD = firstD;
    first = j, firstD = d, count = 2;
  } else if (count == 1 || better(d, j, secondD, second)) {
    second = j, secondD = d, count = 2;
  }
}

namespace {

constexpr std::int64_t kPolesPerJob = 1024;

struct NoResult {
  void Clear() {}
};

// The choices of the poles `from` to `to` (excluded) of `which`: neighbouring poles one after
// another, so that their searches find the same boxes at hand.
void ChooseRange(PoleTable& poles, const PoleTree& tree, const std::vector<std::uint32_t>& which,
                 double minDistance, double maxDistance, std::size_t from, std::size_t to) {
  PoleTree::Search search(tree);
  // Only an endless window holds the poles of no place (their distances are endless or NaN).
  const bool endless = !std::isfinite(maxDistance);
  // Both limits belong to the window; a NaN distance fails the comparisons and is never offered.
  auto inWindow = [&](double d) { return minDistance <= d && d <= maxDistance; };
  for (std::size_t k = from; k < to; ++k) {
    const std::int64_t i = which[k];
    Pole& pi = poles[static_cast<std::size_t>(i)];
    Choices choice;
    if (IsPlaced(pi)) {
      search.NearestTwo(i, minDistance, maxDistance, choice);
      if (endless)
        for (std::uint32_t j : tree.Unplaced()) {
          // These come after the tree's finds, so their numbers may be smaller than those already
          // held and Offer's tie rule would not do.
          const double d = PoleDistance(pi, poles[j]);
          if (inWindow(d)) choice.OfferAnyOrder(j, d);
        }
    } else if (endless) {
      for (std::size_t j = 1; j < poles.size(); ++j) {
        if (static_cast<std::int64_t>(j) == i) continue;
        const double d = PoleDistance(pi, poles[j]);
        if (inWindow(d)) choice.OfferAnyOrder(static_cast<std::int64_t>(j), d);
      }
    }
    pi.first = choice.count >= 1 ? choice.first : 0;
    pi.second = choice.count >= 2 ? choice.second : 0;
  }
}

// The two choices of every pole, on `threads` threads (none: on the calling one).
void ChooseAll(PoleTable& poles, double minDistance, double maxDistance, int threads) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  // An empty window (maximum below the minimum, or below 0) chooses nothing.
  if (!(minDistance <= maxDistance) || maxDistance < 0 || n < 2) {
    // Zeros are written so that choices of an earlier search do not survive. The negated test
    // above also catches a NaN limit.
    for (std::size_t i = 1; i < poles.size(); ++i) poles[i].first = poles[i].second = 0;
    return;
  }
  // Each pole's choices are its own: threads write apart and read only the positions.
  const PoleTree tree(poles);
  std::vector<std::uint32_t> which = tree.Order();
  which.insert(which.end(), tree.Unplaced().begin(), tree.Unplaced().end());
  // Rounds up: 2500 poles make 3 jobs, the last from 2048 and cut at the end of the list.
  const std::int64_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
  auto job = [&](std::int64_t c) {
    const auto first = static_cast<std::size_t>(c * kPolesPerJob);
    ChooseRange(poles, tree, which, minDistance, maxDistance, first,
                std::min(which.size(), first + static_cast<std::size_t>(kPolesPerJob)));
  };
  if (threads <= 0 || jobs < 2) {
    for (std::int64_t c = 0; c < jobs; ++c) job(c);
    return;
  }
  OrderedJobs<NoResult> work(threads, static_cast<std::size_t>(jobs));
  // `c` is copied because the loop changes it while jobs wait; the rest is held by reference, so
  // the waits below must finish before this function returns.
  for (std::int64_t c = 0; c < jobs; ++c) work.Add([&, c](int, NoResult&) { job(c); });
  for (std::int64_t c = 0; c < jobs; ++c) {
    work.Wait(static_cast<std::size_t>(c));
    work.Release(static_cast<std::size_t>(c));
  }
}

}  // namespace

void ShowNeighbourProgress(std::int64_t n, Feedback& feedback) {
  for (std::int64_t i = 1; i <= n; ++i) feedback.ShowProgress({Phase::Neighbours, i, n, {}});
}

void FindNeighbours(PoleTable& poles, double minDistance, double maxDistance, Feedback& feedback,
                    int threads) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  if (threads <= 0) {
    ShowNeighbourProgress(n, feedback);
    ChooseAll(poles, minDistance, maxDistance, 0);
    return;
  }
  // The index is made and the poles searched on other threads while this one shows the
  // progress texts, which do not wait for the choices.
  std::exception_ptr failure;
  std::thread choose([&] {
    try {
      ChooseAll(poles, minDistance, maxDistance, threads);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is carried over and
      // rethrown on the calling thread. `failure` may be read only after the join.
      failure = std::current_exception();
    }
  });
  ShowNeighbourProgress(n, feedback);
  choose.join();
  if (failure) std::rethrow_exception(failure);
}

void FindNeighboursAllPairs(PoleTable& poles, double minDistance, double maxDistance) {
  FindNeighboursAllPairs(poles, minDistance, maxDistance, 1,
                         static_cast<std::int64_t>(poles.size()) - 1);
}

void FindNeighboursAllPairs(PoleTable& poles, double minDistance, double maxDistance,
                            std::int64_t from, std::int64_t to) {
  const std::size_t n = poles.size();
  // `to` is inclusive and both ends are clamped: with 9 poles (size 10), a range of 0 to 20
  // searches 1 to 9.
  const std::size_t end = static_cast<std::size_t>(std::min<std::int64_t>(to + 1, n));
  for (std::size_t i = static_cast<std::size_t>(std::max<std::int64_t>(from, 1)); i < end; ++i) {
    Choices choice;
    for (std::size_t j = 1; j < n; ++j) {
      if (j == i) continue;
      double d = PoleDistance(poles[i], poles[j]);
      if (minDistance <= d && d <= maxDistance) choice.Offer(static_cast<std::int64_t>(j), d);
    }
    poles[i].first = choice.count >= 1 ? choice.first : 0;
    poles[i].second = choice.count >= 2 ? choice.second : 0;
  }
}

void PairNeighbours(PoleTable& poles, const std::function<void(std::int64_t, std::int64_t)>& draw) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  for (std::int64_t i = 1; i <= n; ++i) {
    for (int c = 0; c < 2; ++c) {
      // A reference, so that a match can clear this pole's own field; `j` keeps the number for the
      // draw.
      std::int64_t& mine = c == 0 ? poles[static_cast<std::size_t>(i)].first
                                  : poles[static_cast<std::size_t>(i)].second;
      std::int64_t j = mine;
      if (j <= 0 || j > n) continue;
      Pole& other = poles[static_cast<std::size_t>(j)];
      // Clearing both fields makes the pair come up once. If 1 has 2 as first and 2 has 1 as
      // second, step 1 draws (1, 2) and step 2 finds 0 there. One-sided choices stay in the table
      // undrawn, and a second call would not draw the matched pairs again.
      if (other.first == i) {
        other.first = 0;
        mine = 0;
        draw(i, j);
      } else if (other.second == i) {
        other.second = 0;
        mine = 0;
        draw(i, j);
      }
    }
  }
}

}  // namespace trelin
