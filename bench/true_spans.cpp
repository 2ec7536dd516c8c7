#include "true_spans.h"

#include <fstream>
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
    if (!(words >> s.a >> s.b) || s.a < 1 || s.b <= s.a)
      throw std::runtime_error("not a span in " + path + ": " + line);
    spans.push_back(s);
  }
  return spans;
}

}  // namespace trelin::bench
