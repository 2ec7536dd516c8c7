#pragma once
// Bytes from files (paths, settings, scenery names) as the windows show them: valid UTF-8 as
// UTF-8, anything else as Windows-1250, the code page of Polish sceneries.
#include <QString>
#include <string>
#include <string_view>

namespace trelin::widgets {

// True when `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// `bytes` read as Windows-1250, given as UTF-8. The five bytes the code page leaves undefined
// become the control characters of the same number, as Windows maps them.
std::string Windows1250ToUtf8(std::string_view bytes);

// The text of `bytes` for display.
QString DisplayText(std::string_view bytes);

}  // namespace trelin::widgets
