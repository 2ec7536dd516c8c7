#include "editing/include_line.h"

#include "engine/scenery/scenery_parse.h"

namespace trelin::editing {
namespace {

// An include name as the reader compares names: "/" written "\", any letter case.
std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = c == '/' ? '\\' : (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return key;
}

// The line end that starts at `at` of `text` (a CR or an LF there).
std::string LineEndAt(std::string_view text, std::size_t at) {
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

bool EndsLine(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

std::string IncludeLine(std::string_view moduleName) {
  return "include " + std::string(moduleName) + " end";
}

bool IncludesModule(ParameterTokens& tokens, std::string_view moduleName) {
  static const PoleTypeTable kNoTypes;
  const std::string wanted = NameKey(moduleName);
  ParseContext context;
  context.types = &kNoTypes;
  context.poleType = [](std::string_view) { return 0; };
  context.fileOf = [&](std::string_view name) -> std::int64_t {
    return NameKey(name) == wanted ? 0 : -1;
  };
  context.keepTracks = false;
  ParsedFile parsed;
  ParseSceneryFile(tokens, context, parsed);
  return !parsed.includes.empty();
}

bool IncludesModule(std::string_view scenery, std::string_view moduleName) {
  ParameterTokens tokens(scenery, {}, false);
  return IncludesModule(tokens, moduleName);
}

LineEnds LineEndsOf(std::string_view scenery) {
  LineEnds ends;
  const std::size_t at = scenery.find_first_of("\r\n");
  if (at != std::string_view::npos) ends.first = LineEndAt(scenery, at);
  ends.lastEnded = scenery.empty() || EndsLine(scenery.back());
  return ends;
}

std::string IncludeAddition(const LineEnds& ends, std::string_view moduleName, bool unrotate) {
  std::string added = ends.lastEnded ? "" : ends.first;
  if (unrotate) added += "rotate 0 0 0" + ends.first;
  return added + IncludeLine(moduleName) + ends.first;
}

}  // namespace trelin::editing
