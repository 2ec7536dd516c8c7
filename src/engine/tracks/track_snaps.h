#pragma once
// Where each pole stands against the tracks: its wire points (where its wires meet the
// insulators, as the span drawing computes them), the paths they lie over, and the poles
// along each path in the order of their chainage.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "base/cell_buckets.h"
#include "engine/records/pole_table.h"
#include "engine/tracks/track_network.h"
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
  float tx = 1, ty = 0;  // the path's unit direction there
  std::uint32_t point = 0;
};

// A pole's snap as TrackSnaps keeps it: in the order of the poles while they are snapped, in
// the order of the paths and their chainage after (the wire poles along a path).
struct PathStop {
  static constexpr float kUnit = 32767;
  std::uint32_t path;
  float s, lateral;
  std::int16_t ux, uy;  // the path's unit direction there, times kUnit
  std::uint32_t pole;
  std::uint16_t point;  // TrackSnap::point
  std::uint16_t rank;   // its place among the pole's paths, the nearest 0
  float Tx() const { return static_cast<float>(ux) / kUnit; }
  float Ty() const { return static_cast<float>(uy) / kUnit; }
  TrackSnap Snap() const { return {path, s, lateral, Tx(), Ty(), point}; }
  static PathStop Of(const TrackSnap& snap, std::size_t pole, std::size_t rank) {
    auto unit = [](float v) { return static_cast<std::int16_t>(std::lround(v * kUnit)); };
    return {snap.path,
            snap.s,
            snap.lateral,
            unit(snap.tx),
            unit(snap.ty),
            static_cast<std::uint32_t>(pole),
            static_cast<std::uint16_t>(snap.point),
            static_cast<std::uint16_t>(rank)};
  }
};

class TrackSnaps;

// The paths of a wire pole (TrackSnaps::SnapsOf), the nearest first, each read as a TrackSnap.
class SnapList {
 public:
  class Iterator {
   public:
    Iterator(const TrackSnaps* owner, const std::uint32_t* at) : owner_(owner), at_(at) {}
    TrackSnap operator*() const;
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    const TrackSnaps* owner_;
    const std::uint32_t* at_;
  };
  SnapList(const TrackSnaps* owner, const std::uint32_t* begin, const std::uint32_t* end)
      : owner_(owner), begin_(begin), end_(end) {}
  Iterator begin() const { return {owner_, begin_}; }
  Iterator end() const { return {owner_, end_}; }
  bool empty() const { return begin_ == end_; }
  std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
  TrackSnap front() const { return *begin(); }

 private:
  const TrackSnaps* owner_;
  const std::uint32_t *begin_, *end_;  // places of stops
};

// A path near a point, with the foot of the point on it and the distance.
struct NearPath {
  TrackSnap snap;
  float distance;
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
  // The nearest path of any pole within the reach, if any: its snap and the distance. Only
  // before MakeStops().
  bool NearestOf(std::size_t pole, TrackSnap& snap, double& distance) const;
  // The paths within `radius` (at most the reach) of (x, y), each with its nearest point.
  void PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                 std::vector<double>& distance) const;

  // Keeps for the poles that are no wire poles the paths near them (NearPole, NearWire) and
  // drops the paths' index: PathsNear finds nothing after, and the network's points are needed
  // no more. Then MakeStops() lists the wire poles along each path in the order of chainage;
  // the snaps are kept there only (NearestOf no longer answers).
  void KeepNear();
  void MakeStops();
  // After MakeStops(): the wire poles along a path, and the paths of a wire pole, the nearest
  // first (none for any other pole).
  std::span<const PathStop> StopsOf(std::uint32_t path) const;
  SnapList SnapsOf(std::size_t pole) const;
  // After MakeStops(), for a pole that is no wire pole: the paths within the reach of its
  // position, and those within the side limit of its first wire point.
  std::span<const NearPath> NearPole(std::size_t pole) const { return near_.Of(pole, 0); }
  std::span<const NearPath> NearWire(std::size_t pole) const { return near_.Of(pole, 1); }
  TrackSnap SnapAt(std::uint32_t stop) const { return stops_[stop].Snap(); }
  // Drops the snaps and the stops: only ClassOf may be used after.
  void ReleaseStops() {
    snapBegin_ = decltype(snapBegin_)();
    refs_ = decltype(refs_)();
    stopBegin_ = decltype(stopBegin_)();
    stops_ = decltype(stops_)();
    near_ = {};
  }

 private:
  struct Snapped;
  // Lists one after another: list k is items [begin[k], begin[k + 1]); lists 2i and 2i + 1
  // are those of poles[i] (in increasing order).
  struct NearLists {
    std::vector<std::uint32_t> poles;
    std::vector<std::uint32_t> begin{0};
    std::vector<NearPath> items;
    std::span<const NearPath> Of(std::size_t pole, int list) const {
      const auto it = std::lower_bound(poles.begin(), poles.end(), pole);
      if (it == poles.end() || *it != pole) return {};
      const std::size_t k = 2 * static_cast<std::size_t>(it - poles.begin()) + list;
      return {items.data() + begin[k], items.data() + begin[k + 1]};
    }
  };
  void IndexPaths(int threads);
  // The cells segment a-b passes, appended to `cells`.
  void SegmentCells(const PathPoint& a, const PathPoint& b,
                    std::vector<std::pair<std::int64_t, std::int64_t>>& cells) const;
  void SnapPoles(std::size_t from, std::size_t to, Snapped& out) const;

  const TrackNetwork& net_;
  const PoleTable& poles_;
  const PoleTypeTable& types_;
  SnapLimits limits_;
  int threads_;
  double cell_ = 64;
  CellBuckets<std::uint32_t> paths_;  // the paths that pass each cell of the plan
  std::vector<PoleClass> class_;
  std::vector<float> distance_;           // to the nearest path; above the reach for none
  std::vector<std::uint32_t> snapBegin_;  // per pole, into stops_ or refs_; one more at the end
  // Until MakeStops(), by pole: a wire pole's paths, the nearest first; any other pole's
  // nearest path, if any. After, by path (stopBegin_), the wire poles' only, and refs_ holds
  // the places of each wire pole's.
  std::vector<PathStop> stops_;
  std::vector<std::uint32_t> refs_;
  std::vector<std::uint32_t> stopBegin_;
  NearLists near_;  // per pole: near its position, then near its first wire point
};

inline constexpr std::uint32_t kNoPath = 0xFFFFFFFFu;

inline TrackSnap SnapList::Iterator::operator*() const {
  return owner_->SnapAt(*at_);
}

}  // namespace trelin
