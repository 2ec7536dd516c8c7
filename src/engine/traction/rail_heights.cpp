/*
 * Answers questions about the rails near a plan point from a grid of track segments. The
 * constructor cuts the paths into segments and files each under the cells it passes. The queries
 * visit the cells around a point and let Measure give the exact distance and rail height, since a
 * shared cell only makes a segment a candidate. TrackOf works on the network's joints instead, and
 * its result is what Within tests against.
 */
#include "engine/traction/rail_heights.h"

#include <algorithm>
#include <cmath>

#include "base/grid_cell.h"

namespace trelin {
namespace {

constexpr double kCell = 16;  // m

}  // namespace

RailHeights::RailHeights(const TrackNetwork& tracks, int threads) : tracks_(tracks) {
  for (std::uint32_t path = 0; path < tracks.Paths(); ++path) {
    if (tracks.KindOf(path) == TrackKind::Bridge) continue;
    // Written as k + 1 < count because count - 1 would wrap around for a path without points.
    for (std::uint32_t k = 0; k + 1 < tracks.PointCount(path); ++k) segments_.push_back({path, k});
  }
  cells_.Build(
      segments_.size(),
      [&](std::size_t i, auto&& add) {
        const Segment& s = segments_[i];
        const PathPoint a = tracks_.Point(s.path, s.point), b = tracks_.Point(s.path, s.point + 1);
        CellsOnSegment(a.x, a.y, b.x, b.y, kCell, [&](std::int64_t gx, std::int64_t gy) {
          add(gx, gy, static_cast<std::uint32_t>(i));
        });
      },
      4, threads);
}

// Two candidates are kept in one pass: the nearest segment of all, and the nearest whose rails
// suit the height h. With h = 6, rails at 0 qualify, rails at 7 lie above the point and rails at
// -5 are 11 m below, so those two can only win as the fallback. When nothing is in reach, `below`
// is set to zeros and the result is false.
bool RailHeights::Below(double x, double h, double y, RailBelow& below) const {
  bool any = false, beneath = false;
  RailBelow nearest, under;
  // A track within the reach passes a cell that the square of the reach meets; of equally near
  // ones the first (at a joint both give the same height).
  CellsAround(x, y, kReach, kCell, [&](std::int64_t gx, std::int64_t gy) {
    cells_.ForEach(gx, gy, [&](std::uint32_t i) {
      RailBelow seen;
      if (!Measure(i, x, y, seen)) return;
      // A segment filed under several cells is measured again in each; the strict comparison makes
      // the repeat harmless.
      if (!any || seen.distance < nearest.distance) nearest = seen, any = true;
      const bool hangs = seen.height <= h && h - seen.height <= kMostBelow;
      if (hangs && (!beneath || seen.distance < under.distance)) under = seen, beneath = true;
    });
  });
  below = beneath ? under : nearest;
  return any;
}

void RailHeights::PathsWithin(double x, double y, double reach,
                              std::vector<std::uint32_t>& paths) const {
  // The list is emptied first, so callers can reuse one vector. Measure already rejects whatever
  // lies beyond kReach, so a larger `reach` would find no more.
  paths.clear();
  CellsAround(x, y, reach, kCell, [&](std::int64_t gx, std::int64_t gy) {
    cells_.ForEach(gx, gy, [&](std::uint32_t i) {
      RailBelow seen;
      const std::uint32_t path = segments_[i].path;
      if (Measure(i, x, y, seen) && seen.distance <= reach &&
          std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.push_back(path);
    });
  });
}

void RailHeights::TrackOf(std::uint32_t path, double length,
                          std::vector<std::uint32_t>& track) const {
  track.assign(1, path);
  // Each entry is an end still to go on from, with the metres walked beyond the starting path when
  // it is reached. Both ends of the path start at 0.
  std::vector<std::pair<PathEnd, double>> open{{2 * path, 0.0}, {2 * path + 1, 0.0}};
  while (!open.empty()) {
    const auto [end, walked] = open.back();
    open.pop_back();
    for (const JointLink& link : tracks_.Joined(end)) {
      const std::uint32_t next = PathOfEnd(link.end);
      if (!link.continues || std::find(track.begin(), track.end(), next) != track.end()) continue;
      track.push_back(next);
      const double on = walked + tracks_.Length(next);
      // The lowest bit tells the two ends of a path apart, so flipping it gives the far end. With
      // length 150 and paths of 100 m, the first path beyond an end is gone on from at 100, while
      // the second is added but ends the search at 200.
      if (on < length) open.push_back({link.end ^ 1u, on});
    }
  }
}

bool RailHeights::Within(const std::vector<std::uint32_t>& track, double x, double y,
                         double reach) const {
  bool found = false;
  CellsAround(x, y, reach, kCell, [&](std::int64_t gx, std::int64_t gy) {
    cells_.ForEach(gx, gy, [&](std::uint32_t i) {
      RailBelow seen;
      // Once a path of the track is found, the remaining segments are skipped and cannot reset the
      // result.
      if (!found && Measure(i, x, y, seen) && seen.distance <= reach)
        found = std::find(track.begin(), track.end(), segments_[i].path) != track.end();
    });
  });
  return found;
}

bool RailHeights::Measure(std::uint32_t i, double x, double y, RailBelow& seen) const {
  const Segment& s = segments_[i];
  const PathPoint a = tracks_.Point(s.path, s.point), b = tracks_.Point(s.path, s.point + 1);
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  // The foot of the point on the segment, held between its ends. Two coinciding points would
  // divide by zero, so they count as their first point.
  const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  seen.distance = PlanLength(a.x + t * dx - x, a.y + t * dy - y);
  const double h0 = tracks_.Height(s.path, s.point), h1 = tracks_.Height(s.path, s.point + 1);
  seen.height = h0 + t * (h1 - h0);
  return seen.distance <= kReach;
}

}  // namespace trelin
