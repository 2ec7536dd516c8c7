#include "base/polish_order.h"

#include <algorithm>
#include <cstdint>

#include "base/encoding.h"

namespace trelin {
namespace {

// q, v and x stand in it too, in their Latin places, though no Polish word needs them.
constexpr char32_t kFullAlphabet[] = U"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

// The lower-case form of the letters of Latin-1 and Latin Extended-A, where the sceneries'
// code page takes its letters from; others stay as they are.
char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x137 && c % 2 == 0) return c + 1;
  if (c >= 0x139 && c <= 0x148 && c % 2 == 1) return c + 1;
  if (c >= 0x14A && c <= 0x177 && c % 2 == 0) return c + 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E && c % 2 == 1) return c + 1;
  return c;
}

// A letter's place in the order: what is not a letter of the alphabet keeps its code point,
// ahead of the letters when it is ASCII and behind them otherwise.
std::uint32_t Weight(char32_t c) {
  c = Lower(c);
  constexpr std::size_t kLetters = sizeof(kFullAlphabet) / sizeof(char32_t) - 1;
  for (std::size_t i = 0; i < kLetters; ++i)
    if (kFullAlphabet[i] == c) return 0x80 + static_cast<std::uint32_t>(i);
  return c < 0x80 ? c : 0x80 + kLetters + c;
}

std::vector<std::uint32_t> KeyOf(std::string_view name) {
  std::vector<std::uint32_t> key;
  for (char32_t c : DecodeText(name)) key.push_back(Weight(c));
  return key;
}

bool BytesLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

bool Less(const std::vector<std::uint32_t>& ka, std::string_view a,
          const std::vector<std::uint32_t>& kb, std::string_view b) {
  if (ka != kb) return ka < kb;
  return BytesLess(a, b);
}

}  // namespace

bool PolishLess(std::string_view a, std::string_view b) {
  return Less(KeyOf(a), a, KeyOf(b), b);
}

void SortPolish(std::vector<std::string>& names) {
  // The keys once per name, not once per comparison.
  std::vector<std::pair<std::vector<std::uint32_t>, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) keyed.emplace_back(KeyOf(name), std::move(name));
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    return Less(x.first, x.second, y.first, y.second);
  });
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

}  // namespace trelin
