#include "base/numbers.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace trelin {

namespace {

// The powers of ten that a double holds exactly (as std::pow gives them).
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common form of a number in a scenery: a sign, digits and a point, ended by the end of the
// text or by a character that cannot continue the number. A whole number up to 2^53 divided by
// an exact power of ten is rounded once, as from_chars rounds. False for anything else.
bool PlainNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool negative = false, point = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t whole = 0;
  int digits = 0, decimals = 0;
  for (; i < n; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 18) return false;
      whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // A blank, TAB or line feed is skipped and an E may begin an exponent: the long way.
      if (c == ' ' || c == '\t' || c == '\n' || c == 'E' || c == 'e') return false;
      break;
    }
  }
  if (digits == 0 || whole > (std::uint64_t{1} << 53) || decimals > 22) return false;
  const double v = static_cast<double>(whole) / kPowers[decimals];
  value = negative ? -v : v;
  return true;
}

// std::nearbyint in the default rounding mode, without the library call that saves and restores
// the floating-point state: adding and taking away 2^52 leaves the nearest whole number, halves
// to the even one. Larger values, infinities and NaN are whole already or stay as they are.
double NearestWhole(double value) {
  constexpr double kTwo52 = 4503599627370496.0;
  double magnitude = std::fabs(value);
  if (!(magnitude < kTwo52)) return value;
  return std::copysign((magnitude + kTwo52) - kTwo52, value);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  if (double value; PlainNumber(text, value)) return value;
  // Collect the characters of the number, skipping blanks, TABs and line feeds anywhere.
  std::string digits;
  bool negative = false, anyDigit = false, point = false;
  int intDigits = 0;  // significant digits before the point, to tell overflow from underflow
  bool leadingZero = true;
  std::size_t i = 0, n = text.size();
  auto skip = [&] {
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  };
  skip();
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  for (;; ++i) {
    skip();
    if (i >= n) break;
    char c = text[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      if (!point) {
        if (c != '0') leadingZero = false;
        if (!leadingZero) ++intDigits;
      }
      digits += c;
    } else if (c == '.' && !point) {
      point = true;
      digits += c;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  long long exponent = 0;
  // Optional exponent: E, an optional sign, at least one digit; otherwise it is not part of it.
  std::size_t save = i;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    skip();
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      ++i;
    }
    bool expDigit = false;
    for (;; ++i) {
      skip();
      if (i >= n || text[i] < '0' || text[i] > '9') break;
      expDigit = true;
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (expDigit) {
      if (expNegative) exponent = -exponent;
      digits += 'e';
      digits += std::to_string(exponent);
    } else {
      i = save;
    }
  }
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)ptr;
  // Out of range: too large reads as infinity, too small as 0.
  if (ec == std::errc::result_out_of_range) value = intDigits + exponent > 0 ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

void NormaliseLine(std::string& line) {
  std::size_t out = 0;
  bool pendingBlank = false;
  for (char c : line) {
    if (c == '/') c = '\\';
    if (c == ';' || c == '\t') c = ' ';
    if (c == ' ') {
      pendingBlank = out > 0;
      continue;
    }
    if (pendingBlank) line[out++] = ' ';
    pendingBlank = false;
    line[out++] = c;
  }
  line.resize(out);
}

std::optional<double> NormaliseRotationZ(double degrees) {
  const double whole = RoundWhole(degrees);
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) return std::nullopt;
  std::int64_t r = static_cast<std::int64_t>(whole) % 360;
  if (r < 0) r += 360;
  return static_cast<double>(r);
}

double RoundWhole(double value) {
  return NearestWhole(value);
}

double RoundHalfEven(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // The table spares the cost of std::pow for every coordinate.
  double scale = decimals >= 0 && decimals <= 22 ? kPowers[decimals] : std::pow(10.0, decimals);
  double scaled = value * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return value;
  return NearestWhole(scaled) / scale;
}

namespace {

// Writes the decimal digits of `value` (above 0) at `out`; returns their end.
char* WriteDigits(char* out, std::uint64_t value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  // The number of digits from the number of bits: 1233 / 4096 is just above log10(2).
  static constexpr auto kTens = [] {
    std::array<std::uint64_t, 20> tens{};
    std::uint64_t ten = 1;
    for (std::uint64_t& t : tens) t = ten, ten *= 10;
    return tens;
  }();
  const int estimate = (std::bit_width(value) * 1233) >> 12;
  const int count = estimate + (value >= kTens[estimate] ? 1 : 0);
  char* end = out + count;
  char* p = end;
  for (; value >= 100; value /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (value % 100), 2);
  }
  if (value >= 10)
    std::memcpy(p - 2, kPairs + 2 * value, 2);
  else
    p[-1] = static_cast<char>('0' + value);
  return end;
}

