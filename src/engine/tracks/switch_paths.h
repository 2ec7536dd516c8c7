#pragma once
// The switches of a track network as the neighbour rule needs them once the paths' points are
// gone: for each diverging path, which of its ends is the toe (where it leaves the straight
// path), and to which side it diverges.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/tracks/track_network.h"
#include "engine/tracks/track_snap.h"

namespace trelin {

class SwitchPaths {
 public:
  struct Switch {
    std::uint32_t straight = kNoPath;  // the straight path beside it
    bool toeLast = false;              // the toe is the diverging path's last point
    bool straightToeLast = false;      // and the straight path's
    std::int8_t side = 0;  // +1: it diverges to the left of the straight path seen from the toe
  };

  SwitchPaths() = default;
  // Reads the switches of `net`, whose points and joints must be there.
  explicit SwitchPaths(const TrackNetwork& net);

  // The switch of a diverging path joined at its toe to a straight one; nullptr for any other.
  const Switch* Of(std::uint32_t path) const {
    const auto it = std::lower_bound(paths_.begin(), paths_.end(), path);
    return it != paths_.end() && *it == path ? &switches_[it - paths_.begin()] : nullptr;
  }
  // Whether walking `path` in direction `dir` (+1 towards its last point) leads away from the
  // toe of its switch (false for a path of no switch).
  bool AwayFromToe(std::uint32_t path, int dir) const {
    const Switch* s = Of(path);
    return s && (dir > 0) != s->toeLast;
  }

 private:
  std::vector<std::uint32_t> paths_;  // the diverging paths, in increasing order
  std::vector<Switch> switches_;      // theirs
};

}  // namespace trelin
