// The single pole calculator over a fuzzed entry. It gives nothing, or one line per wire of
// the entry's pole type (one line for a type without wires), each of three finite numbers.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "editing/commands.h"
#include "fuzz_configs.h"
#include "fuzz_support.h"

namespace trelin::fuzz {
namespace {

const Settings& Table() {
  static const Settings settings = [] {
    Settings s;
    QuietFeedback feedback;
    Put("trelin.ini", Configuration(false, "", ""));
    ReadSettings(Folder(), s, feedback);
    return s;
  }();
  return settings;
}

// The number of result lines for the entry's type, or 0 when no type matches.
std::size_t LinesFor(std::string_view entry) {
  std::string line(entry);
  NormaliseLine(line);
  std::vector<std::string_view> words = SplitAt(line, ' ');
  const PoleTypeTable& table = Table().Poles;
  const int type = table.FindPoleType(words.size() >= 2 ? words[1] : std::string_view(line));
  if (type == 0) return 0;
  const PoleType& t = table.Type(type);
  if (t.FirstWire.empty()) return 1;
  return static_cast<std::size_t>(std::stoi(t.LastWire) - std::stoi(t.FirstWire) + 1);
}

bool ThreeFiniteNumbers(std::string_view line) {
  std::vector<std::string_view> words = SplitAt(line, ' ');
  if (words.size() != 3) return false;
  for (std::string_view w : words) {
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  const std::string_view entry(reinterpret_cast<const char*>(data), size);
  const std::size_t expected = LinesFor(entry);
  static Settings settings;  // reused: a fresh 5000-row table per input costs more than the run
  QuietFeedback feedback;
  const editing::CalcResult result = editing::Calculate(Folder(), settings, entry, feedback);
  FUZZ_EXPECT(feedback.messages.size() <= 1);
  if (!result.Done()) {
    // Only the type without four positions is reported.
    if (!feedback.messages.empty())
      FUZZ_EXPECT(feedback.messages[0].find("poles\\short.inc") != std::string::npos);
    return 0;
  }
  FUZZ_EXPECT(feedback.messages.empty() && expected > 0);
  std::vector<std::string_view> lines = SplitAt(result.lines, '\n');
  FUZZ_EXPECT(lines.back().empty());
  lines.pop_back();
  FUZZ_EXPECT(lines.size() == expected);
  for (std::string_view line : lines) {
    FUZZ_EXPECT(!line.empty() && line.back() == '\r');
    FUZZ_EXPECT(ThreeFiniteNumbers(line.substr(0, line.size() - 1)));
  }
  return 0;
}
