/*
 * Converts text between UTF-8, Windows-1250 and code points, and folds letters for comparing
 * names. SequenceLength is the one strict UTF-8 reader and AppendUtf8 the one writer; the other
 * functions are loops around them and kUpperHalf, which is indexed to decode a byte and searched
 * to encode a letter. DecodeText settles on one encoding for the whole input, and PlainLetters and
 * FoldedText build on it. Cp1250FromUtf8 and Utf8FromMixed decide anew at each position, so one
 * bad byte does not change how the rest is read.
 */
#include "base/encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>

namespace trelin {
namespace {

// Code points of the bytes 0x80 to 0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence at `at`, or 0; its code point in `code`.
std::size_t SequenceLength(std::string_view bytes, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  unsigned char lead = byte(0);
  code = lead;
  if (lead < 0x80) return 1;
  // A lead of 0x80 to 0xBF gives 0 here, since a continuation byte cannot start a sequence.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // The end is checked before the loop below reads the following bytes, so a sequence cut off by
  // the end of the text counts as ill-formed.
  if (length == 0 || lead > 0xF4 || at + length > bytes.size()) return 0;
  // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  // For C4 85 the lead gives 4, and 4 << 6 | 5 is 0x105.
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // The smallest code point that needs each length, indexed by that length; C0 80 decodes to 0,
  // below 0x80, and is refused as overlong.
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF) return 0;
  if (code >= 0xD800 && code <= 0xDFFF) return 0;
  return length;
}

// The code points of valid UTF-8 in `out`; false at the first ill-formed sequence.
bool DecodeUtf8(std::string_view bytes, std::u32string* out) {
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t code = 0;
    std::size_t length = SequenceLength(bytes, at, code);
    // On failure `out` keeps the code points read so far, so a caller must discard it.
    if (length == 0) return false;
    if (out) out->push_back(code);
    at += length;
  }
  return true;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For example 0x20AC becomes E2 82 AC: its top 4 bits, then 6, then 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  return DecodeUtf8(bytes, nullptr);
}

std::string PlainLetters(std::string_view bytes) {
  static constexpr std::pair<char32_t, char> kPlain[] = {
      {0x0104, 'a'}, {0x0105, 'a'}, {0x0106, 'c'}, {0x0107, 'c'}, {0x0118, 'e'}, {0x0119, 'e'},
      {0x0141, 'l'}, {0x0142, 'l'}, {0x0143, 'n'}, {0x0144, 'n'}, {0x00D3, 'o'}, {0x00F3, 'o'},
      {0x015A, 's'}, {0x015B, 's'}, {0x0179, 'z'}, {0x017A, 'z'}, {0x017B, 'z'}, {0x017C, 'z'},
  };
  std::string out;
  out.reserve(bytes.size());
  for (char32_t c : DecodeText(bytes)) {
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      continue;
    }
    // The table lists capitals and small letters alike, so no lower-casing is needed first; a
    // letter outside it keeps its case.
    const auto plain = std::find_if(std::begin(kPlain), std::end(kPlain),
                                    [c](const auto& p) { return p.first == c; });
    if (plain != std::end(kPlain))
      out += plain->second;
    else
      AppendUtf8(c, out);
  }
  return out;
}

std::string Cp1250FromUtf8(std::string_view utf8, bool* lossy) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(utf8, at, code);
    // An ill-formed byte is copied alone and reading resumes at the very next byte, which may
    // start a good sequence. ASCII is the same in both encodings and takes the same path.
    if (length == 0 || code < 0x80) {
      out += utf8[at++];
      continue;
    }
    at += length;
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), code);
    if (found != kUpperHalf.end()) {
      // The position in the table gives the byte: 0x0105 stands at index 57, so it becomes 0xB9.
      out += static_cast<char>(0x80 + (found - kUpperHalf.begin()));
    } else {
      out += '?';
      // The flag is only ever set, never cleared, so the caller must start it at false and may
      // share it over several calls.
      if (lossy) *lossy = true;
    }
  }
  return out;
}

std::string Utf8FromMixed(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t code = 0;
    std::size_t length = SequenceLength(bytes, at, code);
    if (length == 0) {
      // The index cannot be negative: SequenceLength accepts every byte below 0x80, so a failing
      // one is 0x80 or more. A lone B9 is read as 0x0105 and written as C4 85.
      code = kUpperHalf[static_cast<unsigned char>(bytes[at]) - 0x80];
      length = 1;
    }
    AppendUtf8(code, out);
    at += length;
  }
  return out;
}

std::u32string FoldedText(std::string_view bytes) {
  std::u32string text = DecodeText(bytes);
  for (char32_t& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c += 32;
      continue;
    }
    // Each Polish capital but Ó lies one below its small letter.
    static constexpr char32_t kCapitals[] = {0x0104, 0x0106, 0x0118, 0x0141, 0x0143,
                                             0x00D3, 0x015A, 0x0179, 0x017B};
    if (std::find(std::begin(kCapitals), std::end(kCapitals), c) != std::end(kCapitals))
      c = c == 0x00D3 ? 0x00F3 : c + 1;
  }
  return text;
}

std::u32string DecodeCp1250(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    text.push_back(byte < 0x80 ? char32_t(byte) : char32_t(kUpperHalf[byte - 0x80]));
  }
  return text;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

std::optional<std::string> EncodeCp1250(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const auto byte = std::find(kUpperHalf.begin(), kUpperHalf.end(), c);
    // One character without a byte gives up the whole result, where Cp1250FromUtf8 would write a
    // question mark.
    if (byte == kUpperHalf.end()) return std::nullopt;
    out += static_cast<char>(0x80 + (byte - kUpperHalf.begin()));
  }
  return out;
}

std::u32string DecodeText(std::string_view bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  if (DecodeUtf8(bytes, &text)) return text;
  // A fresh decoding from the first byte replaces whatever DecodeUtf8 left in `text`, so the two
  // readings never mix.
  return DecodeCp1250(bytes);
}

}  // namespace trelin
