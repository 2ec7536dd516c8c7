/*
 * Looks for a named power source in the head of a wire module. The lines up to the first comment
 * are gathered into one text, which is then read token by token until a matching node turns up.
 */
#include "engine/traction/module_source.h"

#include "base/text.h"
#include "engine/scenery/scenery_nodes.h"
#include "engine/scenery/scenery_tokens.h"
#include "platform/line_reader.h"

namespace trelin {
namespace {

constexpr std::size_t kMostBytes = 1 << 20;  // of the lines before the first span

}  // namespace

bool ModuleHasSource(const std::string& path, std::string_view name) {
  platform::LineReader reader;
  if (!reader.Open(path)) return false;
  std::string text;
  std::string_view line;
  // The size is tested before a line is added, so the text can pass the limit by one line.
  while (reader.Next(line) == platform::LineReader::Result::Line && text.size() < kMostBytes) {
    if (line.substr(0, 2) == "//") break;
    text.append(line);
    // Keeps the last word of a line apart from the first of the next.
    text += '\n';
  }
  ParameterTokens tokens(text, {}, false);
  std::string_view token;
  NodeRead read;
  while (tokens.Next(token))
    if (IsWord(token, "node") && ReadNode(tokens, read) == NodeResult::PowerSource &&
        EqualNoCase(read.source.name, name))
      return true;
  return false;
}

}  // namespace trelin
