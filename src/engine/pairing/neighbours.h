#pragma once
// The neighbour search: every pole chooses its two nearest poles in the distance window, and
// every pair that chose each other is drawn once.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/feedback.h"
#include "engine/records/pole_table.h"

namespace trelin {

// Fills `first` and `second` of every pole (a search of the k-d tree of PoleTree, about n log n
// whatever the density; the same choices as the all-pairs search). Shows "Wyznaczanie sąsiadów dla
// słupa: i/n" for every pole, in order, from the calling thread; with `threads` above 0 that many
// threads search meanwhile.
void FindNeighbours(PoleTable& poles, double minDistance, double maxDistance, Feedback& feedback,
                    int threads = 0);

// Shows "Wyznaczanie sąsiadów dla słupa: i/n" for i = 1 to n, in order: the progress texts of
// every neighbour rule, which do not wait for its choices.
void ShowNeighbourProgress(std::int64_t n, Feedback& feedback);

// The original all-pairs search, n·(n−1) distances: the oracle of the tests and the benchmark.
void FindNeighboursAllPairs(PoleTable& poles, double minDistance, double maxDistance);
// The same for the poles `from` to `to` only, each against all poles: the oracle on a sample
// where the whole search would take too long.
void FindNeighboursAllPairs(PoleTable& poles, double minDistance, double maxDistance,
                            std::int64_t from, std::int64_t to);

// Walks the choices and calls `draw(i, j)` once for every mutually chosen pair, i < j, in
// increasing order of i, for one i the partner of `first` before that of `second`.
void PairNeighbours(PoleTable& poles, const std::function<void(std::int64_t, std::int64_t)>& draw);

// The two best choices of one pole: the smallest distances, ties to the smaller pole number.
struct Choices {
  std::int64_t first = 0, second = 0;
  double firstD = 0, secondD = 0;
  int count = 0;
  void Offer(std::int64_t j, double d);          // the original's rule, for j in increasing order
  void OfferAnyOrder(std::int64_t j, double d);  // the same result for any order of j
};

}  // namespace trelin
