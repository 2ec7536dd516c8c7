#pragma once
// Names and texts from files read as letters: their bytes are UTF-8 when they form valid UTF-8,
// else Windows-1250, the code page of Polish sceneries. The core keeps the bytes as they are;
// this only reads them, for ordering and for display.
#include <optional>
#include <string>
#include <string_view>

namespace trelin {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The code points of `bytes`: as UTF-8 when valid, else byte by byte as Windows-1250 (the five
// bytes the code page leaves undefined become the control characters of the same number, as
// Windows maps them).
std::u32string DecodeText(std::string_view bytes);

// `bytes` as Windows-1250, byte by byte, whether or not they would form UTF-8.
std::u32string DecodeCp1250(std::string_view bytes);

// The UTF-8 bytes of `text`.
std::string EncodeUtf8(std::u32string_view text);

// The Windows-1250 bytes of `text`; nothing when a character has no byte in that code page.
std::optional<std::string> EncodeCp1250(std::u32string_view text);

// `bytes` read as DecodeText reads them, in lower case, with the Polish letters as their plain
// forms (ą a, ć c, ę e, ł l, ń n, ó o, ś s, ź z, ż z): so "[Ścieżka dostępu]", typed in either
// encoding, reads as "[sciezka dostepu]". Other letters stay as their UTF-8.
std::string PlainLetters(std::string_view bytes);

}  // namespace trelin
