#pragma once
// The nodes and blocks of the scenery grammar that the reader reads past or takes tracks from.
#include <string>
#include <string_view>

#include "engine/scenery/scenery_tokens.h"
#include "engine/tracks/track_network.h"

namespace trelin {

// A number as the grammar writes it: the whole token is an optional sign, digits with at most
// one point and an optional exponent; its value must be finite and within 1e7 (ten thousand
// kilometres), so that no later arithmetic overflows. False otherwise.
bool ReadSceneryNumber(std::string_view token, double& value);

// The rail track of a node: one path, or two for a switch (straight, then diverging).
struct RailTrack {
  int paths = 0;
  std::string_view name;  // the node's NAME, valid while its tokens are
  BezierPath path[2];
  TrackKind kind[2] = {TrackKind::Normal, TrackKind::Normal};
};

// A traction wire, the wire that trains take their power from: the straight contact wire from
// end 1 to end 2, the messenger above it. Points are x, height, y in the file's coordinates.
struct TractionNode {
  std::string power;  // the power source's name; "none": a constant voltage
  double voltage = 0, maxCurrent = 0, resistivity = 0;
  std::string material;
  double thickness = 0, damage = 0;
  double contact[2][3] = {}, messenger[2][3] = {};
  double minHeight = 0, dropperSpacing = 0;
  int wires = 0;
  double wireOffset = 0;
  bool visible = false;
  std::string parallel;  // the wire it runs beside, or empty
};

// A power source of traction wires.
struct PowerSourceNode {
  std::string name;
  double at[3] = {};  // x, height, y
  double voltage = 0;
};

// What reading one node gives.
struct NodeRead {
  RailTrack rail;
  bool other = false;  // a track read past (road, river, cross, tributary)
  TractionNode traction;
  PowerSourceNode source;
};

enum class NodeResult {
  Passed,       // a node read past to its end word, tracks that are not rails among them
  Rail,         // a rail track, in `rail`
  Traction,     // a traction wire, in `traction`
  PowerSource,  // a traction power source, in `source`
  Dropped       // bad or cut short: nothing of it counts
};

// Reads the node after its "node" word, up to and with its end word: the end word of its type,
// never a bare "end" where the type has its own. A "node" word before the end word means the
// end word is missing: the node is dropped and that word is left to be read again.
NodeResult ReadNode(ParameterTokens& tokens, NodeRead& read);

// Reads past a block to `endWord` (any letter case). With `resync`, a "node" word first drops
// the block and is left to be read again. False when the block is dropped or cut short.
bool SkipToEndWord(ParameterTokens& tokens, std::string_view endWord, bool resync);

// The end word of a top-level block that opens with `word` ("event" ends with "endevent"),
// or "" when `word` opens none.
std::string_view BlockEndWord(std::string_view word);

}  // namespace trelin
