#include "editing/comment_pairs.h"

#include <vector>

#include "base/numbers.h"
#include "base/text.h"

namespace trelin::editing {

bool NamesPair(std::string_view line, double id1, double id2) {
  if (line.find("//") == std::string_view::npos) return false;
  std::vector<std::string_view> words = SplitAt(line, ' ');
  double a = 0, b = 0;
  if (words.size() >= 2) {
    std::vector<std::string_view> pieces = SplitAt(words[1], '-');
    if (pieces.size() >= 2) {
      a = LeadingNumber(pieces[0]);
      b = LeadingNumber(pieces[1]);
    }
  }
  return (a == id1 && b == id2) || (a == id2 && b == id1);
}

bool IsCommentLine(std::string_view line) {
  return line.substr(0, 2) == "//";
}

std::string PairKey(std::string_view line) {
  for (std::string_view word : SplitAt(line, ' ')) {
    if (word.find('-') == std::string_view::npos) continue;
    std::vector<std::string_view> pieces = SplitAt(word, '-');
    const double left = LeadingNumber(pieces[0]), right = LeadingNumber(pieces[1]);
    if (left == right) return {};
    std::string_view low = left < right ? pieces[0] : pieces[1];
    std::string_view high = left < right ? pieces[1] : pieces[0];
    std::string key = LowerText(low);
    key += ' ';
    key += LowerText(high);
    return key;
  }
  return {};
}

namespace {

// A run of 1 to 18 decimal digits: a whole number that fits without overflow.
bool DigitsValue(std::string_view text, std::int64_t& value) {
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool SpanIds(std::string_view line, std::int64_t& id1, std::int64_t& id2) {
  if (!IsCommentLine(line)) return false;
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos) return false;
  std::string_view word = line.substr(first + 1);
  word = word.substr(0, word.find(' '));
  const std::size_t dash = word.find('-');
  if (dash == std::string_view::npos) return false;
  return DigitsValue(word.substr(0, dash), id1) && DigitsValue(word.substr(dash + 1), id2) &&
         id1 != id2;
}

}  // namespace trelin::editing
