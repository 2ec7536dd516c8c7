/*
 * Fills in the two nearest neighbours of each pole within a distance window, then turns mutual
 * choices into drawn pairs. The grid search sorts poles into square cells by plan position and
 * takes one cell at a time, comparing its poles with those of the surrounding cells; the all-pairs
 * search applies the same window without a grid. Both leave pole numbers in the table itself,
 * counted from 1, with 0 for no choice. Pairing clears the choices it matches, so it has to follow
 * a search, and needs a new one before it can be repeated.
 */
#include "engine/neighbours.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <thread>

#include "engine/ordered_jobs.h"
#include "settings/messages.h"
#include "settings/numbers.h"

namespace trelin {

// Height counts here although the grid knows only x and y: the plan distance is at most this one,
// so a pole in range is also near in plan.
double PoleDistance(const Pole& from, const Pole& to) {
  double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Strict comparisons leave a tie with the pole offered earlier, which is the smaller number only
// if j rises from call to call. Poles 1, 2 and 3, all at distance 5, leave 1 and 2.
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
    // Equal distances fall back on the pole number: pole 7 at 5.0 followed by pole 3 at 5.0 ends
    // with 3 first and 7 second.
    return d1 < d2 || (d1 == d2 && j1 < j2);
  };
  if (count == 0) {
    first = j, firstD = d, count = 1;
  } else if (better(d, j, firstD, first)) {
    second = first, secondD = firstD;
    first = j, firstD = d, count = 2;
  } else if (count == 1 || better(d, j, secondD, second)) {
    // With one choice held, secondD is not set yet, so the count is tested before any comparison
    // with it.
    second = j, secondD = d, count = 2;
  }
}

