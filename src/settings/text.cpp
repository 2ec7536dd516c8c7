/*
 * Compares, searches and splits text held as bytes. Letter case is folded one byte at a time
 * through LowerAscii, so lengths and positions stay those of the original text. ContainsNoCase
 * rests on FindNoCase, which in turn confirms its candidates with EqualNoCase.
 */
#include "settings/text.h"

#include <cstring>

namespace trelin {

std::string LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// An empty needle is found at 0. Otherwise candidates are tried from left to right: for "ab" in
// "xAab", the "A" at 1 fails and the "a" at 2 matches, giving 2.
std::size_t FindNoCase(std::string_view text, std::string_view needle) {
  if (needle.empty()) return 0;
  if (text.size() < needle.size()) return std::string_view::npos;
  const char first = LowerAscii(needle[0]);
  const char firstUpper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 32) : first;
  const std::size_t last = text.size() - needle.size();
  // Next place of the first letter in each case, kept between steps so that a long line is
  // scanned once.
  auto next = [&](char c, std::size_t from) -> std::size_t {
    if (from > last) return std::string_view::npos;
    const void* hit = std::memchr(text.data() + from, c, last - from + 1);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
               : std::string_view::npos;
  };
  std::size_t a = next(first, 0);
  std::size_t b = first == firstUpper ? std::string_view::npos : next(firstUpper, 0);
  while (a != std::string_view::npos || b != std::string_view::npos) {
    // npos is the largest size_t, so an exhausted search loses to one that still has a hit.
    std::size_t i = a < b ? a : b;
    if (EqualNoCase(text.substr(i, needle.size()), needle)) return i;
    if (i == a) a = next(first, i + 1);
    if (i == b) b = next(firstUpper, i + 1);
  }
  return std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
  return FindNoCase(text, needle) != std::string_view::npos;
}

// Empty pieces are kept: "a,,b," at ',' gives "a", "", "b" and "", and an empty text gives one
// empty piece. The views point into `text`, whose storage must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = text.find(separator, start);
    if (pos == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

}  // namespace trelin
