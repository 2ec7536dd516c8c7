/*
 * Pins down how lines are tidied, how numbers are read from text and written back, and how values
 * are rounded and angles converted. The table for reading numbers is run twice, the second time
 * under a locale with a decimal comma if the machine has one. Written numbers are also compared,
 * over many random values, with a second formatter built on std::to_chars, which has its own check
 * against values from the table. The locale is shared by the whole process, so the test that
 * changes it puts it back.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace trelin {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The texts are std::string and not plain pointers, so that a case can carry a NUL inside.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

// Tabs and semicolons turn into blanks, runs of blanks shrink to one, blanks at both ends go, and
// each slash becomes a backslash: a;;b; gives a b. Other bytes pass unchanged, CR and the no-break
// space among them.
TEST(NumbersNormaliseLine, Table) {
  const TextCase cases[] = {
      {"example of the manual", "  a;b\t\t c//d  ", "a b c\\\\d"},
      {"empty", "", ""},
      {"only blanks", "    ", ""},
      {"only separators", "\t;\t ;", ""},
      {"single word", "a", "a"},
      {"slashes", "folder/sub/pole.inc", "folder\\sub\\pole.inc"},
      {"backslashes stay", "a\\b", "a\\b"},
      {"semicolons", "a;;b;", "a b"},
      {"run of blanks", "x     y", "x y"},
      {"odd run of blanks", "x   y", "x y"},
      {"tab between", "a\tb", "a b"},
      {"tab next to blank", "a \t b", "a b"},
      {"leading and trailing", "  lead trail  ", "lead trail"},
      {"other control bytes stay", " a\r ", "a\r"},
      {"no-break space is no blank", "a\xA0 b", "a\xA0 b"},
      {"8-bit letters stay", "s\xB3up  \xF3", "s\xB3up \xF3"},
      {"NUL stays", std::string("a\0 b", 4), std::string("a\0 b", 4)},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.input;
    NormaliseLine(line);
    EXPECT_EQ(line, c.expected);
    NormaliseLine(line);
    EXPECT_EQ(line, c.expected) << "a second pass changes nothing";
  }
}

struct NumberCase {
  const char* name;
  std::string text;
  double expected;
};

// Compares exactly, infinities and the sign of zero included.
void ExpectSameDouble(double actual, double expected) {
  EXPECT_EQ(actual, expected);
  // -0.0 == 0.0 holds, so the sign bit is compared apart; a lone minus must read as plain zero,
  // not negative zero.
  EXPECT_EQ(std::signbit(actual), std::signbit(expected));
}

// Reading takes the number at the front and gives 0 when there is none. Blanks, tabs and line
// feeds are skipped even inside the number, and blanks inside its exponent, so 2e - 3 reads as
// 0.002, while a carriage return or a comma ends it. An exponent without digits is dropped. Range
// is judged on the whole value: 0.9e309 is 9e308 and overflows, 0.1e309 is 1e308 and fits.
const NumberCase kLeadingNumberCases[] = {
    {"whole", "42", 42},
    {"decimal point", "1.5", 1.5},
    {"comma ends the number", "1,5", 1},
    {"blank inside is skipped", "12 5", 125},
    {"tab and line feed inside are skipped", "\t1\n2\t5", 125},
    {"unit after the number", "60m", 60},
    {"negative fraction with exponent", "-.5e2", -50},
    {"upper-case exponent", "1.5E3", 1500},
    {"exponent with plus", "5e+2", 500},
    {"point before the exponent", "1.e5", 1e5},
    {"plus sign", "+3", 3},
    {"blank after the sign", "- 4", -4},
    {"leading blanks", "   7", 7},
    {"leading zeros", "007", 7},
    {"point without fraction", "5.", 5},
    {"second point ends", "1.2.3", 1.2},
    {"letters", "abc", 0},
    {"empty", "", 0},
    {"lone point", ".", 0},
    {"lone sign", "-", 0},
    {"two signs", "--5", 0},
    {"hexadecimal is not read", "0x1A", 0},
    {"carriage return ends", "3\r4", 3},
    {"too large", "1e400", kInf},
    {"too large negative", "-1e400", -kInf},
    {"too large by its digits", std::string(400, '9'), kInf},
    {"too small", "1e-400", 0},
    {"too small by its zeros", "0." + std::string(400, '0') + "1", 0},
    {"too small with integer digits", "12345e-400", 0},
    {"fraction that still overflows", "0.9e309", kInf},
    {"fraction that fits", "0.1e309", 1e308},
    {"subnormal", "1e-310", 1e-310},
    {"rounds up to the smallest subnormal", "3e-324", 5e-324},
    {"exponent without digits", "1e", 1},
    {"exponent with sign only", "1e-", 1},
    {"exponent followed by a letter", "1ex", 1},
    {"exponent with blanks", "2 e 3", 2000},
    {"exponent sign with blanks", "2e - 3", 0.002},
    {"point ends the exponent", "1e5.5", 1e5},
    {"D is no exponent", "1d2", 1},
    {"correctly rounded", "0.1", 0.1},
    {"many digits", "123456.7890123456789", 123456.7890123456789},
};

TEST(NumbersLeadingNumber, Table) {
  for (const NumberCase& c : kLeadingNumberCases) {
    SCOPED_TRACE(c.name);
    ExpectSameDouble(LeadingNumber(c.text), c.expected);
  }
}

// A process that runs under a locale with a decimal comma must still read and write the point.
TEST(NumbersLeadingNumber, IgnoresTheLocale) {
  // Passing null only asks for the current locale. The name is copied because later calls to
  // setlocale may overwrite the returned text.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name :
       {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "de_DE.utf8", "pl-PL", "Polish_Poland.1250"})
    if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
      chosen = name;
      break;
    }
  if (!chosen) {
    // A name may have been accepted without having a comma, so the old locale is restored before
    // the skip too.
    std::setlocale(LC_ALL, before.c_str());
    GTEST_SKIP() << "no locale with a decimal comma on this machine";
  }
  SCOPED_TRACE(chosen);
  for (const NumberCase& c : kLeadingNumberCases) {
    SCOPED_TRACE(c.name);
    ExpectSameDouble(LeadingNumber(c.text), c.expected);
  }
  EXPECT_EQ(NumberText(1.5), "1.5");
  EXPECT_EQ(NumberText(-1234567.125), "-1234567.125");
  EXPECT_EQ(NumberText(2.0 / 3), ".666666666666667");
  EXPECT_EQ(NumberText(1.5e20), "1.5E+20");
  // Later tests in the process would otherwise run under the comma. The checks above are EXPECT,
  // which do not return early, so a failed one still reaches this line.
  std::setlocale(LC_ALL, before.c_str());
}

struct FormatCase {
  const char* name;
  double value;
  std::string expected;
};

// Finite values get at most 15 significant digits, no trailing zeros after the point and no zero
// before it. The exponent form is chosen after rounding: 999999999999999.9 has 16 digits, rounds
// to 1e15 and so is written 1E+15, whereas 1e14 stays plain.
TEST(NumbersNumberText, Table) {
  const FormatCase cases[] = {
      {"zero", 0, "0"},
      {"negative zero", -0.0, "0"},
      {"whole", 42, "42"},
      {"whole with zeros", 100, "100"},
      {"negative whole", -7, "-7"},
      {"fraction", 1.5, "1.5"},
      {"negative fraction", -1.5, "-1.5"},
      {"no trailing zero", 1.10, "1.1"},
      {"thousandths", 123.456, "123.456"},
      {"more decimals", 1234.5678, "1234.5678"},
      {"half", .5, ".5"},
      {"negative quarter", -.25, "-.25"},
      {"thousandth", .001, ".001"},
      {"negative thousandth", -.001, "-.001"},
      {"below a thousandth", -.0004, "-.0004"},
      {"sum with binary error", 0.1 + 0.2, ".3"},
      {"two thirds", 2.0 / 3, ".666666666666667"},
      {"15 digits", 123456789012345.0, "123456789012345"},
      {"15 digits fraction", .123456789012345, ".123456789012345"},
      {"16 digits", 12345678901234.56, "12345678901234.6"},
      {"17 digits", 1.2345678901234567, "1.23456789012346"},
      {"rounding carries into a new digit", 99999999999999.99, "100000000000000"},
      {"rounding carries to one", 0.9999999999999999, "1"},
      {"1e14 is plain", 1e14, "100000000000000"},
      {"1e15 has an exponent", 1e15, "1E+15"},
      {"rounds up to 1e15", 999999999999999.9, "1E+15"},
      {"large", 1.5e20, "1.5E+20"},
      {"large negative", -2e100, "-2E+100"},
      {"many digits large", 123456789012345678.0, "1.23456789012346E+17"},
      {"1e-15 is plain", 1e-15, ".000000000000001"},
      {"longest text", -1.23456789012345e-15, "-.00000000000000123456789012345"},
      {"small", 1.5e-10, ".00000000015"},
      {"below 1e-15", 1e-16, "1E-16"},
      {"tiny negative", -1e-20, "-1E-20"},
      {"smallest subnormal", 5e-324, "4.94065645841247E-324"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"infinity", kInf, "Inf"},
      {"negative infinity", -kInf, "-Inf"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NumberText(c.value), c.expected);
  }
}

TEST(NumbersNumberText, AppendKeepsWhatWasThere) {
  std::string out = "x=";
  AppendNumberText(out, 1.5);
  AppendNumberText(out, -.25);
  AppendNumberText(out, 1e-16);
  EXPECT_EQ(out, "x=1.5-.251E-16");
}

// The program's text form built independently: the correctly rounded 15-digit "%g" form of
// the standard library, reshaped (no zero before the point, exponent only outside 1e-15..1e15).
std::string ReferenceText(double value) {
  // Zero goes first: the loops below strip zeros from both ends and would empty the digits. This
  // also drops the sign of -0.0. Infinity and NaN must not be passed.
  if (value == 0) return "0";
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  std::string g(buf, result.ptr);
  std::string out;
  if (g[0] == '-') {
    out = "-";
    g.erase(0, 1);
  }
  int exponent = 0;
  if (auto e = g.find('e'); e != std::string::npos) {
    exponent = std::stoi(g.substr(e + 1));
    g.resize(e);
  }
  // value = 0.digits * 10^point
  auto dot = g.find('.');
  std::string digits = g.substr(0, dot);
  // The point is counted from the left end of the digits. For 0.0625 it starts at 1 with digits
  // 00625; stripping two zeros leaves 625 and -1, that is 0.625 times 10 to the -1.
  int point = static_cast<int>(digits.size()) + exponent;
  if (dot != std::string::npos) digits += g.substr(dot + 1);
  while (digits.front() == '0') digits.erase(0, 1), --point;
  while (digits.back() == '0') digits.pop_back();
  // point - 1 is the exponent with one digit before the point. 1e15 has digit 1 and point 16, so
  // 15 and the exponent form; 1e-15 has point -14, so -15 and still plain.
  if (point - 1 >= 15 || point - 1 < -15) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    int shown = point - 1;
    std::string e = std::to_string(std::abs(shown));
    return out + (shown < 0 ? "E-" : "E+") + (e.size() < 2 ? "0" : "") + e;
  }
  if (point <= 0) return out + "." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  auto whole = static_cast<std::size_t>(point);
  // Puts back the zeros stripped above: 100 has digit 1 and point 3, so two are added.
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// These seven values also stand in the table above, so if that passes, a failure here lies in the
// reference.
TEST(NumbersNumberText, ReferenceAgreesWithTheTable) {
  for (double v : {0.5, -0.25, 1e15, 1e-16, 123456789012345678.0, 99999999999999.99, 1.5e-10})
    EXPECT_EQ(ReferenceText(v), NumberText(v)) << v;
}

// The fast path for values rounded to thousandths must give what the general path gives.
TEST(NumbersNumberText, RandomValuesMatchTheReference) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> digitCount(1, 17);
  // ASSERT_EQ returns only from the lambda, so the loop asks HasFatalFailure to stop after the
  // first bad round.
  auto check = [](double v) { ASSERT_EQ(NumberText(v), ReferenceText(v)) << std::hexfloat << v; };
  for (int i = 0; i < 200000; ++i) {
    // Thousandths with 1 to 17 digits: the fast path up to 14, the general path beyond.
    std::int64_t limit = 1;
    // limit ends as 10 to the number of digits, at most 1e17, which fits in 64 bits. With 2 digits
    // k lies in -99..99 and the value in -0.099..0.099.
    for (int d = digitCount(random); d > 0; --d) limit *= 10;
    std::int64_t k = std::uniform_int_distribution<std::int64_t>(-limit + 1, limit - 1)(random);
    check(static_cast<double>(k) / 1000.0);
    // Coordinates as the engine makes them: any double rounded to 3 decimals.
    double any = std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    check(RoundHalfEven(any, 3));
    check(any);
    // Any finite double at all.
    std::uint64_t bits = random();
    double raw;
    std::memcpy(&raw, &bits, sizeof raw);
    if (std::isfinite(raw)) check(raw);
    if (HasFatalFailure()) return;
  }
}

struct RoundCase {
  const char* name;
  double value;
  int decimals;
  double expected;
};

// The halves are exact in binary, so they are true ties: 0.0625 times 1000 is 62.5 and goes to the
// even 62, while 0.1875 gives 187.5 and goes to 188. 1e300 and infinity come back unchanged.
TEST(NumbersRoundHalfEven, Table) {
  const RoundCase cases[] = {
      {"2.5 to even below", 2.5, 0, 2},
      {"3.5 to even above", 3.5, 0, 4},
      {"-2.5 to even", -2.5, 0, -2},
      {"-3.5 to even", -3.5, 0, -4},
      {"0.5 to zero", 0.5, 0, 0},
      {"below half", 2.4, 0, 2},
      {"above half", 2.6, 0, 3},
      {"thousandths half to even below", 0.0625, 3, 0.062},
      {"thousandths half to even above", 0.1875, 3, 0.188},
      {"negative thousandths half", -0.0625, 3, -0.062},
      {"thousandths down", 1.2344, 3, 1.234},
      {"thousandths up", 1.2346, 3, 1.235},
      {"negative thousandths up", -1.2346, 3, -1.235},
      {"already rounded", 1.5, 3, 1.5},
      {"hundredths half to even", 0.125, 2, 0.12},
      {"hundredths half to even above", 0.375, 2, 0.38},
      {"too large to scale", 1e300, 3, 1e300},
      {"infinity", kInf, 3, kInf},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected);
  }
  // NaN equals nothing, itself included, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN(), 3)));
}

TEST(NumbersRoundWhole, HalvesGoToTheEvenNeighbour) {
  const RoundCase cases[] = {
      {"90.5", 90.5, 0, 90}, {"91.5", 91.5, 0, 92}, {"-90.5", -90.5, 0, -90},
      {"0.4", 0.4, 0, 0},    {"5.5", 5.5, 0, 6},    {"-0.6", -0.6, 0, -1},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RoundWhole(c.value), c.expected);
  }
}

TEST(NumbersDegToRad, UsesTheProgramsPi) {
  EXPECT_EQ(kPi, 3.14159265358979);
  EXPECT_NE(kPi, std::numbers::pi);
  EXPECT_DOUBLE_EQ(DegToRad(180), 3.14159265358979);
  EXPECT_EQ(DegToRad(0), 0);
  // Multiplying first and dividing after gives other last bits than a factor pi / 180; the
  // results must match the program's bit for bit.
  bool orderMatters = false;
  for (double degrees : {1.0, 7.0, 30.0, 45.0, 90.0, -90.0, 123.456, 270.0, 359.0}) {
    SCOPED_TRACE(degrees);
    EXPECT_EQ(DegToRad(degrees), degrees * 3.14159265358979 / 180.0);
    orderMatters |= DegToRad(degrees) != degrees * (3.14159265358979 / 180.0);
  }
  // At least one sample angle must tell the two orders apart, or the exact comparisons above would
  // not protect the order.
  EXPECT_TRUE(orderMatters);
}

// The largest value has 19 digits and must keep them all, where NumberText would round to 15.
TEST(NumbersWholeText, PlainDigits) {
  EXPECT_EQ(WholeText(0), "0");
  EXPECT_EQ(WholeText(1234567), "1234567");
  EXPECT_EQ(WholeText(-5), "-5");
  EXPECT_EQ(WholeText(INT64_MAX), "9223372036854775807");
}

}  // namespace
}  // namespace trelin
