#pragma once
// The neighbour search: every pole chooses its two nearest poles in the distance window, and
// every pair that chose each other is drawn once.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/pole_table.h"
#include "settings/feedback.h"

namespace trelin {

// A uniform grid over the poles' plan positions with cells at least as large as the maximum
// distance, so that every pole within the window of another lies in its 3 by 3 cells. Poles
// whose cell cannot be computed (far out, not finite) are compared with everything.
class NeighbourIndex {
 public:
  NeighbourIndex(const PoleTable& poles, double maxDistance);
  // Calls `visit(j, d)` for every pole j != i with minDistance <= d <= maxDistance, d the
  // distance of PoleDistance(pole i, pole j); in no particular order.
  template <typename Visit>
  void ForEachCandidate(std::int64_t i, double minDistance, double maxDistance,
                        Visit&& visit) const;

  // The poles in groups, for a search that takes a group at a time: every cell of the grid is a
  // group, the poles outside the grid are the last. Groups have no pole in common.
  std::size_t Groups() const { return cells_.size() + (far_.empty() ? 0 : 1); }
  // The poles of group g, [first, last).
  void Members(std::size_t g, const std::uint32_t*& first, const std::uint32_t*& last) const;
  // Every pole that may lie within the maximum distance of a pole of group g: the 3 by 3 cells
  // around its cell and the poles outside the grid; all poles for the poles outside the grid.
  void Candidates(std::size_t g, std::vector<std::uint32_t>& candidates) const;

 private:
  struct Cell {
    std::int64_t gx, gy;
    std::uint32_t begin, end;  // in order_
  };
  bool CellOf(const Pole& p, std::int64_t& gx, std::int64_t& gy) const;
  const Cell* Find(std::int64_t gx, std::int64_t gy) const;

  const PoleTable& poles_;
  double cell_ = 1;
  std::vector<std::uint32_t> order_;  // pole numbers sorted by cell
  std::vector<Cell> cells_;           // the cells with poles, in the order of order_
  std::vector<std::uint32_t> table_;  // cells_ rows by open addressing, size a power of two
  std::vector<std::uint32_t> far_;    // poles outside the grid
  std::vector<unsigned char> isFar_;
  std::size_t mask_ = 0;
};

// Fills `first` and `second` of every pole (the grid search; the same choices as the
// all-pairs search). Shows "Wyznaczanie sąsiadów dla słupa: i/n" for every pole, in order, from
// the calling thread; with `threads` above 0 that many threads search meanwhile.
void FindNeighbours(PoleTable& poles, double minDistance, double maxDistance, Feedback& feedback,
                    int threads = 0);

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

template <typename Visit>
void NeighbourIndex::ForEachCandidate(std::int64_t i, double minDistance, double maxDistance,
                                      Visit&& visit) const {
  const Pole& pi = poles_[static_cast<std::size_t>(i)];
  auto consider = [&](std::uint32_t j) {
    if (j == i) return;
    double d = PoleDistance(pi, poles_[j]);
    if (minDistance <= d && d <= maxDistance) visit(static_cast<std::int64_t>(j), d);
  };
  std::int64_t gx, gy;
  if (isFar_[static_cast<std::size_t>(i)] || !CellOf(pi, gx, gy)) {
    for (std::size_t j = 1; j < poles_.size(); ++j) consider(static_cast<std::uint32_t>(j));
    return;
  }
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy)
      if (const Cell* c = Find(gx + dx, gy + dy))
        for (std::uint32_t k = c->begin; k < c->end; ++k) consider(order_[k]);
  for (std::uint32_t j : far_) consider(j);
}

}  // namespace trelin
