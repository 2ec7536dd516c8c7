// The single pole calculator: the insulator points of one pasted pole entry.
#include <cmath>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/rotation.h"
#include "base/text.h"
#include "editing/commands.h"

namespace trelin::editing {
namespace {

// One insulator: the wire's offset turned by the pole's rotations, added to its position.
// False, with nothing appended, when a coordinate is not finite (a rotation too large for its
// radians to be held turns the offset into NaN) or of 1e12 or more, beyond what is written
// without an exponent.
bool AppendInsulator(std::string& out, const WireOffset& wire, const double (&v)[6],
                     double zAngle) {
  AttachPoint p = {0, wire.OffsetX, wire.OffsetY, wire.OffsetZ};
  RotPointsY(p, DegToRad(v[5]));
  RotPointsX(p, DegToRad(v[4]));
  RotPointsZ(p, DegToRad(zAngle));
  const double x = RoundHalfEven(p[1] + v[0], 3), z = RoundHalfEven(p[3] + v[1], 3),
               y = RoundHalfEven(p[2] + v[2], 3);
  if (!WritableCoordinate(x) || !WritableCoordinate(z) || !WritableCoordinate(y)) return false;
  AppendNumberText(out, x);
  out += ' ';
  AppendNumberText(out, z);
  out += ' ';
  AppendNumberText(out, y);
  out += "\r\n";
  return true;
}

bool AllFinite(const double (&v)[6]) {
  for (double value : v)
    if (!std::isfinite(value)) return false;
  return true;
}

std::optional<std::string> CalculateEntry(const std::string& programFolder, Settings& settings,
                                          std::string_view entry, Feedback& feedback,
                                          std::string& why) {
  std::string line(entry);
  NormaliseLine(line);
  const std::vector<std::string_view> words = SplitAt(line, ' ');
  const std::string_view model = words.size() >= 2 ? words[1] : std::string_view(line);
  ReadSettings(programFolder, settings, feedback);
  const PoleTypeTable& poles = settings.Poles;
  if (line.empty()) {
    why = msg::kCalcEmpty;
    return std::nullopt;
  }
  const int type = poles.FindPoleType(model);
  if (type == 0) {
    why = msg::kCalcUnknownModel + std::string(model) + msg::kCalcUnknownModelSuffix;
    return std::nullopt;
  }
  const ParameterSlots& slots = poles.Slots(type);
  if (!slots.Usable()) {
    // The wiring passes such a type over in silence; here the user asked for this very pole.
    why =
        msg::kTypeWithoutPositions + poles.Type(type).ModelName + msg::kTypeWithoutPositionsSuffix;
    feedback.Message(why);
    return std::nullopt;
  }
  why = msg::kCalcShort;
  double v[6] = {0, 0, 0, 0, 0, 0};  // x, z, y, rotation Z, X, Y
  if (slots.ReadEntry(words, v) < 4) return std::nullopt;
  why = msg::kCalcBadNumber;
  if (!AllFinite(v)) return std::nullopt;
  const std::optional<double> rotationZ = NormaliseRotationZ(v[3]);
  if (!rotationZ) return std::nullopt;  // beyond a whole number of 32 bits: nothing to reduce
  const PoleType& pole = poles.Type(type);
  const long long first = static_cast<long long>(LeadingNumber(pole.FirstWire));
  const long long last = static_cast<long long>(LeadingNumber(pole.LastWire));
  std::string result;
  // Without wire lines both rows read as 0: the one line is the pole's own position.
  for (long long row = first; row <= last; ++row)
    if (!AppendInsulator(result, poles.Wire(row), v, 180 - *rotationZ)) return std::nullopt;
  return result;
}

}  // namespace

CalcResult Calculate(const std::string& programFolder, Settings& settings, std::string_view entry,
                     Feedback& feedback) {
  CalcResult result;
  std::string why;
  std::optional<std::string> lines = CalculateEntry(programFolder, settings, entry, feedback, why);
  if (lines) {
    result.lines = std::move(*lines);
  } else {
    result.outcome = Outcome::Refused;
    result.message = std::move(why);
  }
  return result;
}

}  // namespace trelin::editing
