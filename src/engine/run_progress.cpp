#include "engine/run_progress.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/messages.h"

namespace trelin {
namespace {

constexpr int kNeighboursEnd = 40;  // percent

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// i / n of "i/n" as a fraction, or nothing.
std::optional<double> Fraction(std::string_view counts) {
  std::int64_t done = 0, total = 0;
  const char* end = counts.data() + counts.size();
  auto [slash, e1] = std::from_chars(counts.data(), end, done);
  if (e1 != std::errc() || slash == end || *slash != '/') return std::nullopt;
  auto [last, e2] = std::from_chars(slash + 1, end, total);
  if (e2 != std::errc() || last != end || total <= 0) return std::nullopt;
  return std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
}

std::optional<RunProgress> Share(std::string_view counts, int from, int to) {
  const std::optional<double> fraction = Fraction(counts);
  if (!fraction) return std::nullopt;
  return RunProgress{true, from + static_cast<int>(*fraction * (to - from))};
}

}  // namespace

std::optional<RunProgress> ProgressOfStatus(std::string_view status) {
  if (StartsWith(status, msg::kReading)) return RunProgress{};
  const std::string_view neighbours(msg::kNeighbours), drawing(msg::kDrawing);
  if (StartsWith(status, neighbours))
    return Share(status.substr(neighbours.size()), 0, kNeighboursEnd);
  if (StartsWith(status, drawing)) return Share(status.substr(drawing.size()), kNeighboursEnd, 100);
  return std::nullopt;
}

}  // namespace trelin
