#pragma once
// How the editing commands read the pair of poles from a comment line of trelin.scm
// ("// 5-7 7-5"). The two removals read it by different rules, kept side by side here.
#include <cstdint>
#include <string>
#include <string_view>

namespace trelin::editing {

// Wire removal: true when `line` holds "//" and its second word, split at "-", names the poles
// `id1` and `id2` in either order (the leading numbers of its first two pieces).
bool NamesPair(std::string_view line, double id1, double id2);

// True when a line of the file at `path` names the pair as NamesPair reads it; false when none
// does, and for a file that cannot be read (or is no regular file) or a line longer than the
// program holds. Reads in large blocks and looks only at the lines that hold "//": a module of
// a million spans is read through at the disk's pace.
bool FileNamesPair(const std::string& path, double id1, double id2);

// True for a comment line of the redundant-wire removal: one that begins with "//".
bool IsCommentLine(std::string_view line);

// Redundant-wire removal: the order-free key of a comment line, from the first word that holds
// "-": its first two pieces as written, the one of smaller value first, joined by a blank, in
// lower case so that keys compare without regard to letter case. Empty when no word holds "-"
// or the two values are equal.
std::string PairKey(std::string_view line);

// The plan: the two PoleIDs of a comment line as the engine writes it ("// 5-7 7-5"): a line
// that begins with "//" whose second word is two runs of decimal digits joined by "-", naming
// two different poles. False for any other line (nothing is guessed from a damaged one).
bool SpanIds(std::string_view line, std::int64_t& id1, std::int64_t& id2);

}  // namespace trelin::editing
