#pragma once
// Items found by the square cell of the plan they lie in: every cell's items in a bucket chosen
// by a hash of the cell, in one array (two passes over the items, no sorting), so that a
// lookup costs a hash and a short scan. A bucket may hold items of other cells too: callers
// test what they find (an item may carry what they test it by).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/grid_cell.h"
#include "base/ordered_jobs.h"

namespace trelin {

// A hint to the processor that `p` is read soon.
inline void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// Room in `v` for `more` items: a quarter more each time, not twice as much, so that the large
// tables of a scenery do not hold nearly as much again unused (memory that later allocations
// touch again).
template <typename T>
void GrowByAQuarter(std::vector<T>& v, std::size_t more) {
  if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, v.capacity() / 4 * 5));
}

template <typename Item>
class CellBuckets {
 public:
  // Files the items of `count` sources: `itemsOf(i, add)` calls add(gx, gy, item) for every
  // item of source i (one in a cell twice is kept twice) and must call it alike every time it
  // is asked. About `perBucket` items share a bucket. With `threads` above 0 that many threads
  // share the work; the buckets are the same (Item needs operator<).
  template <typename ItemsOf>
  void Build(std::size_t count, ItemsOf&& itemsOf, double perBucket, int threads = 0) {
    constexpr std::size_t kPiece = 1 << 14;
    std::atomic<std::size_t> entries{0};
    ParallelFor(threads, count, kPiece, [&](std::size_t from, std::size_t to) {
      std::size_t mine = 0;
      for (std::size_t i = from; i < to; ++i)
        itemsOf(i, [&](std::int64_t, std::int64_t, const Item&) { ++mine; });
      entries += mine;
    });
    std::size_t buckets = 64;
    while (static_cast<double>(buckets) * perBucket < static_cast<double>(entries)) buckets *= 2;
    mask_ = buckets - 1;
    // Counted into begin_[b + 1], summed, then used as each bucket's next place; a bucket
    // filled ends where the next began, so shifted by one the table is right again.
    begin_.assign(buckets + 1, 0);
    ParallelFor(threads, count, kPiece, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i)
        itemsOf(i, [&](std::int64_t gx, std::int64_t gy, const Item&) {
          std::atomic_ref<std::uint32_t>(begin_[Bucket(gx, gy) + 1])
              .fetch_add(1, std::memory_order_relaxed);
        });
    });
    for (std::size_t b = 0; b < buckets; ++b) begin_[b + 1] += begin_[b];
    items_.resize(entries);
    ParallelFor(threads, count, kPiece, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i)
        itemsOf(i, [&](std::int64_t gx, std::int64_t gy, const Item& item) {
          const std::uint32_t at = std::atomic_ref<std::uint32_t>(begin_[Bucket(gx, gy)])
                                       .fetch_add(1, std::memory_order_relaxed);
          items_[at] = item;
        });
    });
    std::copy_backward(begin_.begin(), begin_.end() - 1, begin_.end());
    begin_[0] = 0;
    // Threads fill a bucket in any order: each bucket sorted, the same buckets every time.
    ParallelFor(threads, buckets, kPiece, [&](std::size_t from, std::size_t to) {
      for (std::size_t b = from; b < to; ++b)
        std::sort(items_.begin() + begin_[b], items_.begin() + begin_[b + 1]);
    });
  }

  // Calls visit(item) for every item in the bucket of cell (gx, gy).
  template <typename Visit>
  void ForEach(std::int64_t gx, std::int64_t gy, Visit&& visit) const {
    if (begin_.empty()) return;
    const std::size_t b = Bucket(gx, gy);
    for (std::uint32_t k = begin_[b]; k < begin_[b + 1]; ++k) visit(items_[k]);
  }

  // Asks the memory for the bucket of cell (gx, gy) ahead of ForEach (a lookup waits for it
  // otherwise): first its place, then, once that has come, its items.
  // As ForEach, until `visit` returns false.
  template <typename Visit>
  void ForEachWhile(std::int64_t gx, std::int64_t gy, Visit&& visit) const {
    if (begin_.empty()) return;
    const std::size_t b = Bucket(gx, gy);
    for (std::uint32_t k = begin_[b]; k < begin_[b + 1]; ++k)
      if (!visit(items_[k])) return;
  }

  void PrefetchBucket(std::int64_t gx, std::int64_t gy) const {
    if (!begin_.empty()) Prefetch(&begin_[Bucket(gx, gy)]);
  }
  void PrefetchItems(std::int64_t gx, std::int64_t gy) const {
    if (begin_.empty()) return;
    const std::uint32_t k = begin_[Bucket(gx, gy)];
    if (k < items_.size()) Prefetch(&items_[k]);
  }

  void Clear() {
    begin_ = decltype(begin_)();
    items_ = decltype(items_)();
  }

 private:
  // The cells of a block of 8 x 8 lie in 64 consecutive buckets, the blocks spread by a hash:
  // items filed in the order they lie along a line, and lookups made in that order, meet
  // memory they have just met.
  std::size_t Bucket(std::int64_t gx, std::int64_t gy) const {
    const std::uint64_t bx = static_cast<std::uint64_t>(gx >> 3);
    const std::uint64_t by = static_cast<std::uint64_t>(gy >> 3);
    std::uint64_t h = bx * 0x9E3779B97F4A7C15ull ^ by * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    const std::uint64_t cell = static_cast<std::uint64_t>((gx & 7) << 3 | (gy & 7));
    return static_cast<std::size_t>(h << 6 | cell) & mask_;
  }

  std::vector<std::uint32_t> begin_;
  std::vector<Item> items_;
  std::size_t mask_ = 0;
};

}  // namespace trelin
