// The user's manual shown by the help window: docs/podrecznik.txt, embedded by the build.
#include "gui/help/manual.h"

#include <string_view>

namespace trelin::help {

std::string_view ManualBytes();  // made by cmake/embed-text.cmake

const std::string& ManualText() {
  static const std::string text = [] {
    std::string joined;
    for (char c : ManualBytes()) {
      if (c == '\r') continue;
      if (c == '\n') joined += '\r';
      joined += c;
    }
    return joined;
  }();
  return text;
}

}  // namespace trelin::help
