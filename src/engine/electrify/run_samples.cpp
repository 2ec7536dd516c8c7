#include "engine/electrify/run_samples.h"

#include <algorithm>
#include <cmath>

#include "base/grid_cell.h"

namespace trelin::electrify {
namespace {

constexpr double kCell =
    40;  // above the reach and a step: a query looks at the 3 by 3 cells around it

}  // namespace

RunSamples::RunSamples(const std::vector<RunShape>& shapes) {
  for (std::size_t r = 0; r < shapes.size(); ++r) {
    const RunShape& shape = shapes[r];
    const int count = std::max(1, static_cast<int>(std::ceil(shape.Length() / kStep)));
    for (int k = 0; k <= count; ++k) {
      const double s = shape.Length() * k / count;
      const RunPlace p = shape.At(s);
      samples_.push_back({static_cast<float>(p.x), static_cast<float>(p.y),
                          static_cast<float>(p.tx), static_cast<float>(p.ty), s,
                          static_cast<std::uint32_t>(r)});
    }
  }
  cells_.Build(
      samples_.size(),
      [&](std::size_t i, auto&& add) {
        add(CellOf(samples_[i].x, kCell), CellOf(samples_[i].y, kCell),
            static_cast<std::uint32_t>(i));
      },
      4);
}

void RunSamples::Near(double x, double y, double radius, std::vector<RunFoot>& out) const {
  out.clear();
  radius = std::min(radius, kReach);
  // The nearest sample of each run; the foot from it along the run's direction.
  thread_local std::vector<std::pair<std::uint32_t, double>> best;  // sample, squared distance
  best.clear();
  const std::int64_t cx = CellOf(x, kCell), cy = CellOf(y, kCell);
  // A sample lies within half a step of every point of its run, so a run within the radius
  // has one within radius + step.
  const double limit = (radius + kStep) * (radius + kStep);
  for (std::int64_t gx = cx - 1; gx <= cx + 1; ++gx)
    for (std::int64_t gy = cy - 1; gy <= cy + 1; ++gy)
      cells_.ForEach(gx, gy, [&](std::uint32_t i) {
        const Sample& p = samples_[i];
        if (CellOf(p.x, kCell) != gx || CellOf(p.y, kCell) != gy) return;
        const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (d > limit) return;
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
