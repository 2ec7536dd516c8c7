/*
 * Tells the encoding of path text from its bytes and recodes it through UTF-32, towards the host
 * in PathOfText and away from it in TextOfPath. Both return their input as it is when no recoding
 * is needed.
 */
#include "platform/path_text.h"

#include <algorithm>

#include "base/encoding.h"

namespace trelin::platform {
namespace {

#ifdef _WIN32
constexpr TextEncoding kHostEncoding = TextEncoding::Cp1250;
#else
constexpr TextEncoding kHostEncoding = TextEncoding::Utf8;
#endif

std::u32string DecodeAs(std::string_view bytes, TextEncoding encoding) {
  return encoding == TextEncoding::Cp1250 ? DecodeCp1250(bytes) : DecodeText(bytes);
}

std::optional<std::string> EncodeAs(std::u32string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::Cp1250) return EncodeCp1250(text);
  return EncodeUtf8(text);
}

}  // namespace

TextEncoding EncodingOf(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return TextEncoding::Utf8;
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return TextEncoding::Ascii;
  // Polish letters in Windows-1250 seldom form valid UTF-8: "ó" is the byte F3, which would need
  // three continuation bytes after it.
  return IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1250;
}

std::string PathOfText(const std::string& text) {
  const TextEncoding encoding = EncodingOf(text);
  if (encoding == TextEncoding::Ascii || encoding == kHostEncoding) return text;
  return EncodeAs(DecodeAs(text, encoding), kHostEncoding).value_or(text);
}

std::optional<std::string> TextOfPath(const std::string& path, TextEncoding encoding) {
  // A path of ASCII characters has the same bytes in either encoding, so it is never refused.
  if (encoding == TextEncoding::Ascii || encoding == kHostEncoding ||
      EncodingOf(path) == TextEncoding::Ascii)
    return path;
  return EncodeAs(DecodeAs(path, kHostEncoding), encoding);
}

}  // namespace trelin::platform
