#pragma once
// Paths as trelin.ini holds them: a line of text in the file's own encoding, which need not be
// the host's. Windows opens paths in its ANSI code page, taken here as Windows-1250 (Polish),
// other hosts in UTF-8; users save trelin.ini in either.
#include <optional>
#include <string>
#include <string_view>

namespace trelin::platform {

enum class TextEncoding {
  Ascii,   // no byte above 127: the same in both
  Utf8,    // a UTF-8 byte order mark, or bytes above 127 that form valid UTF-8
  Cp1250,  // bytes above 127 that do not
};
TextEncoding EncodingOf(std::string_view bytes);

// The host's path for a path written as `text`, in whichever encoding that line is; a line that
// has no form in the host's encoding is taken as it stands.
std::string PathOfText(const std::string& text);

// The text to write for the host's `path` into a file in `encoding` (an all-ASCII file takes
// the host's form); nothing when the path has no form in that encoding.
std::optional<std::string> TextOfPath(const std::string& path, TextEncoding encoding);

}  // namespace trelin::platform
