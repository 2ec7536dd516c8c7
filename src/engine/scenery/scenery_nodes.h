#pragma once
// The nodes and blocks of the scenery grammar that the reader reads past or takes tracks from.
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

enum class NodeResult {
  Passed,  // a node read past to its end word, tracks that are not rails among them
  Rail,    // a rail track, in `rail`
  Dropped  // bad or cut short: nothing of it counts
};

// Reads the node after its "node" word, up to and with its end word: the end word of its type,
// never a bare "end" where the type has its own. A "node" word before the end word means the
// end word is missing: the node is dropped and that word is left to be read again. `other` is
// set for the tracks read past (road, river, cross, tributary).
NodeResult ReadNode(ParameterTokens& tokens, RailTrack& rail, bool& other);

// Reads past a block to `endWord` (any letter case). With `resync`, a "node" word first drops
// the block and is left to be read again. False when the block is dropped or cut short.
bool SkipToEndWord(ParameterTokens& tokens, std::string_view endWord, bool resync);

// The end word of a top-level block that opens with `word` ("event" ends with "endevent"),
// or "" when `word` opens none.
std::string_view BlockEndWord(std::string_view word);

}  // namespace trelin
