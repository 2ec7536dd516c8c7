#pragma once
// What a pole finds along its tracks: on each branch of each side, the first mast with poles
// it can be joined to, and which of them it proposes to, the overlap and branch rules applied.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/pairing/side_set.h"
#include "engine/records/pole_table.h"
#include "engine/tracks/switch_paths.h"
#include "engine/tracks/track_snaps.h"
#include "engine/tracks/track_walk.h"

namespace trelin {

// Poles this close along a path stand at one mast.
inline constexpr double kStationLength = 1.5;

// The state of the poles that the rule's steps share: which side of each pole its track runs
// to (its axis) and which sides an anchor has closed. An anchor ends the wire of one wire point:
// a mast over two tracks goes on along the other.
struct TrackPoles {
  std::vector<float> axisX, axisY;  // unit plan direction of the pole's track; 0, 0 for none
  std::vector<SideSet> closed;      // on any path
  // Poles inside a switch that serve its diverging path only: met by no walk that enters the
  // switch at its toe, and their own walks end there.
  std::vector<std::uint8_t> branchOnly;
  std::unordered_map<std::uint64_t, SideSet> closedOn;  // the same by pole and wire point
  static std::uint64_t Key(std::size_t pole, std::uint32_t point) {
    return static_cast<std::uint64_t>(pole) << 32 | point;
  }
  bool Closed(std::size_t pole, std::uint32_t point, int side) const {
    if (!closed[pole].Has(side)) return false;
    const auto it = closedOn.find(Key(pole, point));
    return it != closedOn.end() && it->second.Has(side);
  }
  void Close(std::size_t pole, std::uint32_t point, int side) {
    closed[pole].Add(side);
    closedOn[Key(pole, point)].Add(side);
  }
  // The side of pole n that faces a walk arriving along (ax, ay): +1 or -1.
  int Facing(std::size_t n, double ax, double ay) const {
    return -(ax * axisX[n] + ay * axisY[n]) >= 0 ? 1 : -1;
  }
};

struct WindowLimits {
  double min = 0, max = 0, reach = 0;  // the distance window, and how far a walk goes
  // Whether a span from a to b lies in the distance window and is no steeper than a wire hangs:
  // it rises at most a quarter of its length in plan (poles of two lines that cross at other
  // heights are no span).
  bool Holds(const Pole& a, const Pole& b) const {
    const double d = PoleDistance(a, b);
    const double rise = std::fabs(b.z - a.z), plan = std::sqrt(std::max(0.0, d * d - rise * rise));
    return min <= d && d <= max && rise <= kSteepest * plan;
  }
  static constexpr double kSteepest = 0.25;
};

// A proposal of a pole on one of its sides, and the side of the other pole that faces it.
struct SideProposal {
  std::uint32_t to;
  std::int8_t side, facing;
};

// A pole met by MastWalks: its wire point over the track, its place across the track seen
// along side +1 of the pole walked from, and whether that walk went along side +1.
struct MastHit {
  std::uint32_t pole, point;
  double placed;
  bool forward;
};

// What one side of a pole found.
struct SideFinding {
  bool found = false;    // a pole it could be joined to, on some branch
  bool gap = false;      // none, but a pole stands farther along than a span reaches
  bool crowded = false;  // its mast holds other poles too (an overlap)
  std::vector<SideProposal> proposals;
};

class TrackFronts {
 public:
  TrackFronts(const PoleTable& poles, const TrackSnaps& snaps, const SwitchPaths& switches,
              const TrackWalker& walker, const TrackPoles& state, const WindowLimits& window)
      : poles_(poles),
        snaps_(snaps),
        switches_(switches),
        walker_(walker),
        state_(state),
        window_(window) {}

  // The first poles that wire pole `n` can be joined to on its side `side` (+1 along its
  // axis), one mast per branch, each pole once; with `respectClosed` a pole whose facing side
  // an anchor has closed is passed over (the walk goes on to the next mast).
  void FrontsOf(std::size_t n, int side, bool respectClosed, std::vector<WalkHit>& out) const;
  // The same for a walk from any start, for pole `from`.
  void FrontsFrom(std::size_t from, WalkStart start, bool respectClosed,
                  std::vector<WalkHit>& out) const;
  // Every pole that anchor `from` can be joined to on a walk from `start`, not only the first
  // mast of each branch, the poles that serve a diverging path only among them: each pole once,
  // by its shortest walk, in the window and within the reach of a walk.
  void AnchorHits(std::size_t from, WalkStart start, std::vector<WalkHit>& out) const;
  // Whom wire pole `n` proposes to on side `side`: per branch the pole of the first mast that
  // matches it (by their order across the track where the masts hold several poles), and of two
  // proposals on different branches within 2.5 m of each other the one on the straighter route.
  // The proposals are appended to `proposals`; `mastHits` are MastWalks(n).
  SideFinding Propose(std::size_t n, int side, const std::vector<MastHit>& mastHits,
                      std::vector<SideProposal>& proposals) const;
  // The poles within a mast's length of wire pole n along its nearest path, both ways, for
  // Propose on either side.
  void MastWalks(std::size_t n, std::vector<MastHit>& hits) const;

  // The walk that leaves pole n's snap `snap` on its side `side`.
  WalkStart StartOf(std::size_t n, const TrackSnap& snap, int side) const;
  // The same from n's snap on `path` (its nearest path when it has none there).
  WalkStart StartOnPath(std::size_t n, std::uint32_t path, int side) const;

 private:
  bool Acceptable(std::size_t from, const WalkHit& hit, bool respectClosed) const;
  // Whether a walk of pole `from` meets `hit`: a pole that serves a diverging path only is met
  // only by walks towards the toe of its switch, or by an anchor's.
  bool Meets(const WalkHit& hit, bool anchor) const;
  // How far a walk of pole n from `start` may go: a pole that serves a diverging path only
  // walks towards its switch's toe up to the toe.
  double ReachOf(std::size_t n, const WalkStart& start, double reach) const;
  // Whether a walk from wire pole n on its side `side`, along a track that no anchor has closed,
  // meets a pole beyond the window's maximum within a few spans' length: the wire stops short of
  // a pole it should have reached, where a pole is missing, not where the wire ends by design.
  bool GapAhead(std::size_t n, int side) const;
  // The poles at n's own mast that still take a span on side `side`, n among them, with their
  // places across the track seen along that side.
  void OwnMast(std::size_t n, int side, const std::vector<MastHit>& hits,
               std::vector<std::pair<std::uint32_t, double>>& out) const;

  const PoleTable& poles_;
  const TrackSnaps& snaps_;
  const SwitchPaths& switches_;
  const TrackWalker& walker_;
  const TrackPoles& state_;
  WindowLimits window_;
};

}  // namespace trelin
