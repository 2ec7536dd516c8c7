#include "engine/scenery/scenery_parse.h"

#include "base/text.h"
#include "engine/scenery/scenery_nodes.h"

namespace trelin {
namespace {

constexpr std::size_t kMostIncludeWords = 4096;
constexpr std::size_t kLongestName = 256;

class FileParser {
 public:
  FileParser(ParameterTokens& tokens, const ParseContext& context, ParsedFile& out)
      : tokens_(tokens), context_(context), out_(out) {}

  void Run() {
    std::string_view token;
    while (tokens_.Next(token)) {
      if (IsWord(token, "node"))
        Node();
      else if (IsWord(token, "include"))
        Include();
      else if (const std::string_view end = BlockEndWord(token); !end.empty())
        // A trainset holds the nodes of its vehicles: a "node" inside it is no sign of a
        // missing end word.
        out_.dropped += !SkipToEndWord(tokens_, end, !IsWord(token, "trainset"));
      else
        Transform(token);
    }
  }

 private:
  void Add(ParsedFile::Step step, std::size_t index) {
    out_.entries.push_back({step, static_cast<std::uint32_t>(index)});
  }

  void Node() {
    RailTrack& rail_ = read_.rail;
    switch (ReadNode(tokens_, read_)) {
      case NodeResult::Rail: {
        if (!context_.keepTracks) break;
        bool plausible = true;
        for (int k = 0; k < rail_.paths; ++k)
          plausible = plausible && TrackNetwork::Plausible(rail_.path[k]);
        if (!plausible) {
          ++out_.dropped;
          break;
        }
        const auto first = static_cast<std::uint32_t>(out_.tracks.Paths());
        for (int k = 0; k < rail_.paths; ++k) out_.tracks.AddPath(rail_.path[k], 0, rail_.kind[k]);
        Add(ParsedFile::Step::Rail, out_.rails.size());
        // Worked out here, on the thread that parses, once for every reading of the file.
        std::uint64_t shape = 0;
        for (std::size_t k = first; k < out_.tracks.Paths(); ++k)
          shape = shape * 0x9E3779B97F4A7C15ull + out_.tracks.ShapeKey(k);
        // A name longer than any scenery writes is cut: it only has to match a pattern.
        const std::string_view name = rail_.name.substr(0, kLongestName);
        out_.rails.push_back({first, static_cast<std::uint32_t>(out_.tracks.Paths()) - first,
                              static_cast<std::uint32_t>(out_.railNames.size()),
                              static_cast<std::uint32_t>(name.size()), shape});
        out_.railNames.append(name);
        break;
      }
      case NodeResult::Passed:
        out_.otherTracks += read_.other;
        break;
      case NodeResult::Traction:
        Add(ParsedFile::Step::Traction, out_.traction.size());
        out_.traction.push_back(std::move(read_.traction));
        break;
      case NodeResult::PowerSource:
        Add(ParsedFile::Step::PowerSource, out_.sources.size());
        out_.sources.push_back(std::move(read_.source));
        break;
      case NodeResult::Dropped:
        ++out_.dropped;
        break;
    }
  }

  // A token is valid only until the next is read: the words of an include are copied, into
  // strings kept from one include to the next.
  void Include() {
    std::string_view token;
    if (!tokens_.Next(token)) {
      ++out_.dropped;
      return;
    }
    std::size_t count = 2;
    Word(1, token);
    for (;;) {
      if (!tokens_.Next(token)) {
        ++out_.dropped;
        return;
      }
      if (IsWord(token, "end")) break;
      // The next include or node where "end" should stand: this one lacks its end word.
      if (IsWord(token, "node") || IsWord(token, "include")) {
        tokens_.Unread();
        ++out_.dropped;
        return;
      }
      // No include has thousands of words: such a one is read past, not held.
      if (count < kMostIncludeWords) Word(count, token);
      ++count;
    }
    if (count > kMostIncludeWords) {
      ++out_.dropped;
      return;
    }
    const std::string& name = held_[1];
    if (const int type = context_.poleType(name)) {
      Pole(type, count);
      return;
    }
    const std::int64_t file = context_.fileOf(name);
    if (file < 0) return;
    ParsedFile::Include include{name, {}, file};
    for (std::size_t k = 2; k < count; ++k) include.parameters.push_back(held_[k]);
    Add(ParsedFile::Step::Include, out_.includes.size());
    out_.includes.push_back(std::move(include));
  }
  void Word(std::size_t k, std::string_view token) {
    if (held_.size() <= k) held_.resize(k + 1);
    held_[k].assign(token);
  }

