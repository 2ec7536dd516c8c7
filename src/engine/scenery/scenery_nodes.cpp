#include "engine/scenery/scenery_nodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/text.h"

namespace trelin {
namespace {

constexpr double kLargestNumber = 1e7;
constexpr int kPathNumbers = 15;  // P1, roll, CV1, CV2, P2, roll, radius
constexpr int kMostFieldsBeforeVis = 12;

struct EndWordOf {
  std::string_view type, end;
};
// Node types and their end words; triangle vertex lines end with "end", so triangles end
// with "endtri" only.
constexpr EndWordOf kNodeEnds[] = {
    {"triangles", "endtri"},        {"triangle_strip", "endtri"}, {"triangle_fan", "endtri"},
    {"lines", "endline"},           {"line_strip", "endline"},    {"line_loop", "endline"},
    {"traction", "endtraction"},    {"model", "endmodel"},        {"memcell", "endmemcell"},
    {"sound", "endsound"},          {"dynamic", "enddynamic"},    {"eventlauncher", "end"},
    {"tractionpowersource", "end"},
};

constexpr EndWordOf kBlockEnds[] = {
    {"event", "endevent"}, {"camera", "endcamera"},     {"description", "enddescription"},
    {"light", "endlight"}, {"trainset", "endtrainset"}, {"time", "endtime"},
    {"sky", "endsky"},     {"test", "endtest"},
};

// The words of one track node up to its end word. A field that is "endtrack" or "node" ends
// the node early: the end word is taken, "node" is left to be read again.
class TrackFields {
 public:
  explicit TrackFields(ParameterTokens& tokens) : tokens_(tokens) {}
  bool Next(std::string_view& token) {
    if (ended_) return false;
    if (!tokens_.Next(token)) {
      ended_ = true;
    } else if (IsWord(token, "endtrack")) {
      ended_ = endWord_ = true;
    } else if (IsWord(token, "node")) {
      tokens_.Unread();
      ended_ = true;
    }
    return !ended_;
  }
  bool Number(double& value) {
    std::string_view token;
    if (!Next(token)) return false;
    return ReadSceneryNumber(token, value) || Fail();
  }
  bool Path(BezierPath& path) {
    double v[kPathNumbers];
    for (double& value : v)
      if (!Number(value)) return false;
    // P1 (3), roll, CV1 (3), CV2 (3), P2 (3), roll, radius.
    for (int k = 0; k < 3; ++k) {
      path.p1[k] = v[k];
      path.cv1[k] = v[4 + k];
      path.cv2[k] = v[7 + k];
      path.p2[k] = v[10 + k];
    }
    return true;
  }
  // A field that is wrong: the rest of the node up to its end word goes with it. False.
  bool Fail() {
    if (!ended_) SkipToEndWord(tokens_, "endtrack", true);
    ended_ = true;
    return false;
  }
  // Reads past the rest of the node; true when it ends with its end word.
  bool Finish() {
    std::string_view token;
    while (Next(token)) {
    }
    return endWord_;
  }

