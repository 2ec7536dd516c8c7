#pragma once
// Bytes from files (paths, settings, scenery names) as the windows show them: valid UTF-8 as
// UTF-8, anything else as Windows-1250, the code page of Polish sceneries.
#include <QString>
#include <string_view>

namespace trelin::widgets {

// The text of `bytes` for display, decoded as DecodeText decodes it.
QString DisplayText(std::string_view bytes);

}  // namespace trelin::widgets
