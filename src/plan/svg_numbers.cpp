/*
 * Turns coordinates and lengths into short decimal text. The constructor fixes the number of
 * decimals from the scale; Write then rounds to an integer count of the smallest decimal step and
 * prints its digits by integer arithmetic.
 */
#include "plan/svg_numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "base/numbers.h"

namespace trelin::plan {

// At 0.5 units a pixel the steps 1 and 0.1 exceed 0.05 and 0.01 does not: two decimals.
SvgNumbers::SvgNumbers(const PlanRect& area, double unitsPerPixel)
    : right_(area.right), top_(area.top) {
  decimals_ = 0;
  factor_ = 1;
  // Enough decimals for a tenth of a pixel.
  while (decimals_ < 6 && 1.0 / static_cast<double>(factor_) > unitsPerPixel / 10) {
    ++decimals_;
    factor_ *= 10;
  }
}

char* SvgNumbers::Whole(char* out, std::int64_t value) {
  return std::to_chars(out, out + 24, value).ptr;
}

char* SvgNumbers::Write(char* out, double value) const {
  const double scaled = std::nearbyint(value * static_cast<double>(factor_));
  // The negated test also catches NaN, which must not reach the integer cast.
  if (!(std::abs(scaled) < 9e15)) {
    const std::string text = NumberText(value);
    const std::size_t n = std::min(text.size(), kRoom);
    std::memcpy(out, text.data(), n);
    return out + n;
  }
  auto n = static_cast<std::int64_t>(scaled);
  if (n < 0) {
    *out++ = '-';
    n = -n;
  }
  const std::int64_t whole = n / factor_;
  std::int64_t fraction = n % factor_;
  if (fraction == 0) return Whole(out, whole);
  int digits = decimals_;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  // A zero before the point is left out: 0.05 becomes ".05".
  if (whole != 0) out = Whole(out, whole);
  *out++ = '.';
  // Filled from the right, which keeps the fraction's leading zeros.
  for (int i = digits - 1; i >= 0; --i, fraction /= 10)
    out[i] = static_cast<char>('0' + fraction % 10);
  return out + digits;
}

void SvgNumbers::Point(std::string& out, PlanPoint p) const {
  char text[2 * kRoom + 1];
  char* end = X(text, p.x);
  *end++ = ',';
  out.append(text, Y(end, p.y));
}

std::string SvgNumbers::Length(double units) {
  if (!(units > 0) || !std::isfinite(units)) return "0";
  // For 12.3456 the step is 0.01, giving 12.35.
  const double step = std::pow(10.0, std::floor(std::log10(units)) - 3);
  return NumberText(std::round(units / step) * step);
}

}  // namespace trelin::plan
