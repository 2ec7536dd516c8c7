/*
 * Stores two lists as text, spans as pairs of pole numbers and structure poles as a number with a
 * kind name, and reads each back in file order. Both writers close the stream before they test it,
 * so that a failed flush is noticed too. Both readers skip lines that begin with // and throw at
 * the first line that breaks the format, so a caller gets the full list or an exception.
 */
#include "true_spans.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace trelin::bench {

void WriteTrueSpans(const std::string& path, const std::vector<TrueSpan>& spans) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "// true spans: pole numbers in the order of the pole entries\n";
  for (const TrueSpan& s : spans) out << s.a << ' ' << s.b << '\n';
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<TrueSpan> ReadTrueSpans(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<TrueSpan> spans;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("//", 0) == 0) continue;
    std::istringstream words(line);
    TrueSpan s;
    // Pole numbers start at 1 and the smaller comes first: 3 7 passes, while 7 3, 4 4 and 0 5
    // throw.
    if (!(words >> s.a >> s.b) || s.a < 1 || s.b <= s.a)
      throw std::runtime_error("not a span in " + path + ": " + line);
    spans.push_back(s);
  }
  return spans;
}

void WriteStructureKinds(const std::string& path, const PoleKinds& kinds) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "// the structures of the poles that belong to one: pole number, kind\n";
  for (const auto& [pole, kind] : kinds)
    out << pole << ' ' << kStructureKindNames[static_cast<int>(kind)] << '\n';
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

PoleKinds ReadStructureKinds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  PoleKinds kinds;
  std::string line, name;
  while (std::getline(in, line)) {
    if (line.rfind("//", 0) == 0) continue;
    std::istringstream words(line);
    std::int64_t pole = 0;
    const bool read = static_cast<bool>(words >> pole >> name);
    const auto known =
        std::find(std::begin(kStructureKindNames), std::end(kStructureKindNames), name);
    if (!read || pole < 1 || known == std::end(kStructureKindNames))
      throw std::runtime_error("not a pole's structure in " + path + ": " + line);
    // The word's index in the names is the enum's value, the reverse of the cast in
    // WriteStructureKinds, so the names and the enum must keep the same order.
    kinds.emplace_back(pole, static_cast<StructureKind>(known - std::begin(kStructureKindNames)));
  }
  return kinds;
}

}  // namespace trelin::bench
