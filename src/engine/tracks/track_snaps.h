#pragma once
// Where each pole stands against the tracks: its wire points (WirePoints), the paths they lie
// over, and the poles along each path in the order of their chainage.
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/records/pole_table.h"
#include "engine/tracks/path_index.h"
#include "engine/tracks/path_stop.h"
#include "engine/tracks/snap_list.h"
#include "engine/tracks/track_network.h"
#include "engine/tracks/track_snap.h"
#include "engine/tracks/wire_points.h"
#include "settings/pole_types.h"

namespace trelin {

enum class PoleClass : std::uint8_t {
  Wire,       // a wire point within the limit of a path
  Side,       // none, but within the side limit of one: an anchor, or a misplaced pole
  Trackless,  // no path within the side limit
  Aside,      // set aside before the search (SetAside): it takes no part in it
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
  // Takes a pole out of the search: no stops, no paths near it. Call before KeepNear().
  void SetAside(std::size_t pole) { class_[pole] = PoleClass::Aside; }
  // Makes a pole a wire pole on the path of `snap` (a pole set the other way round, whose arms
  // reach away from its track). Call before MakeStops().
  void MakeWirePole(std::size_t pole, const TrackSnap& snap);
  // The nearest path of any pole within the reach, if any: its snap and the distance. Only
  // before MakeStops().
  bool NearestOf(std::size_t pole, TrackSnap& snap, double& distance) const;
  // The paths within `radius` (at most the reach) of (x, y), each with its nearest point.
  void PathsNear(double x, double y, double radius, std::vector<TrackSnap>& out,
                 std::vector<double>& distance) const {
    paths_.PathsNear(x, y, radius, out, distance);
  }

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
  // After MakeStops(): drops the snaps of the (pole, path) pairs of `drop`, keeping the order of
  // the others (the poles' nearest paths first, the paths' poles by chainage).
  void DropSnaps(std::vector<std::pair<std::uint32_t, std::uint32_t>> drop);
  // After MakeStops(), for a pole that is no wire pole: the paths within the reach of its
  // position, and those within the side limit of its first wire point.
  std::span<const NearPath> NearPole(std::size_t pole) const { return near_.Of(pole, 0); }
  std::span<const NearPath> NearWire(std::size_t pole) const { return near_.Of(pole, 1); }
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
  void SnapPoles(std::size_t from, std::size_t to, Snapped& out) const;

  const TrackNetwork& net_;
  const PoleTable& poles_;
  const PoleTypeTable& types_;
  SnapLimits limits_;
  int threads_;
  PathIndex paths_;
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

}  // namespace trelin