 private:
  ParameterTokens& tokens_;
  bool ended_ = false, endWord_ = false;
};

// The track after "node RMAX RMIN NAME track": its type, the fields before the paths, the paths.
NodeResult ReadTrack(ParameterTokens& tokens, RailTrack& rail, bool& other) {
  TrackFields fields(tokens);
  std::string_view type, token;
  if (!fields.Next(type)) return NodeResult::Dropped;
  int paths = 0;
  if (IsWord(type, "normal") || IsWord(type, "table") || IsWord(type, "turn")) {
    paths = 1;
    rail.kind[0] = IsWord(type, "normal")  ? TrackKind::Normal
                   : IsWord(type, "table") ? TrackKind::Table
                                           : TrackKind::Turn;
  } else if (IsWord(type, "switch")) {
    paths = 2;
    rail.kind[0] = TrackKind::SwitchStraight;
    rail.kind[1] = TrackKind::SwitchDiverging;
  } else if (IsWord(type, "road") || IsWord(type, "river") || IsWord(type, "cross") ||
             IsWord(type, "tributary")) {
    other = true;
    return fields.Finish() ? NodeResult::Passed : NodeResult::Dropped;
  } else {
    fields.Fail();
    return NodeResult::Dropped;
  }
  // LENGTH WIDTH FRICTION SOUNDDIST QUALITY DAMAGE ENVIRONMENT, then vis or unvis; a field
  // more or less before that word does not lose the track.
  bool vis = false, found = false;
  for (int k = 0; k < kMostFieldsBeforeVis && !found && fields.Next(token); ++k) {
    vis = IsWord(token, "vis");
    found = vis || IsWord(token, "unvis");
  }
  if (!found) {
    fields.Fail();
    return NodeResult::Dropped;
  }
  // RAILTEX TEXLENGTH SUBTEX H1 WIDTH SLOPE
  for (int k = 0; k < (vis ? 6 : 0); ++k)
    if (!fields.Next(token)) return NodeResult::Dropped;
  for (int k = 0; k < paths; ++k)
    if (!fields.Path(rail.path[k])) return NodeResult::Dropped;
  if (!fields.Finish()) return NodeResult::Dropped;
  rail.paths = paths;
  return NodeResult::Rail;
}

// The fields of a traction wire after "node RMAX RMIN NAME traction", to its end word.
NodeResult ReadTraction(ParameterTokens& tokens, TractionNode& t) {
  std::string_view token;
  auto word = [&](std::string& into) {
    if (!tokens.Next(token) || IsWord(token, "node") || IsWord(token, "endtraction")) return false;
    into.assign(token);
    return true;
  };
  auto number = [&](double& into) { return tokens.Next(token) && ReadSceneryNumber(token, into); };
  auto drop = [&] {
    if (!IsWord(token, "endtraction")) SkipToEndWord(tokens, "endtraction", true);
    return NodeResult::Dropped;
  };
  double wires = 0;
  bool ok = word(t.power) && number(t.voltage) && number(t.maxCurrent) && number(t.resistivity) &&
            word(t.material) && number(t.thickness) && number(t.damage);
  for (auto* end : {&t.contact, &t.messenger})
    for (auto& point : *end)
      for (double& v : point) ok = ok && number(v);
  ok = ok && number(t.minHeight) && number(t.dropperSpacing) && number(wires) &&
       number(t.wireOffset) && tokens.Next(token);
  if (!ok || IsWord(token, "node") || IsWord(token, "endtraction")) {
    if (IsWord(token, "node")) tokens.Unread();
    return IsWord(token, "node") ? NodeResult::Dropped : drop();
  }
  t.visible = IsWord(token, "vis");
  t.wires = static_cast<int>(std::clamp(wires, -1.0, 99.0));
  if (!tokens.Next(token)) return NodeResult::Dropped;
  if (IsWord(token, "parallel")) {
    if (!word(t.parallel)) return drop();
    if (!tokens.Next(token)) return NodeResult::Dropped;
  }
  if (IsWord(token, "endtraction")) return NodeResult::Traction;
  if (IsWord(token, "node")) {
    tokens.Unread();
    return NodeResult::Dropped;
  }
  return drop();
}

// The fields of a power source after "node RMAX RMIN NAME tractionpowersource": its position
// and voltage, then the rest (frequency, resistance, currents, fuses) to its "end".
NodeResult ReadPowerSource(ParameterTokens& tokens, PowerSourceNode& source) {
  std::string_view token;
  for (double* v : {&source.at[0], &source.at[1], &source.at[2], &source.voltage}) {
    if (!tokens.Next(token)) return NodeResult::Dropped;
    if (!ReadSceneryNumber(token, *v)) {
      if (IsWord(token, "node")) {
        tokens.Unread();
        return NodeResult::Dropped;
      }
      if (!IsWord(token, "end")) SkipToEndWord(tokens, "end", true);
      return NodeResult::Dropped;
    }
  }
  return SkipToEndWord(tokens, "end", true) ? NodeResult::PowerSource : NodeResult::Dropped;
}

// A node of a type this reader does not know: past the first word that begins with "end".
bool SkipUnknown(ParameterTokens& tokens) {
  std::string_view token;
  while (tokens.Next(token)) {
    if (IsWord(token, "node")) {
      tokens.Unread();
      return false;
    }
    if (token.size() >= 3 && EqualNoCase(token.substr(0, 3), "end")) return true;
  }
  return false;
}

}  // namespace

namespace {

// A number of at most 15 digits with a point and no exponent, the form of nearly every number
// of a scenery, without from_chars: its digits as a whole number and the power of ten are both
// exact doubles, so one division rounds as from_chars does. False for any other form.
bool ReadPlainDecimal(const char* first, const char* last, double& value) {
  constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = *first == '-';
  first += negative;
  std::uint64_t whole = 0;
  int digits = 0, decimals = -1;
  for (; first != last; ++first) {
    const char c = *first;
    if (c >= '0' && c <= '9') {
      whole = whole * 10 + static_cast<unsigned>(c - '0');
      ++digits;
      decimals += decimals >= 0;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (digits == 0 || digits > 15) return false;
  const double v = static_cast<double>(whole) / kPowers[std::max(decimals, 0)];
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool ReadSceneryNumber(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  if (first != last && *first == '+') ++first;
  if (first == last || (*first != '-' && *first != '.' && (*first < '0' || *first > '9')))
    return false;  // from_chars would take "inf" and "nan"
  if (ReadPlainDecimal(first, last, value)) return std::fabs(value) <= kLargestNumber;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  return error == std::errc() && end == last && std::fabs(value) <= kLargestNumber;
}

bool SkipToEndWord(ParameterTokens& tokens, std::string_view endWord, bool resync) {
  return tokens.SkipPast(endWord, resync);
}

NodeResult ReadNode(ParameterTokens& tokens, NodeRead& read) {
  read.rail.paths = 0;
  read.other = false;
  std::string_view token, name;
  // RMAX RMIN NAME TYPE
  for (int k = 0; k < 4; ++k) {
    if (!tokens.Next(token)) return NodeResult::Dropped;
    if (IsWord(token, "node")) {
      tokens.Unread();
      return NodeResult::Dropped;
    }
    if (k == 2) name = token;
  }
  if (IsWord(token, "track")) {
    read.rail.name = name;
    return ReadTrack(tokens, read.rail, read.other);
  }
  if (IsWord(token, "traction")) {
    read.traction = TractionNode{};
    return ReadTraction(tokens, read.traction);
  }
  if (IsWord(token, "tractionpowersource")) {
    read.source = PowerSourceNode{};
    read.source.name.assign(name);
    return ReadPowerSource(tokens, read.source);
  }
  for (const EndWordOf& kind : kNodeEnds)
    if (IsWord(token, kind.type))
      return SkipToEndWord(tokens, kind.end, true) ? NodeResult::Passed : NodeResult::Dropped;
  SkipUnknown(tokens);
  return NodeResult::Dropped;
}

std::string_view BlockEndWord(std::string_view word) {
  for (const EndWordOf& block : kBlockEnds)
    if (IsWord(word, block.type)) return block.end;
  return {};
}

}  // namespace trelin
