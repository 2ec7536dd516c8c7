/*
 * Finds and appends a module's include line in scenery text held in memory, touching no file.
 * WithInclude does not look for an include already there, so a caller that wants only one must ask
 * IncludesModule first.
 */
#include "editing/include_line.h"

#include <vector>

#include "base/numbers.h"
#include "base/text.h"

namespace trelin::editing {
namespace {

// The first line end of `text`, or CR LF when it has none.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  // The bound is tested first because a CR may be the last byte; it then counts as a lone CR.
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

bool IsIncludeOf(std::string_view raw, std::string_view moduleName) {
  std::string line(raw), name(moduleName);
  // Both sides get the same normalising, on copies, so that spelling differences it removes cannot
  // hide a match.
  NormaliseLine(line);
  NormaliseLine(name);
  const std::vector<std::string_view> words = SplitAt(line, ' ');
  return words.size() >= 2 && EqualNoCase(words[0], "include") && EqualNoCase(words[1], name);
}

}  // namespace

std::string IncludeLine(std::string_view moduleName) {
  return "include " + std::string(moduleName) + " end";
}

bool IncludesModule(std::string_view scenery, std::string_view moduleName) {
  std::size_t start = 0;
  while (start < scenery.size()) {
    std::size_t end = scenery.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = scenery.size();
    if (IsIncludeOf(scenery.substr(start, end - start), moduleName)) return true;
    start = end + 1;
    // Takes CR LF as one line end: in "a\r\nb" end is 1, start becomes 2, then 3.
    if (end < scenery.size() && scenery[end] == '\r' && start < scenery.size() &&
        scenery[start] == '\n')
      ++start;
  }
  return false;
}

std::string WithInclude(std::string_view scenery, std::string_view moduleName, bool unrotate) {
  const std::string_view lineEnd = LineEndOf(scenery);
  std::string text(scenery);
  // Without this the include would join an unended last line; empty text needs no line end first.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += lineEnd;
  if (unrotate) {
    text += "rotate 0 0 0";
    text += lineEnd;
  }
  text += IncludeLine(moduleName);
  text += lineEnd;
  return text;
}

}  // namespace trelin::editing
