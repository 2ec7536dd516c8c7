#include "engine/neighbours.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/ordered_jobs.h"
#include "settings/messages.h"
#include "settings/numbers.h"

namespace trelin {

double PoleDistance(const Pole& from, const Pole& to) {
  double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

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

constexpr double kGridLimit = 1073741824.0;  // 2^30 cells: beyond, rounding could misplace a pole

std::size_t Hash(std::int64_t gx, std::int64_t gy) {
  std::uint64_t h = static_cast<std::uint64_t>(gx) * 0x9E3779B97F4A7C15ull ^
                    (static_cast<std::uint64_t>(gy) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

constexpr std::int64_t kPolesPerJob = 1024;

struct NoResult {
  void Clear() {}
};

// The choices of poles `from` to `to`.
void Choose(PoleTable& poles, const NeighbourIndex* grid, double minDistance, double maxDistance,
            std::int64_t from, std::int64_t to) {
  for (std::int64_t i = from; i <= to; ++i) {
    Choices choice;
    if (grid)
      grid->ForEachCandidate(i, minDistance, maxDistance,
                             [&](std::int64_t j, double d) { choice.OfferAnyOrder(j, d); });
    Pole& p = poles[static_cast<std::size_t>(i)];
    p.first = choice.count >= 1 ? choice.first : 0;
    p.second = choice.count >= 2 ? choice.second : 0;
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

NeighbourIndex::NeighbourIndex(const PoleTable& poles, double maxDistance) : poles_(poles) {
  // A little larger than the maximum, so that rounding never puts a pole in range two cells away.
  cell_ = (maxDistance > 0) ? maxDistance * 1.0001 : 1.0;
  isFar_.assign(poles.size(), 0);
  std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::uint32_t>> keyed;
  keyed.reserve(poles.size());
  for (std::size_t j = 1; j < poles.size(); ++j) {
    std::int64_t gx, gy;
    if (CellOf(poles[j], gx, gy)) {
      keyed.push_back({{gx, gy}, static_cast<std::uint32_t>(j)});
    } else {
      isFar_[j] = 1;
      far_.push_back(static_cast<std::uint32_t>(j));
    }
  }
  std::sort(keyed.begin(), keyed.end());
  order_.resize(keyed.size());
  std::size_t cells = 0;
  for (std::size_t k = 0; k < keyed.size(); ++k) {
    order_[k] = keyed[k].second;
    if (k == 0 || keyed[k].first != keyed[k - 1].first) ++cells;
  }
  std::size_t size = 16;
  while (size < cells * 2) size <<= 1;
  mask_ = size - 1;
  table_.assign(size, Cell{0, 0, 0, 0});
  for (std::size_t k = 0; k < keyed.size();) {
    std::size_t e = k;
    while (e < keyed.size() && keyed[e].first == keyed[k].first) ++e;
    std::size_t slot = Hash(keyed[k].first.first, keyed[k].first.second) & mask_;
    while (table_[slot].end != 0) slot = (slot + 1) & mask_;
    table_[slot] = Cell{keyed[k].first.first, keyed[k].first.second, static_cast<std::uint32_t>(k),
                        static_cast<std::uint32_t>(e)};
    k = e;
  }
}

bool NeighbourIndex::CellOf(const Pole& p, std::int64_t& gx, std::int64_t& gy) const {
  double qx = std::floor(p.x / cell_), qy = std::floor(p.y / cell_);
  if (!(std::fabs(qx) < kGridLimit) || !(std::fabs(qy) < kGridLimit)) return false;
  gx = static_cast<std::int64_t>(qx);
  gy = static_cast<std::int64_t>(qy);
  return true;
}

const NeighbourIndex::Cell* NeighbourIndex::Find(std::int64_t gx, std::int64_t gy) const {
  for (std::size_t slot = Hash(gx, gy) & mask_;; slot = (slot + 1) & mask_) {
    const Cell& c = table_[slot];
    if (c.end == 0) return nullptr;
    if (c.gx == gx && c.gy == gy) return &c;
  }
}

void FindNeighbours(PoleTable& poles, double minDistance, double maxDistance, Feedback& feedback,
                    int threads) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  std::string text;
  // An empty window (maximum below the minimum, or below 0) chooses nothing.
  const bool empty = !(minDistance <= maxDistance) || maxDistance < 0 || n < 2;
  std::optional<NeighbourIndex> index;
  if (!empty) index.emplace(poles, maxDistance);
  const NeighbourIndex* grid = index ? &*index : nullptr;
  const std::int64_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
  if (threads <= 0 || jobs < 2) {
    for (std::int64_t i = 1; i <= n; ++i) {
      ShowProgress(text, i, n, feedback);
      Choose(poles, grid, minDistance, maxDistance, i, i);
    }
    return;
  }
  // Each pole's choices are its own: the threads write apart and read only the positions.
  OrderedJobs<NoResult> work(threads, static_cast<std::size_t>(jobs));
  for (std::int64_t c = 0; c < jobs; ++c)
    work.Add([&, c](int, NoResult&) {
      Choose(poles, grid, minDistance, maxDistance, 1 + c * kPolesPerJob,
             std::min(n, (c + 1) * kPolesPerJob));
    });
  for (std::int64_t i = 1; i <= n; ++i) ShowProgress(text, i, n, feedback);
  for (std::int64_t c = 0; c < jobs; ++c) {
    work.Wait(static_cast<std::size_t>(c));
    work.Release(static_cast<std::size_t>(c));
  }
}

void FindNeighboursAllPairs(PoleTable& poles, double minDistance, double maxDistance) {
  FindNeighboursAllPairs(poles, minDistance, maxDistance, 1,
                         static_cast<std::int64_t>(poles.size()) - 1);
}

void FindNeighboursAllPairs(PoleTable& poles, double minDistance, double maxDistance,
                            std::int64_t from, std::int64_t to) {
  const std::size_t n = poles.size();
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

void PairNeighbours(PoleTable& poles,
                    const std::function<void(std::int64_t, std::int64_t)>& draw) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  for (std::int64_t i = 1; i <= n; ++i) {
    for (int c = 0; c < 2; ++c) {
      std::int64_t& mine = c == 0 ? poles[static_cast<std::size_t>(i)].first
                                  : poles[static_cast<std::size_t>(i)].second;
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
