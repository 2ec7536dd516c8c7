#pragma once
// Bytes from files (paths, settings, scenery names) as the windows show them: valid UTF-8 as
// UTF-8, anything else as Windows-1250, the code page of Polish sceneries.
#include <QString>
#include <string_view>

namespace trelin::widgets {

// The text of `bytes` for display, decoded as DecodeText decodes it.
QString DisplayText(std::string_view bytes);

// The text of a message, which may join the program's UTF-8 words to a name in the sceneries'
// code page: each well-formed UTF-8 sequence as UTF-8, each other byte as Windows-1250.
QString MessageText(std::string_view bytes);

}  // namespace trelin::widgets
