#pragma once
// The number rules every part of the program shares: how numbers are read from texts and how
// they are written, rounding, and the program's own pi.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace trelin {

// The program's pi: this literal, not the double nearest to pi. The wire geometry turns its
// angles with it (DegToRad), and its outputs depend on it to the last digit.
inline constexpr double kPi = 3.14159265358979;

// The double nearest to pi, for every other angle: track directions, joints, axes, layouts.
inline constexpr double kMathPi = std::numbers::pi;

// Degrees to radians the program's way: multiply by pi first, divide by 180 after.
inline double DegToRad(double degrees) {
  return degrees * kPi / 180.0;
}

// Blanks, TABs and line feeds anywhere are skipped; then an optional sign, digits with at most
// one "." and an optional exponent (E, optional sign, digits) are read as far as they go,
// whatever the locale. Anything else ends the number; no number at the start gives 0.
// A number too large for a double reads as an infinity of its sign.
double LeadingNumber(std::string_view text);

// True when the whole of `word` is one number as LeadingNumber reads it: a sign, digits with at
// most one point, an optional exponent. "5a", "1,5" and a lone letter are not.
bool IsNumberWord(std::string_view word);

// Every "/" becomes "\", every ";" and TAB a blank, blanks at both ends go, runs of blanks
// become one blank. Changes `line` in place.
void NormaliseLine(std::string& line);

// Every coordinate the program writes is below this in absolute value: so each has an exact
// text of at most 15 digits with its 3 decimals, and never an exponent. A larger one fails the
// run (the calculator gives no result).
inline constexpr double kCoordinateLimit = 1e12;
inline bool WritableCoordinate(double value) {
  return std::fabs(value) < kCoordinateLimit;
}

// Rounds to `decimals` decimals, halves to the even neighbour.
double RoundHalfEven(double value, int decimals);

// The value taken to the nearest whole number, halves to the even neighbour.
double RoundWhole(double value);

// A Z rotation taken to a whole number and reduced to 0..359; nothing when the whole number
// does not fit 32 bits (NaN and infinities too): such a rotation cannot place a pole.
std::optional<double> NormaliseRotationZ(double degrees);

// The text form of a number as the program writes it into files and shows it: "." as the
// decimal point, "-" directly before a negative value, at most 15 significant digits, no
// trailing zeros, no point for a whole value, no zero before the point (.5, -.25), no exponent
// (values of 1e15 or more, or below 1e-15, which the program never writes, keep an exponent in
// the form 1E+20). A negative zero is written 0; NaN and infinities as "NaN", "Inf", "-Inf".
std::string NumberText(double value);

// Appends NumberText(value) to `out`; fast for the values rounded to 3 decimals that the wire
// output writes, exact for all.
void AppendNumberText(std::string& out, double value);

// Writes NumberText(value) at `out`, which has room for kNumberTextRoom bytes, and returns the
// end of the text: AppendNumberText without a string, for lines built in a local buffer.
inline constexpr std::size_t kNumberTextRoom = 32;
char* WriteNumberText(char* out, double value);

// Rounds `value` to 3 decimals as RoundHalfEven(value, 3) into `rounded` and writes the result
// as WriteNumberText does, in one step: the coordinates of the wire output.
char* WriteRoundedNumberText(char* out, double value, double& rounded);

// Plain decimal digits of a whole number, for status and control texts.
std::string WholeText(std::int64_t value);
// Appends WholeText(value) to `out`, for the progress texts made for every pole.
void AppendWholeText(std::string& out, std::int64_t value);

}  // namespace trelin
