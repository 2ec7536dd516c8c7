/*
 * Checks the values of the traction section's keys and stores those it accepts. TakeTractionKey
 * picks the check by key, leaves number syntax to ReadNumber and builds refusals through Problem,
 * so a bad value yields a message while the setting stays as it was.
 */
#include "settings/traction_settings.h"

#include <cmath>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "settings/section_table.h"

namespace trelin {
namespace {

// A whole value of a number key: the text is one number.
bool ReadNumber(std::string_view value, double& number) {
  // Spaces are refused, so "3 000" is not taken as 3.
  if (value.empty() || value.find(' ') != std::string_view::npos) return false;
  const char c = value.front();
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return false;
  number = LeadingNumber(value);
  return std::isfinite(number);
}

std::string Problem(std::string_view key, std::string_view value, const char* wanted) {
  return ini::KeyValueProblem(key, value, msg::kTractionBadValueIs, wanted);
}

}  // namespace

// Letter case does not matter, so "None" also means no source.
bool TractionSettings::IsNoSource(std::string_view name) {
  return EqualNoCase(name, "none");
}

bool TakeTractionKey(std::string_view key, std::string_view value, TractionSettings& t,
                     std::string& problem) {
  // Only the fixed words are compared in this plain form; a source name is stored from `value` as
  // written.
  const std::string plain = PlainLetters(value);
  double number = 0;
  if (key == "zasilanie") {
    // One word of the scenery's grammar, as the traction nodes name it.
    if (value.empty() || value.find(' ') != std::string_view::npos)
      problem = Problem(key, value, msg::kTractionWantedName);
    else
      t.power = std::string(value);
  } else if (key == "zrodlo") {
    if (plain == "tak" || plain == "nie")
      t.writeSource = plain == "tak";
    else
      problem = Problem(key, value, msg::kTractionWantedYesNo);
  } else if (key == "napiecie" || key == "prad") {
    // `number` is tested only after ReadNumber succeeds. Both bounds are exclusive: 0 and 1e7 are
    // refused.
    if (ReadNumber(value, number) && number > 0 && number < 1e7)
      (key == "prad" ? t.current : t.voltage) = number;
    else
      problem = Problem(key, value, msg::kTractionWantedPositive);
  } else if (key == "druty") {
    // The floor test refuses 2.5, so the cast to int drops nothing.
    if (ReadNumber(value, number) && number == std::floor(number) && number >= 0 && number <= 4)
      t.wires = static_cast<int>(number);
    else
      problem = Problem(key, value, msg::kTractionWantedWires);
  } else if (key == "widocznosc") {
    if (plain == "vis" || plain == "unvis")
      t.visible = plain == "vis";
    else
      problem = Problem(key, value, msg::kTractionWantedVisibility);
  } else {
    return false;
  }
  // True means the key is known, even when its value was refused and `problem` is set.
  return true;
}

}  // namespace trelin
