#pragma once
// The grammar of the wire module as the program writes it, for the tests and the fuzz
// harnesses: an optional power source node, then blocks of a comment line naming a pair of
// identifiers followed by LINE declarations (each with its own comment line) and traction
// nodes. Every line ends with CR LF and every number is written as the program writes numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trelin::test {

// The words of `line` split at single blanks.
inline std::vector<std::string_view> ModuleWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', start);
    words.push_back(line.substr(start, blank == std::string_view::npos ? blank : blank - start));
    if (blank == std::string_view::npos) return words;
    start = blank + 1;
  }
}

// A number as the program writes one: digits with at most one point, a "-" before a negative
// value, no zero before the point of a value between -1 and 1, no trailing zero after a point.
inline bool IsWrittenNumber(std::string_view w) {
  if (w.empty()) return false;
  std::string_view digits = w[0] == '-' ? w.substr(1) : w;
  if (digits.empty() || digits.find_first_not_of(".0123456789") != std::string_view::npos)
    return false;
  const std::size_t point = digits.find('.');
  if (point != std::string_view::npos) {
    if (digits.find('.', point + 1) != std::string_view::npos || point + 1 == digits.size() ||
        digits.back() == '0' || digits.substr(0, 2) == "0.")
      return false;
  }
  return !(w[0] == '-' && digits == "0") && !(digits.size() > 1 && digits[0] == '0');
}

inline bool AllNumbers(const std::vector<std::string_view>& words, std::size_t from,
                       std::size_t count) {
  if (words.size() < from + count) return false;
  for (std::size_t k = from; k < from + count; ++k)
    if (!IsWrittenNumber(words[k])) return false;
  return true;
}

// "// a-b b-a" with 2 <= a < b (and b <= maxId unless maxId is 0).
inline bool IsPairCommentLine(std::string_view line, std::int64_t maxId) {
  const auto w = ModuleWords(line);
  if (w.size() != 3 || w[0] != "//") return false;
  const std::size_t dash = w[1].find('-');
  if (dash == std::string_view::npos) return false;
  const std::string a(w[1].substr(0, dash)), b(w[1].substr(dash + 1));
  if (a.empty() || b.empty() || a.find_first_not_of("0123456789") != std::string::npos ||
      b.find_first_not_of("0123456789") != std::string::npos || a.size() > 18 || b.size() > 18)
    return false;
  const std::int64_t ia = std::stoll(a), ib = std::stoll(b);
  return 2 <= ia && ia < ib && (maxId == 0 || ib <= maxId) && w[2] == b + "-" + a;
}

// Why `module` is not of the grammar, or "" when it is.
inline std::string ModuleGrammarFault(std::string_view module, std::int64_t maxId = 0) {
  enum State {
    Start,
    Top,
    Head,
    FirstSegment,
    Segment,
    Empty,
    End,
    Values,
    Points,
    Hanging,
    EndTraction
  };
  State s = Start;
  int points = 0;
  bool inBlock = false;
  std::size_t number = 0;
  std::size_t at = 0;
  while (at < module.size()) {
    const std::size_t crlf = module.find("\r\n", at);
    if (crlf == std::string_view::npos) return "a line without CR LF at the end";
    const std::string_view line = module.substr(at, crlf - at);
    at = crlf + 2;
    ++number;
    const auto w = ModuleWords(line);
    const std::string where = " (line " + std::to_string(number) + ": " + std::string(line) + ")";
    const bool traction =
        w.size() == 5 && w[0] == "node" && w[2] == "0" && w[3] == "none" && w[4] == "traction";
    switch (s) {
      case Start:
        if (w.size() == 16 && w[0] == "node" && w[4] == "tractionpowersource" &&
            AllNumbers(w, 5, 10) && w[15] == "end") {
          s = Empty;
          break;
        }
        [[fallthrough]];
      case Top:
        if (!IsPairCommentLine(line, maxId)) return "no comment line of a pair" + where;
        inBlock = true;
        s = Head;
        break;
      case Head:
        if (traction) {
          s = Values;
        } else if (w.size() >= 5 && w[0] == "node" && w[3] == "none" && w[4] == "lines") {
          s = FirstSegment;
        } else {
          return "no node line after the comment line" + where;
        }
        break;
      case FirstSegment:
      case Segment:
        if (s == Segment && line == "endline") {
          s = Empty;
          break;
        }
        if (w.size() != 6 || !AllNumbers(w, 0, 6)) return "no segment line" + where;
        s = Segment;
        break;
      case Empty:
        if (!line.empty()) return "no empty line after a node" + where;
        s = End;
        break;
      case End:
        if (traction && inBlock) {
          s = Values;
          break;
        }
        if (!IsPairCommentLine(line, maxId)) return "no comment line of a pair" + where;
        inBlock = true;
        s = Head;
        break;
      case Values:
        if (w.size() != 7 || w[0].empty() || !AllNumbers(w, 1, 3) ||
            (w[4] != "cu" && w[4] != "al") || !AllNumbers(w, 5, 2))
          return "no values of a traction wire" + where;
        s = Points;
        points = 0;
        break;
      case Points:
        if (w.size() != 3 || !AllNumbers(w, 0, 3)) return "no point of a traction wire" + where;
        if (++points == 4) s = Hanging;
        break;
      case Hanging:
        if (w.size() != 5 || !AllNumbers(w, 0, 4) || (w[4] != "vis" && w[4] != "unvis"))
          return "no hanging of a traction wire" + where;
        s = EndTraction;
        break;
      case EndTraction:
        if (line != "endtraction") return "no endtraction" + where;
        s = Empty;
        break;
    }
  }
  if (s != Start && s != End) return "the module ends inside a node";
  return "";
}

// `module` without its power source and traction nodes (each with the empty line after it):
// what the program writes without "[Siec trakcyjna]".
inline std::string WithoutTraction(const std::string& module) {
  std::string out;
  bool skipping = false, afterNode = false;
  std::size_t at = 0;
  while (at < module.size()) {
    std::size_t end = module.find("\r\n", at);
    if (end == std::string::npos) end = module.size();
    const std::string text = module.substr(at, end - at);
    at = end + 2;
    if (afterNode) {
      afterNode = false;
      if (text.empty()) continue;
    }
    const auto w = ModuleWords(text);
    if (w.size() > 4 && w[0] == "node" && w[4] == "tractionpowersource") {
      afterNode = true;
      continue;
    }
    if (w.size() == 5 && w[0] == "node" && w[4] == "traction") skipping = true;
    if (!skipping) out += text + "\r\n";
    if (text == "endtraction") skipping = false, afterNode = true;
  }
  return out;
}

}  // namespace trelin::test
