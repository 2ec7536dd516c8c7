#pragma once
// Text tests of the program: names, titles and keywords compare without regard to letter case
// (ASCII letters; other bytes compare as they are).
#include <string>
#include <string_view>
#include <vector>

namespace trelin {

inline char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}
std::string LowerText(std::string_view text);
bool EqualNoCase(std::string_view a, std::string_view b);
// `token` is the keyword `word`, given in lower case, in any letter case: most tokens differ
// from it in the first byte, which is looked at first.
inline bool IsWord(std::string_view token, std::string_view word) {
  return token.size() == word.size() && !word.empty() && LowerAscii(token[0]) == word[0] &&
         EqualNoCase(token, word);
}
// True when `needle` occurs in `text`, letter case ignored.
bool ContainsNoCase(std::string_view text, std::string_view needle);
// Position of `needle` in `text` without regard to case, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view needle);

// True when `text` matches `pattern` as a whole, letter case ignored: "*" stands for any run of
// characters (none too), "?" for any one.
bool MatchesWildcard(std::string_view pattern, std::string_view text);

// Splits at every single blank: "a  b" gives "a", "", "b"; "" gives one empty word.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

}  // namespace trelin
