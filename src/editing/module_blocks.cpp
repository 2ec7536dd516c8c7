#include "editing/module_blocks.h"

#include <algorithm>

#include "base/text.h"
#include "editing/comment_pairs.h"
#include "editing/module_rewrite.h"
#include "engine/scenery/scenery_tokens.h"
#include "platform/files.h"

namespace trelin::editing {
namespace {

constexpr std::size_t kMostNodeBytes = 1 << 16;  // a traction node is a few hundred bytes

// The type word of a node that begins on `line` ("node RMAX RMIN NAME TYPE"), or "".
std::string_view NodeTypeOf(std::string_view line) {
  SceneryTokens tokens(line);
  std::string_view token;
  if (!tokens.Next(token) || !IsWord(token, "node")) return {};
  for (int k = 0; k < 4; ++k)
    if (!tokens.Next(token)) return {};
  return token;
}

// Whether `line` holds the word `word` as a token of its own.
bool HoldsWord(std::string_view line, std::string_view word) {
  SceneryTokens tokens(line);
  std::string_view token;
  while (tokens.Next(token))
    if (IsWord(token, word)) return true;
  return false;
}

// The nodes of one kind that begin on a line of their own, gathered line by line until their
// end word.
class NodeLines {
 public:
  // Takes `line`; true while it belongs to a node being gathered.
  bool Take(std::string_view line, bool traction, bool sources) {
    if (text_.empty()) {
      const std::string_view type = NodeTypeOf(line);
      if (traction && IsWord(type, "traction"))
        end_ = "endtraction";
      else if (sources && IsWord(type, "tractionpowersource"))
        end_ = "end";
      else
        return false;
    }
    text_.append(line);
    text_ += '\n';
    done_ = HoldsWord(line, end_) || text_.size() > kMostNodeBytes;
    return true;
  }
  // The node once its end word has come: read and emptied.
  bool Done(NodeRead& read, NodeResult& result) {
    if (!done_) return false;
    ParameterTokens tokens(text_, {}, false);
    std::string_view token;
    result = tokens.Next(token) ? ReadNode(tokens, read) : NodeResult::Dropped;
    text_.clear();
    done_ = false;
    return true;
  }
  std::string_view Text() const { return text_; }

 private:
  std::string text_;
  std::string_view end_;
  bool done_ = false;
};

std::uint32_t NameIndex(std::vector<std::string>& names, const std::string& name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<std::uint32_t>(i);
  names.push_back(name);
  return static_cast<std::uint32_t>(names.size() - 1);
}

TractionPoint PointOf(const double (&v)[3]) {
  return {v[0], v[1], v[2]};
}

}  // namespace

void BlockEnds::Line(std::int64_t line, std::string_view text, bool head, bool wanted) {
  if (head) {
    inWanted_ = wanted;
    if (wanted) wanted_.push_back({});
  }
  if (!inWanted_) return;
  Section& s = wanted_.back();
  const bool traction = ContainsNoCase(text, "endtraction");
  s.traction = s.traction || traction;
  if (traction || ContainsNoCase(text, "endline")) s.lastEnd = line;
}

std::int64_t BlockEnds::EndOf(std::size_t k) const {
  if (k >= wanted_.size() || !wanted_[k].traction) return -1;
  return wanted_[k].lastEnd;
}

bool ReadModuleTraction(const std::string& path, ModuleTraction& out) {
  out = ModuleTraction{};
  if (platform::KindOf(path) == platform::PathKind::Missing) return true;
  std::int64_t a = 0, b = 0;
  NodeLines node;
  NodeRead read;
  NodeResult result;
  return ForEachLine(path, [&](std::string_view line) {
    if (node.Take(line, true, true)) {
      if (!node.Done(read, result)) return true;
      if (result == NodeResult::Traction) {
        const TractionNode& t = read.traction;
        out.spans.push_back({a,
                             b,
                             {PointOf(t.contact[0]), PointOf(t.contact[1])},
                             NameIndex(out.powerNames, t.power)});
      } else if (result == NodeResult::PowerSource) {
        out.sources.push_back(read.source);
      }
    } else if (IsCommentLine(line)) {
      std::int64_t id1 = 0, id2 = 0;
      const bool span = SpanIds(line, id1, id2);
      // The records of the two poles, the first id's at end 1 as the module writes them.
      a = span ? id1 - 1 : 0;
      b = span ? id2 - 1 : 0;
    }
    return true;
  });
}

bool LeadingSources(const std::string& path, std::string& lines) {
  lines.clear();
  NodeLines node;
  NodeRead read;
  NodeResult result;
  std::string text;
  return ForEachLine(path, [&](std::string_view line) {
    if (IsCommentLine(line)) return false;
    if (!node.Take(line, false, true)) return true;
    text = node.Text();
    if (node.Done(read, result) && result == NodeResult::PowerSource) {
      for (std::string_view part : SplitAt(text, '\n'))
        if (!part.empty()) lines.append(part).append("\r\n");
      lines += "\r\n";
    }
    return true;
  });
}

}  // namespace trelin::editing
