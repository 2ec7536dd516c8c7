#pragma once
// The include by which a scenery file takes in the wire module: found by the scenery grammar,
// and added at the file's end, every other byte of the file kept.
#include <string>
#include <string_view>

#include "engine/scenery/scenery_tokens.h"

namespace trelin::editing {

// "include NAME end".
std::string IncludeLine(std::string_view moduleName);

// True when the scenery file read by `tokens` includes `moduleName` as the scenery reader reads
// it: an "include NAME ... end" whose NAME is the module's, in any letter case, "/" and "\"
// alike; nothing inside a comment of either kind, a node or a block counts.
bool IncludesModule(ParameterTokens& tokens, std::string_view moduleName);
bool IncludesModule(std::string_view scenery, std::string_view moduleName);

// How a scenery file's lines end: its first line end (CR LF, LF or a lone CR; CR LF when it has
// none), and whether its last byte ends a line (an empty file counts as ended).
struct LineEnds {
  std::string first = "\r\n";
  bool lastEnded = true;
};
LineEnds LineEndsOf(std::string_view scenery);

// What is added at the end of a scenery file to include the module: IncludeLine ended as the
// file's lines end, after a line end first when its last line has none. With `unrotate` a line
// "rotate 0 0 0" comes before it, so that the module's world coordinates are not turned.
std::string IncludeAddition(const LineEnds& ends, std::string_view moduleName,
                            bool unrotate = false);

}  // namespace trelin::editing
