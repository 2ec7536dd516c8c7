/*
 * Converts the program's text to UTF-8 and writes it: PrintLine passes each line through
 * ConsoleText, while ConsoleName decodes a lone name as a whole.
 */
#include "cli/console_text.h"

#include "base/encoding.h"

namespace trelin::cli {

std::string ConsoleText(std::string_view bytes) {
  return Utf8FromMixed(bytes);
}

std::string ConsoleName(std::string_view name) {
  return EncodeUtf8(DecodeText(name));
}

void PrintLine(std::FILE* stream, std::string_view text) {
  const std::string line = ConsoleText(text) + '\n';
  std::fwrite(line.data(), 1, line.size(), stream);
}

}  // namespace trelin::cli
