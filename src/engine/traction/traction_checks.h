#pragma once
// What a train meets under the traction wires of a module: the chains that power runs along,
// the steps where a pantograph passes from one wire to a lower one, the contact points over a
// track too low or too high above its rails, the wire poles whose contact points lie beside
// every track, and the wires that no source feeds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/pole_roles.h"
#include "engine/traction/rail_heights.h"
#include "engine/wires/traction_geometry.h"

namespace trelin {

// The contact wire of one traction node as the checks take it.
struct TractionSpan {
  std::int64_t a = 0, b = 0;  // records (1-based) of the poles at end 1 and end 2; 0: not known
  TractionPoint p[2];         // the straight contact wire from end 1 to end 2
  std::uint32_t power = 0;    // index into TractionInput::powerNames
};

// The limits a train holds the wires to.
inline constexpr double kJointTolerance = 0.025;  // m on each axis: ends that form a chain
inline constexpr double kPantographReach = 0.5;   // m beside the pantograph's centre
inline constexpr double kHighestDrop = 0.15;      // m below the wire the pantograph leaves
inline constexpr double kLowestContact = 5.0, kHighestContact = 6.5;  // m above the rails

struct TractionInput {
  std::vector<TractionSpan> spans;
  std::vector<std::string> powerNames;
  std::vector<std::string> sources;    // the power sources there are, by name
  std::vector<PoleRole> roles;         // of record n at n - 1; empty: every pole a line pole
  const RailHeights* rails = nullptr;  // the tracks, when known
};

struct TractionReport {
  std::int64_t nodes = 0, chains = 0, steps = 0, unpowered = 0;
  std::int64_t heights = 0, beside = 0;    // poles; with the tracks only
  std::vector<std::uint32_t> chainOf;      // of each span, numbered from 0 in the spans' order
  std::vector<std::uint8_t> powered;       // of each span
  std::vector<std::int64_t> problemPoles;  // records, increasing, each once
};

// The checks of `input`; with `threads` above 0 that many threads share the work.
TractionReport CheckTraction(const TractionInput& input, int threads);

}  // namespace trelin
