#pragma once
// Where each pole stands against the tracks: its wire points (where its wires meet the
// insulators, as the span drawing computes them), the paths they lie over, and the poles
// along each path in the order of their chainage.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/cell_ranges.h"
#include "engine/pole_table.h"
#include "engine/track_network.h"
#include "settings/pole_types.h"

namespace trelin {

// The plan points a pole's wires hang from: the mean of each group of its insulator points
// (points within 1.5 m of each other form a group, one group a track: a portal or a mast
// between two tracks has one per track), turned by the pole's rotations as the span drawing
// turns them, before any simulated turn. Only the sagging wires count when the type has any
// (straight wires are feeders beside the track); a type without wires hangs them from its
// position. Appends to `points` as x, y pairs.
void WirePoints(const Pole& pole, const PoleTypeTable& types, std::vector<double>& points);

enum class PoleClass : std::uint8_t {
  Wire,       // a wire point within the limit of a path
  Side,       // none, but within the side limit of one: an anchor, or a misplaced pole
  Trackless,  // no path within the side limit
};

// A pole on a path: the chainage of the foot of its wire point, how far left of the path's
// direction (negative: right) the wire point lies, and which of the pole's wire points it is
// (the wires of one track: the poles between two tracks have two).
struct TrackSnap {
  std::uint32_t path;
  float s, lateral;
  std::uint32_t point = 0;
};

// A wire pole as the poles along a path list it.
struct PathStop {
  float s, lateral;
  std::uint32_t pole, point;
};

struct SnapLimits {
  double wire = 1;      // wire point to path
  double side = 4.5;    // side poles
  double spread = 0.4;  // a pole snaps to every path within this of its nearest one
  double reach = 8;     // the nearest path is known up to here (legs stand up to 8 m off)
};

class TrackSnaps {
 public:
  // Snaps every pole of `poles` (row 0 unused) to the paths of `net`; both must outlive this.
  // With `threads` above 0 that many threads share the work.
  TrackSnaps(const TrackNetwork& net, const PoleTable& poles, const PoleTypeTable& types,
             const SnapLimits& limits, int threads);

  PoleClass ClassOf(std::size_t pole) const { return class_[pole]; }
  // Makes a pole a wire pole on the path of `snap` (a pole set the other way round, whose arms
  // reach away from its track). Call before MakeStops().
  void MakeWirePole(std::size_t pole, const TrackSnap& snap);
  // The paths of a wire pole, the nearest first.
  std::span<const TrackSnap> SnapsOf(std::size_t pole) const;
  // The nearest path of any pole within the reach, if any: its snap and the distance.
  bool NearestOf(std::size_t pole, TrackSnap& snap, double& distance) const;
  // The unit plan direction of `path` at chainage `s`.
  void Tangent(std::uint32_t path, double s, double& dx, double& dy) const;
  // The paths within `radius` (at most the reach) of (x, y), each with its nearest point.
  void PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                 std::vector<double>& distance) const;

  // The wire poles along each path in the order of chainage (made at the first call).
  std::span<const PathStop> StopsOf(std::uint32_t path) const;
  void MakeStops();

 private:
  struct Segment {
    std::uint32_t path, first, last;  // the path's segments first..last lie in one cell
  };
  void IndexPaths();
  struct Snapped;
  void SnapPoles(std::size_t from, std::size_t to, Snapped& out) const;

  const TrackNetwork& net_;
  const PoleTable& poles_;
  const PoleTypeTable& types_;
  SnapLimits limits_;
  double cell_ = 16;
  std::vector<Segment> segments_;  // by cell
  CellRanges cells_;
  std::vector<PoleClass> class_;
  std::vector<TrackSnap> nearest_;  // path kNone: none within the reach
  std::vector<float> nearestDistance_;
  std::vector<std::uint32_t> snapBegin_;  // per pole, into snaps_; one more at the end
  std::vector<TrackSnap> snaps_;          // the wire poles' paths
  std::vector<std::uint32_t> stopBegin_;
  std::vector<PathStop> stops_;
};

inline constexpr std::uint32_t kNoPath = 0xFFFFFFFFu;

}  // namespace trelin