// The text of every thousandth: "." and the three digits without trailing zeros, and its
// length (0 for none). Written four bytes at a time, without a branch on the digits.
struct Thousandths {
  char text[1000][4];
  unsigned char length[1000];
};

constexpr Thousandths MakeThousandths() {
  Thousandths t{};
  for (int f = 0; f < 1000; ++f) {
    t.text[f][0] = '.';
    t.text[f][1] = static_cast<char>('0' + f / 100);
    t.text[f][2] = static_cast<char>('0' + f / 10 % 10);
    t.text[f][3] = static_cast<char>('0' + f % 10);
    int length = 4;
    while (length > 1 && t.text[f][length - 1] == '0') --length;
    t.length[f] = static_cast<unsigned char>(length == 1 ? 0 : length);
  }
  return t;
}

constexpr Thousandths kThousandths = MakeThousandths();

// General form, 15 significant digits, into plain decimal notation.
std::string GeneralText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0.0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);
  // sci: [-]d.ddddddddddddddde[+-]xx
  bool negative = sci[0] == '-';
  std::size_t start = negative ? 1 : 0;
  std::size_t e = sci.find('e');
  std::string mantissa;
  for (std::size_t k = start; k < e; ++k)
    if (sci[k] != '.') mantissa += sci[k];
  int exponent = std::stoi(sci.substr(e + 1));
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -15) {
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) {
      out += '.';
      out.append(mantissa, 1);
    }
    out += exponent < 0 ? "E-" : "E+";
    std::string ex = std::to_string(std::abs(exponent));
    if (ex.size() < 2) ex.insert(0, 1, '0');
    return out + ex;
  }
  if (exponent < 0) {
    out += ".";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += mantissa;
    return out;
  }
  std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
  if (mantissa.size() <= intLen) {
    out += mantissa;
    out.append(intLen - mantissa.size(), '0');
  } else {
    out += mantissa.substr(0, intLen) + "." + mantissa.substr(intLen);
  }
  return out;
}

}  // namespace

std::string NumberText(double value) {
  std::string out;
  AppendNumberText(out, value);
  return out;
}

namespace {

// The text of k thousandths, |k| < 1e14.
char* WriteThousandths(char* out, long long k) {
  if (k == 0) {
    *out++ = '0';
    return out;
  }
  if (k < 0) {
    *out++ = '-';
    k = -k;
  }
  const std::uint64_t ip = static_cast<std::uint64_t>(k) / 1000;
  const unsigned frac = static_cast<unsigned>(static_cast<std::uint64_t>(k) % 1000);
  if (ip > 0) out = WriteDigits(out, ip);
  // Four bytes always fit: this writes at most 16 of the room's 32.
  std::memcpy(out, kThousandths.text[frac], 4);
  return out + kThousandths.length[frac];
}

}  // namespace

char* WriteNumberText(char* out, double value) {
  // Fast path: a value that is exactly its nearest thousandth and has at most 15 digits in all
  // is written from the integer of thousandths.
  double scaled = value * 1000.0;
  if (std::fabs(scaled) < 1e14) {
    double whole = NearestWhole(scaled);
    if (whole / 1000.0 == value) return WriteThousandths(out, static_cast<long long>(whole));
  }
  const std::string text = GeneralText(value);
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* WriteRoundedNumberText(char* out, double value, double& rounded) {
  // Below 1e14 thousandths RoundHalfEven takes the nearest whole number of thousandths, and
  // the text of the quotient is that whole number's: (k / 1000) * 1000 comes back to k.
  const double whole = NearestWhole(value * 1000.0);
  if (std::fabs(whole) < 1e14) {
    rounded = whole / 1000.0;
    return WriteThousandths(out, static_cast<long long>(whole));
  }
  rounded = RoundHalfEven(value, 3);
  return WriteNumberText(out, rounded);
}

void AppendNumberText(std::string& out, double value) {
  char text[kNumberTextRoom];
  out.append(text, WriteNumberText(text, value));
}

std::string WholeText(std::int64_t value) {
  return std::to_string(value);
}

void AppendWholeText(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

bool IsNumberWord(std::string_view w) {
  std::size_t i = 0, n = w.size();
  if (i < n && (w[i] == '+' || w[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  if (i < n && w[i] == '.') {
    ++i;
    while (i < n && w[i] >= '0' && w[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < n && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && w[i] >= '0' && w[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

}  // namespace trelin
