#pragma once
// The paths of a track network by the cells of the plan they pass, to find the paths near a
// point.
#include <cstdint>
#include <utility>
#include <vector>

#include "base/cell_buckets.h"
#include "engine/tracks/track_network.h"
#include "engine/tracks/track_snap.h"

namespace trelin {

class PathIndex {
 public:
  // Files the paths of `net` (which must outlive this) for searches up to `reach` metres; with
  // `threads` above 0 that many threads share the work.
  PathIndex(const TrackNetwork& net, double reach, int threads);

  // The paths within `radius` (at most the reach) of (x, y), each with its nearest point and
  // the distance to it.
  void PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                 std::vector<double>& distance) const;
  // Drops the index: PathsNear finds nothing after.
  void Clear() { paths_.Clear(); }

 private:
  // The cells segment a-b passes, appended to `cells`.
  void SegmentCells(const PathPoint& a, const PathPoint& b,
                    std::vector<std::pair<std::int64_t, std::int64_t>>& cells) const;

  const TrackNetwork& net_;
  double reach_;
  double cell_;
  CellBuckets<std::uint32_t> paths_;  // the paths that pass each cell of the plan
};

}  // namespace trelin
