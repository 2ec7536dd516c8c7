/*
 * Samples a run for neighbouring parallel tracks to find its station stretches, and separately
 * gathers masts that stand level with one another into portal groups. Both use the Parallel test,
 * so tracks running opposite ways count alike. StationStretches works on offsets across the run,
 * while GroupAbreast takes masts in input order and measures the others from the first of each
 * group.
 */
#include "engine/electrify/station_portals.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/grid_cell.h"
#include "base/numbers.h"

namespace trelin::electrify {
namespace {

constexpr double kSampleStep = 20;  // m between the places a station is looked for
static_assert(RunSamples::kReach >= 2 * kStationTrackGap);
constexpr double kShortestStation = 60, kStationJoin = 30;
constexpr double kAbreast = 3;        // m along the track: masts this close stand abreast
constexpr double kWidestPortal = 40;  // m across

}  // namespace

bool Parallel(double ax, double ay, double bx, double by) {
  static const double kLeast = std::cos(kParallelDegrees * kPi / 180);
  return std::fabs(ax * bx + ay * by) >= kLeast;
}

std::vector<Stretch> StationStretches(const RunShape& shape, std::uint32_t run,
                                      const RunSamples& samples) {
  std::vector<Stretch> stations;
  std::vector<RunFoot> feet;
  std::vector<double> across;
  for (double s = 0; s <= shape.Length(); s += kSampleStep) {
    const RunPlace p = shape.At(s);
    samples.Near(p.x, p.y, 2 * kStationTrackGap, feet);
    // This run itself stands at offset 0, so the count below includes it.
    across.assign(1, 0.0);
    for (const RunFoot& f : feet)
      if (f.run != run && Parallel(p.tx, p.ty, f.tx, f.ty)) across.push_back(-f.lateral);
    std::sort(across.begin(), across.end());
    // The tracks joined to this one by gaps a station's tracks leave between them.
    const auto self = std::find(across.begin(), across.end(), 0.0);
    // Offsets -4.5, 0, 4.5 and 12 give low at -4.5 and high at 4.5, three tracks; the 7.5 m gap to
    // 12 ends the walk.
    auto low = self, high = self;
    while (low != across.begin() && *low - *(low - 1) <= kStationTrackGap) --low;
    while (high + 1 != across.end() && *(high + 1) - *high <= kStationTrackGap) ++high;
    if (high - low + 1 < 3) continue;
    // Neighbouring samples are 20 m apart and extend the stretch; one missed sample makes it 40 m,
    // which begins a new one.
    if (!stations.empty() && s - stations.back().to <= kStationJoin)
      stations.back().to = s;
    else
      stations.push_back({s, s});
  }
  // Four samples in a row, 60 m from first to last, are the least that stay.
  std::erase_if(stations, [](const Stretch& st) { return st.to - st.from < kShortestStation; });
  return stations;
}

std::vector<std::vector<std::size_t>> GroupAbreast(const std::vector<AbreastMast>& masts) {
  constexpr double kCell = kWidestPortal;
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
  // Cells whose keys collide share a list, which only adds candidates for the distance tests to
  // drop.
  auto key = [](std::int64_t gx, std::int64_t gy) { return gx * 73856093 ^ gy * 19349663; };
  for (std::size_t i = 0; i < masts.size(); ++i)
    cells[key(CellOf(masts[i].x, kCell), CellOf(masts[i].y, kCell))].push_back(i);
  std::vector<char> taken(masts.size(), 0);
  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < masts.size(); ++i) {
    if (taken[i]) continue;
    const AbreastMast& m = masts[i];
    std::vector<std::size_t> group{i};
    const std::int64_t cx = CellOf(m.x, kCell), cy = CellOf(m.y, kCell);
    for (std::int64_t gx = cx - 1; gx <= cx + 1; ++gx)
      for (std::int64_t gy = cy - 1; gy <= cy + 1; ++gy) {
        const auto it = cells.find(key(gx, gy));
        if (it == cells.end()) continue;
        for (std::size_t j : it->second) {
          const AbreastMast& n = masts[j];
          if (j == i || taken[j] || n.run == m.run || !Parallel(m.tx, m.ty, n.tx, n.ty)) continue;
          const double dx = n.x - m.x, dy = n.y - m.y;
          // Both are measured in the first mast's frame: with it at the origin heading along x, a
          // mast at (1, 5) has along 1 and side 5.
          const double along = dx * m.tx + dy * m.ty, side = m.tx * dy - m.ty * dx;
          if (std::fabs(along) > kAbreast || std::fabs(side) > kWidestPortal) continue;
          // One mast of each track.
          bool track = false;
          for (std::size_t k : group) track = track || masts[k].run == n.run;
          if (!track) group.push_back(j);
        }
      }
    // A mast left alone stays untaken, so a later one may still take it into its group.
    if (group.size() < 2) continue;
    for (std::size_t k : group) taken[k] = 1;
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace trelin::electrify
