#pragma once
// The structures of a line that a pole belongs to, by which the quality of the neighbour rules
// is told apart: the spans of each kind, found and spurious.
#include <cstdint>
#include <string_view>

namespace trelin::bench {

enum class StructureKind : std::uint8_t {
  OpenLine,   // a pole of a plain run of wire
  Anchor,     // an anchor at a wire's end, beyond its last pole
  Overlap,    // the four poles and two anchors where one tension length hands over to the next
  Throat,     // the poles of a turnout's throat: the main poles around it, the branch's first
              // pole inside the switch, its anchor and the branch's next pole
  Portal,     // a portal's frame and the drop pieces it carries
  Duplicate,  // one of two entries at one point
};
inline constexpr int kStructureKinds = 6;

inline constexpr std::string_view kStructureKindNames[kStructureKinds] = {
    "open_line", "anchor", "overlap", "throat", "portal", "duplicate"};

// The kind of a span between poles of kinds a and b: the structure it belongs to, the rarer
// structure where its poles differ.
inline StructureKind SpanKind(StructureKind a, StructureKind b) {
  constexpr int kRank[kStructureKinds] = {0, 2, 3, 4, 1, 5};
  return kRank[static_cast<int>(a)] >= kRank[static_cast<int>(b)] ? a : b;
}

}  // namespace trelin::bench
