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

// The Windows-1250 bytes of UTF-8 text, for the names of a trelin.ini saved as UTF-8, which
// must match the sceneries' bytes. Bytes that are not well-formed UTF-8 stay as they are; a
// character the code page lacks becomes "?" and sets `lossy` when it is given.
std::string Cp1250FromUtf8(std::string_view utf8, bool* lossy = nullptr);

// UTF-8 for a terminal from bytes that may mix both encodings (a UTF-8 message holding a
// Windows-1250 file name): each well-formed UTF-8 sequence stays, each other byte is read as
// Windows-1250.
std::string Utf8FromMixed(std::string_view bytes);

// `bytes` read as DecodeText reads them, with the capital letters of ASCII and of Polish in
// lower case: two names the user cannot tell apart in a list compare equal.
std::u32string FoldedText(std::string_view bytes);

}  // namespace trelin
