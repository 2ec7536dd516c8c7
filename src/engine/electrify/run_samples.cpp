#include "engine/electrify/run_samples.h"

#include <algorithm>
#include <cmath>

#include "base/grid_cell.h"
#include "base/ordered_jobs.h"
#include "base/thread_scratch.h"

namespace trelin::electrify {
namespace {

constexpr double kCell = 16;
constexpr std::size_t kRunsPerPiece = 64;

}  // namespace

RunSamples::RunSamples(const std::vector<RunShape>& shapes, int threads) {
  // Each run's samples in its own place, the runs in their order.
  std::vector<std::size_t> first(shapes.size() + 1, 0);
  auto countOf = [&](std::size_t r) {
    return static_cast<std::size_t>(std::max(1.0, std::ceil(shapes[r].Length() / kStep))) + 1;
  };
  for (std::size_t r = 0; r < shapes.size(); ++r) first[r + 1] = first[r] + countOf(r);
  samples_.resize(first.back());
  ParallelFor(threads, shapes.size(), kRunsPerPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t r = from; r < to; ++r) {
      const RunShape& shape = shapes[r];
      const std::size_t count = countOf(r) - 1;
      for (std::size_t k = 0; k <= count; ++k) {
        const double s = shape.Length() * static_cast<double>(k) / static_cast<double>(count);
        const RunPlace p = shape.At(s);
        samples_[first[r] + k] = {static_cast<float>(p.x),
                                  static_cast<float>(p.y),
                                  static_cast<float>(p.tx),
                                  static_cast<float>(p.ty),
                                  s,
                                  static_cast<std::uint32_t>(r)};
      }
    }
  });
  cells_.Build(
      samples_.size(),
      [&](std::size_t i, auto&& add) {
        add(CellOf(samples_[i].x, kCell), CellOf(samples_[i].y, kCell),
            static_cast<std::uint32_t>(i));
      },
      4, threads);
}

void RunSamples::Near(double x, double y, double radius, std::vector<RunFoot>& out) const {
  out.clear();
  radius = std::min(radius, kReach);
  // The nearest sample of each run; the foot from it along the run's direction. A sample lies
  // within half a step of every point of its run, so a run within the radius has one within
  // radius + step.
  // sample, squared distance
  auto& best = ThreadScratch<std::vector<std::pair<std::uint32_t, double>>>([] {});
  best.clear();
  const double reach = radius + kStep, limit = reach * reach;
  const std::int64_t x0 = CellOf(x - reach, kCell), x1 = CellOf(x + reach, kCell);
  const std::int64_t y0 = CellOf(y - reach, kCell), y1 = CellOf(y + reach, kCell);
  for (std::int64_t gx = x0; gx <= x1; ++gx)
    for (std::int64_t gy = y0; gy <= y1; ++gy)
      cells_.ForEach(gx, gy, [&](std::uint32_t i) {
        const Sample& p = samples_[i];
        const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (d > limit) return;
        // A bucket may hold another cell's samples: those are met in their own cell too.
        if (CellOf(p.x, kCell) != gx || CellOf(p.y, kCell) != gy) return;
        for (auto& [sample, distance] : best)
          if (samples_[sample].run == p.run) {
            if (d < distance) sample = i, distance = d;
            return;
          }
        best.emplace_back(i, d);
      });
  for (const auto& [i, d] : best) {
    const Sample& p = samples_[i];
    const double dx = x - p.x, dy = y - p.y;
    const double along = dx * p.tx + dy * p.ty, lateral = p.tx * dy - p.ty * dx;
    if (std::fabs(lateral) > radius || std::fabs(along) > kStep) continue;
    out.push_back({p.run, p.s + along, lateral, p.tx, p.ty});
  }
  std::sort(out.begin(), out.end(), [](const RunFoot& a, const RunFoot& b) {
    return std::fabs(a.lateral) < std::fabs(b.lateral);
  });
}

}  // namespace trelin::electrify
