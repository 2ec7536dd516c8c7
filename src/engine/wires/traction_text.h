#pragma once
// The text of the traction nodes and of the power source node, as the module writes them: the
// node's words on lines of their own, each point x, height, y on its own line, every line ended
// by CR LF, an empty line after each node.
#include <string>
#include <string_view>

#include "engine/wires/traction_geometry.h"
#include "settings/settings.h"

namespace trelin {

// Written for every traction node: the line's resistivity (ohm/km), material, thickness (mm),
// damage; the messenger's lowest height above the contact wire (m) and the droppers' spacing
// (m); the offset of two contact wires where the rows give none.
inline constexpr const char* kTractionLine = ".075 cu 3 0";
inline constexpr const char* kTractionHanging = ".4 4";
inline constexpr double kDefaultWireOffset = 0.04;

class TractionText {
 public:
  explicit TractionText(const Settings& settings);

  // Appends the traction node of `wire`.
  void Append(const TractionWire& wire, std::string& out) const;
  // The node of the power source that the wires name, at `at`.
  std::string SourceNode(const TractionPoint& at) const;
  // The WIRES of a node: the section's, three for twin contact rows that draw droppers.
  int WiresOf(const TractionWire& wire) const;

 private:
  std::string head_, values_, visibility_;
  const TractionSettings& settings_;
};

// "x h y" of a point, its numbers as NumberText writes them.
void AppendPointText(std::string& out, const TractionPoint& p);

}  // namespace trelin