namespace {

constexpr double kGridLimit = 1073741824.0;  // 2^30 cells: beyond, rounding could misplace a pole

// Negative coordinates wrap as unsigned numbers. The final shift folds high bits into the low
// ones, the only ones left once the caller applies mask_.
std::size_t Hash(std::int64_t gx, std::int64_t gy) {
  std::uint64_t h =
      static_cast<std::uint64_t>(gx) * 0x9E3779B97F4A7C15ull ^
      (static_cast<std::uint64_t>(gy) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

constexpr std::size_t kGroupsPerJob = 256;
constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;

// The jobs write their choices straight into the poles, so there is no result to carry back.
struct NoResult {
  void Clear() {}
};

struct Keyed {
  std::uint64_t key;
  std::uint32_t pole;
};

// Sorts by key, 16 bits at a time, as far as `largest` has bits.
void RadixSort(std::vector<Keyed>& items, std::uint64_t largest) {
  std::vector<Keyed> other(items.size());
  // One entry more than there are 16-bit digits: each digit is counted one place up, so after the
  // running sum count[d] is where digit d starts.
  std::vector<std::size_t> count(65537);
  // Passes go from the lowest digit up and keep the order of equal digits, without which a later
  // pass would undo an earlier one. A largest key of 70000 takes two passes; 0 takes none, as all
  // keys are then equal.
  for (unsigned shift = 0; shift < 64 && (largest >> shift) != 0; shift += 16) {
    std::fill(count.begin(), count.end(), 0);
    for (const Keyed& k : items) ++count[((k.key >> shift) & 0xFFFF) + 1];
    for (std::size_t d = 1; d < count.size(); ++d) count[d] += count[d - 1];
    for (const Keyed& k : items) other[count[(k.key >> shift) & 0xFFFF]++] = k;
    items.swap(other);
  }
}

// The choices of the poles of groups `from` to `to` (excluded).
void ChooseGroups(PoleTable& poles, const NeighbourIndex& grid, double minDistance,
                  double maxDistance, std::size_t from, std::size_t to) {
  std::vector<std::uint32_t> candidates;
  for (std::size_t g = from; g < to; ++g) {
    grid.Candidates(g, candidates);
    const std::uint32_t *member, *last;
    for (grid.Members(g, member, last); member != last; ++member) {
      Pole& pi = poles[*member];
      Choices choice;
      for (std::uint32_t j : candidates) {
        // A pole is among its own candidates, at distance 0, and would choose itself if the
        // minimum allowed it.
        if (j == *member) continue;
        const double d = PoleDistance(pi, poles[j]);
        // Both ends of the window count, and a NaN distance fails the test. Candidates come cell
        // by cell, not by pole number, hence the offer that accepts any order.
        if (minDistance <= d && d <= maxDistance) choice.OfferAnyOrder(j, d);
      }
      pi.first = choice.count >= 1 ? choice.first : 0;
      pi.second = choice.count >= 2 ? choice.second : 0;
    }
  }
}

// The two choices of every pole, on `threads` threads (none: on the calling one).
void ChooseAll(PoleTable& poles, double minDistance, double maxDistance, int threads) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  // An empty window (maximum below the minimum, or below 0) chooses nothing.
  if (!(minDistance <= maxDistance) || maxDistance < 0 || n < 2) {
    // Choices left by an earlier search are cleared here too. The negated comparison above also
    // brings a NaN bound this way.
    for (std::size_t i = 1; i < poles.size(); ++i) poles[i].first = poles[i].second = 0;
    return;
  }
  // Cell by cell: the candidates of a cell serve all its poles. Each pole's choices are its
  // own: threads write apart and read only the positions.
  const NeighbourIndex index(poles, maxDistance);
  const std::size_t groups = index.Groups();
  // Rounded up: 600 groups make 3 jobs, the last taking groups 512 to 599.
  const std::size_t jobs = (groups + kGroupsPerJob - 1) / kGroupsPerJob;
  auto job = [&](std::size_t c) {
    ChooseGroups(poles, index, minDistance, maxDistance, c * kGroupsPerJob,
                 std::min(groups, (c + 1) * kGroupsPerJob));
  };
  if (threads <= 0 || jobs < 2) {
    for (std::size_t c = 0; c < jobs; ++c) job(c);
    return;
  }
  OrderedJobs<NoResult> work(threads, jobs);
  // c is copied because the loop changes it before the job may run; the rest is captured by
  // reference and is declared before the queue, so it outlives it.
  for (std::size_t c = 0; c < jobs; ++c) work.Add([&, c](int, NoResult&) { job(c); });
  for (std::size_t c = 0; c < jobs; ++c) {
    work.Wait(c);
    work.Release(c);
  }
}

void ShowProgress(std::string& text, std::int64_t i, std::int64_t n, Feedback& feedback) {
  text.assign(msg::kNeighbours);
  AppendWholeText(text, i);
  text += '/';
  AppendWholeText(text, n);
  feedback.Status(text);
}

}  // namespace

// Keeps a reference to the table, so the poles must outlive the index and hold their positions
// while it is in use. Choices may change meanwhile, since cells depend on x and y alone.
NeighbourIndex::NeighbourIndex(const PoleTable& poles, double maxDistance) : poles_(poles) {
  // A little larger than the maximum, so that rounding never puts a pole in range two cells away.
  cell_ = (maxDistance > 0) ? maxDistance * 1.0001 : 1.0;
  isFar_.assign(poles.size(), 0);
  // Cells are ordered column by column: one whole number per cell, sorted by radix.
  std::vector<std::int32_t> gxs(poles.size()), gys(poles.size());
  // A maximum below the minimum means that no pole has been placed yet. If none ever is, rows
  // becomes 0, but there is then no key to divide by it.
  std::int64_t minX = 0, maxX = -1, minY = 0, maxY = -1;
  for (std::size_t j = 1; j < poles.size(); ++j) {
    std::int64_t gx, gy;
    if (!CellOf(poles[j], gx, gy)) {
      isFar_[j] = 1;
      far_.push_back(static_cast<std::uint32_t>(j));
      continue;
    }
    gxs[j] = static_cast<std::int32_t>(gx);
    gys[j] = static_cast<std::int32_t>(gy);
    if (maxX < minX) minX = maxX = gx, minY = maxY = gy;
    minX = std::min(minX, gx), maxX = std::max(maxX, gx);
    minY = std::min(minY, gy), maxY = std::max(maxY, gy);
  }
  const std::uint64_t rows = static_cast<std::uint64_t>(maxY - minY + 1);
  std::vector<Keyed> keyed;
  keyed.reserve(poles.size() - far_.size());
  std::uint64_t largest = 0;
  for (std::size_t j = 1; j < poles.size(); ++j) {
    if (isFar_[j]) continue;
    // Column times rows plus row, both from the lowest used cell, so negative cells work too. With
    // minX -1, minY 2 and maxY 5 there are 4 rows, and cell (1, 3) gets 2 * 4 + 1 = 9; dividing by
    // 4 gives back 2 and 1. Each factor stays below 2^31, so the key fits.
    const std::uint64_t key = static_cast<std::uint64_t>(gxs[j] - minX) * rows +
                              static_cast<std::uint64_t>(gys[j] - minY);
    keyed.push_back({key, static_cast<std::uint32_t>(j)});
    largest = std::max(largest, key);
  }
  RadixSort(keyed, largest);
  order_.resize(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    order_[k] = keyed[k].pole;
    // Equal keys are adjacent after sorting, so a changed key opens a new cell, whose end then
    // advances with each of its poles.
    if (k == 0 || keyed[k].key != keyed[k - 1].key) {
      const std::int64_t gx = minX + static_cast<std::int64_t>(keyed[k].key / rows);
      const std::int64_t gy = minY + static_cast<std::int64_t>(keyed[k].key % rows);
      cells_.push_back(Cell{gx, gy, static_cast<std::uint32_t>(k), 0});
    }
    cells_.back().end = static_cast<std::uint32_t>(k + 1);
  }
  // At least twice as many slots as cells, so that free slots remain to stop the probing in Find.
  // 20 cells get 64 slots.
  std::size_t size = 16;
  while (size < cells_.size() * 2) size <<= 1;
  mask_ = size - 1;
  table_.assign(size, kNoCell);
  for (std::size_t c = 0; c < cells_.size(); ++c) {
    std::size_t slot = Hash(cells_[c].gx, cells_[c].gy) & mask_;
    while (table_[slot] != kNoCell) slot = (slot + 1) & mask_;
    table_[slot] = static_cast<std::uint32_t>(c);
  }
}

void NeighbourIndex::Members(std::size_t g, const std::uint32_t*& first,
                             const std::uint32_t*& last) const {
  if (g < cells_.size()) {
    first = order_.data() + cells_[g].begin;
    last = order_.data() + cells_[g].end;
  } else {
    // The group after the last cell holds the poles outside the grid. The pointers lead into the
    // index's own arrays and are valid only as long as it is.
    first = far_.data();
    last = far_.data() + far_.size();
  }
}

void NeighbourIndex::Candidates(std::size_t g, std::vector<std::uint32_t>& candidates) const {
  candidates.clear();
  if (g >= cells_.size()) {
    for (std::size_t j = 1; j < poles_.size(); ++j)
      candidates.push_back(static_cast<std::uint32_t>(j));
    return;
  }
  const Cell& cell = cells_[g];
  for (std::int64_t dx = -1; dx <= 1; ++dx)
    for (std::int64_t dy = -1; dy <= 1; ++dy)
      if (const Cell* c = Find(cell.gx + dx, cell.gy + dy))
        candidates.insert(candidates.end(), order_.begin() + c->begin, order_.begin() + c->end);
  // A pole just outside the grid's limit can still be in range of one just inside. These poles are
  // in no cell, so no candidate appears twice.
  candidates.insert(candidates.end(), far_.begin(), far_.end());
}

bool NeighbourIndex::CellOf(const Pole& p, std::int64_t& gx, std::int64_t& gy) const {
  // Rounding down keeps the cells on both sides of zero equally wide: -0.5 falls in cell -1, not
  // in cell 0.
  double qx = std::floor(p.x / cell_), qy = std::floor(p.y / cell_);
  // Written as negations so that NaN is refused as well. What passes lies within 2^30 either way
  // and fits the 32-bit arrays of the constructor.
  if (!(std::fabs(qx) < kGridLimit) || !(std::fabs(qy) < kGridLimit)) return false;
  gx = static_cast<std::int64_t>(qx);
  gy = static_cast<std::int64_t>(qy);
  return true;
}

// Follows the same probe sequence as the insertion, so the first free slot proves that the cell
// holds no pole.
const NeighbourIndex::Cell* NeighbourIndex::Find(std::int64_t gx, std::int64_t gy) const {
  for (std::size_t slot = Hash(gx, gy) & mask_;; slot = (slot + 1) & mask_) {
    if (table_[slot] == kNoCell) return nullptr;
    const Cell& c = cells_[table_[slot]];
    if (c.gx == gx && c.gy == gy) return &c;
  }
}

void FindNeighbours(PoleTable& poles, double minDistance, double maxDistance, Feedback& feedback,
                    int threads) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  std::string text;
  if (threads <= 0) {
    // Without threads all the progress texts come first, and the search starts after the last one.
    for (std::int64_t i = 1; i <= n; ++i) ShowProgress(text, i, n, feedback);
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
      // An exception leaving a thread's function would end the program, so it is kept and thrown
      // again on the calling thread.
      failure = std::current_exception();
    }
  });
  for (std::int64_t i = 1; i <= n; ++i) ShowProgress(text, i, n, feedback);
  // The search thread uses this function's variables and may still set failure, so it has to
  // finish before failure is read.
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
  // `to` is included, so the loop's end is one past it, cut to the table: with 10 poles the table
  // has 11 entries, and a `to` of 50 gives 11.
  const std::size_t end = static_cast<std::size_t>(std::min<std::int64_t>(to + 1, n));
  for (std::size_t i = static_cast<std::size_t>(std::max<std::int64_t>(from, 1)); i < end; ++i) {
    Choices choice;
    for (std::size_t j = 1; j < n; ++j) {
      if (j == i) continue;
      double d = PoleDistance(poles[i], poles[j]);
      // j rises through the loop, as Offer requires for its ties.
      if (minDistance <= d && d <= maxDistance) choice.Offer(static_cast<std::int64_t>(j), d);
    }
    poles[i].first = choice.count >= 1 ? choice.first : 0;
    poles[i].second = choice.count >= 2 ? choice.second : 0;
  }
}

// A match is cleared on both sides, so the pair is not drawn again when the loop reaches the other
// pole. If 1 chose 2 and 3 but only 2 chose 1, the pair (1, 2) is drawn and 1 keeps its unanswered
// choice of 3.
void PairNeighbours(PoleTable& poles, const std::function<void(std::int64_t, std::int64_t)>& draw) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  for (std::int64_t i = 1; i <= n; ++i) {
    for (int c = 0; c < 2; ++c) {
      std::int64_t& mine = c == 0 ? poles[static_cast<std::size_t>(i)].first
                                  : poles[static_cast<std::size_t>(i)].second;
      // Copied because `mine` refers to the table and is set to 0 before draw receives the number.
      std::int64_t j = mine;
      if (j <= 0 || j > n) continue;
      Pole& other = poles[static_cast<std::size_t>(j)];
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