  // A pole entry's values as the program's scan reads them; an entry without four is none.
  void Pole(int type, std::size_t count) {
    const ParameterSlots& slots = types().Slots(type);
    ParsedFile::PoleEntry pole{{0, 0, 0, 0, 0, 0}, type};
    words_.assign({"include"});
    for (std::size_t k = 1; k < count; ++k) words_.push_back(held_[k]);
    if (!slots.Usable() || slots.ReadEntry(words_, pole.v) < 4) return;
    Add(ParsedFile::Step::Pole, out_.poles.size());
    out_.poles.push_back(pole);
  }
  const PoleTypeTable& types() const { return *context_.types; }

  bool Triple(std::array<double, 3>& v) {
    std::string_view token;
    for (double& value : v) {
      if (!tokens_.Next(token)) return false;
      if (!ReadSceneryNumber(token, value)) {
        tokens_.Unread();  // perhaps the next node: read it again
        return false;
      }
    }
    return true;
  }

  void Value(ParsedFile::Step step, const std::array<double, 3>& v) {
    Add(step, out_.values.size());
    out_.values.push_back(v);
  }

  void Transform(std::string_view keyword) {
    std::array<double, 3> v{0, 0, 0};
    if (IsWord(keyword, "origin")) {
      // A bad origin still opens a block, so that its endorigin closes that block only.
      if (!Triple(v)) ++out_.dropped, v = {0, 0, 0};
      Value(ParsedFile::Step::Origin, v);
    } else if (IsWord(keyword, "endorigin")) {
      Add(ParsedFile::Step::EndOrigin, 0);
    } else if (IsWord(keyword, "rotate")) {
      if (Triple(v))
        Value(ParsedFile::Step::Rotate, v);
      else
        ++out_.dropped;
    } else if (IsWord(keyword, "scale")) {
      if (!Triple(v)) ++out_.dropped, v = {1, 1, 1};
      Value(ParsedFile::Step::Scale, v);
    } else if (IsWord(keyword, "endscale")) {
      Add(ParsedFile::Step::EndScale, 0);
    }
    // Any other word at the top level is passed over by itself.
  }

  ParameterTokens& tokens_;
  const ParseContext& context_;
  ParsedFile& out_;
  NodeRead read_;
  std::vector<std::string> held_;  // the words of the include being read, from word 1
  std::vector<std::string_view> words_;
};

}  // namespace

void ParsedFile::Clear() {
  entries.clear();
  poles.clear();
  rails.clear();
  railNames.clear();
  tracks = TrackNetwork{};
  includes.clear();
  values.clear();
  traction.clear();
  sources.clear();
  otherTracks = dropped = 0;
}

std::size_t ParsedFile::Bytes() const {
  return entries.capacity() * sizeof(Entry) + poles.capacity() * sizeof(PoleEntry) +
         rails.capacity() * sizeof(Rail) + railNames.capacity() + tracks.Bytes() +
         includes.capacity() * 64 + values.capacity() * sizeof(values[0]) +
         traction.capacity() * sizeof(TractionNode) + sources.capacity() * sizeof(PowerSourceNode);
}

void ParseSceneryFile(ParameterTokens& tokens, const ParseContext& context, ParsedFile& out) {
  out.Clear();
  FileParser(tokens, context, out).Run();
  out.dropped += tokens.Overlong();
}

}  // namespace trelin
