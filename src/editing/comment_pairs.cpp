#include "editing/comment_pairs.h"

#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "platform/line_reader.h"
#include "platform/raw_file.h"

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

namespace {

// Whether a line of the complete lines `text` names the pair; only lines with "//" are looked at.
bool BlockNamesPair(std::string_view text, double id1, double id2) {
  for (std::size_t at = text.find("//"); at != std::string_view::npos; at = text.find("//", at)) {
    const std::size_t before = text.find_last_of("\r\n", at);
    const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    if (NamesPair(text.substr(start, end - start), id1, id2)) return true;
    at = end;
  }
  return false;
}

}  // namespace

bool FileNamesPair(const std::string& path, double id1, double id2) {
  platform::RawFile file;
  if (!file.Open(path, platform::RawFile::Mode::Read)) return false;
  std::string buffer;
  std::size_t kept = 0;  // the start of a line not yet ended, at the buffer's end
  for (;;) {
    buffer.erase(0, kept);
    const std::size_t old = buffer.size();
    buffer.resize(old + platform::kCopyChunk);
    const std::int64_t n = file.ReadSome(buffer.data() + old, platform::kCopyChunk);
    if (n < 0) return false;
    buffer.resize(old + static_cast<std::size_t>(n));
    const bool last = n == 0;
    const std::size_t end = last ? buffer.size() : buffer.find_last_of("\r\n") + 1;
    // A line end at the block's very end may be the CR of a CR LF: the LF follows as an empty
    // line, which names nothing.
    if (BlockNamesPair(std::string_view(buffer).substr(0, end), id1, id2)) return true;
    if (last) return false;
    kept = end;
    if (buffer.size() - kept > platform::LineReader::kMaxLine) return false;
  }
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
