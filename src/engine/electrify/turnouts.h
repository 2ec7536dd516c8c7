#pragma once
// The switches of a track network as the electrification lays them out: for each diverging
// path, the straight path beside it, which of their ends is the toe, and the side it leaves to.
#include <cstdint>
#include <vector>

#include "engine/tracks/track_network.h"

namespace trelin::electrify {

struct Turnout {
  std::uint32_t diverging = 0, straight = 0;
  PathEnd divergingToe = 0, straightToe = 0;
  int side = 0;  // +1: the diverging path leaves to the left of the straight one, seen from the toe
};

class Turnouts {
 public:
  // Reads the switches of `net`, whose points must be there.
  explicit Turnouts(const TrackNetwork& net);

  // The turnout of a diverging path; nullptr for a path of no switch or a switch whose two
  // paths do not meet at a toe.
  const Turnout* OfDiverging(std::uint32_t path) const;
  // The turnout whose straight path is `path`, or nullptr.
  const Turnout* OfStraight(std::uint32_t path) const;
  const std::vector<Turnout>& All() const { return all_; }

 private:
  std::vector<Turnout> all_;
  std::vector<std::int32_t> byDiverging_, byStraight_;  // by path: index into all_, or -1
};

}  // namespace trelin::electrify
