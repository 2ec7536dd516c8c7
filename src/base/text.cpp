#include "base/text.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

namespace {

bool MatchesAt(std::string_view text, std::size_t i, std::string_view needle) {
  return EqualNoCase(text.substr(i, needle.size()), needle);
}

// The first place from `from` on where the first letter of `needle` stands, in either case,
// found with memchr for each case and kept between steps so that a long text is scanned once.
std::size_t FindByFirstLetter(std::string_view text, std::string_view needle, std::size_t from) {
  const char first = LowerAscii(needle[0]);
  const char firstUpper = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 32) : first;
  const std::size_t last = text.size() - needle.size();
  auto next = [&](char c, std::size_t at) -> std::size_t {
    if (at > last) return std::string_view::npos;
    const void* hit = std::memchr(text.data() + at, c, last - at + 1);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
               : std::string_view::npos;
  };
  std::size_t a = next(first, from);
  std::size_t b = first == firstUpper ? std::string_view::npos : next(firstUpper, from);
  while (a != std::string_view::npos || b != std::string_view::npos) {
    std::size_t i = a < b ? a : b;
    if (MatchesAt(text, i, needle)) return i;
    if (i == a) a = next(first, i + 1);
    if (i == b) b = next(firstUpper, i + 1);
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view needle) {
  if (needle.empty()) return 0;
  if (text.size() < needle.size()) return std::string_view::npos;
  std::size_t from = 0;
#if defined(__SSE2__) || defined(_M_X64)
  // Sixteen places at a time: those where the first two characters agree once ASCII letters
  // are put in lower case by setting bit 5 (which only ever adds candidates) are tested.
  if (needle.size() >= 2 && text.size() >= 17) {
    const __m128i bit5 = _mm_set1_epi8(0x20);
    const __m128i c0 = _mm_set1_epi8(static_cast<char>(needle[0] | 0x20));
    const __m128i c1 = _mm_set1_epi8(static_cast<char>(needle[1] | 0x20));
    const std::size_t last = text.size() - needle.size();
    auto candidates = [&](std::size_t at) {
      const char* p = text.data() + at;
      const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), bit5);
      const __m128i b =
          _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), bit5);
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, c0), _mm_cmpeq_epi8(b, c1))));
    };
    for (std::size_t at = 0; at <= last; at += 16) {
      // The last block ends at the end of the text and skips the places already tested.
      const std::size_t start = std::min(at, text.size() - 17);
      unsigned mask = candidates(start) >> (at - start);
      for (; mask; mask &= mask - 1) {
        const std::size_t i = at + static_cast<std::size_t>(std::countr_zero(mask));
        if (i <= last && MatchesAt(text, i, needle)) return i;
      }
    }
    return std::string_view::npos;
  }
#endif
  return FindByFirstLetter(text, needle, from);
}

bool ContainsNoCase(std::string_view text, std::string_view needle) {
  return FindNoCase(text, needle) != std::string_view::npos;
}

bool MatchesWildcard(std::string_view pattern, std::string_view text) {
  // Greedy with one step back to the last star: linear in practice, never exponential.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(text[t]))) {
      ++p, ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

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
