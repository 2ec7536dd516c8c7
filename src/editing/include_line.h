#pragma once
// The include line by which a scenery file takes in the wire module, and the rewrite of a
// scenery file that adds it once, every other byte kept.
#include <string>
#include <string_view>

namespace trelin::editing {

// "include NAME end".
std::string IncludeLine(std::string_view moduleName);

// True when a line of `scenery` (a scenery file's bytes; lines end at CR LF, CR or LF) is an
// include of `moduleName`: after NormaliseLine its first word is "include" and its second the
// name, both in any letter case, "/" and "\" alike. A commented-out line ("//include ...")
// is none.
bool IncludesModule(std::string_view scenery, std::string_view moduleName);

// `scenery` with IncludeLine(moduleName) added after its last line, ended as the file's lines
// end (its first line end; CR LF when it has none); a last line without its end gets one
// first. With `unrotate` a line "rotate 0 0 0" comes before it, so that the module's world
// coordinates are not turned. Every byte of `scenery` stays as it was, in its place.
std::string WithInclude(std::string_view scenery, std::string_view moduleName,
                        bool unrotate = false);

}  // namespace trelin::editing
