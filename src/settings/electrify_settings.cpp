#include "settings/electrify_settings.h"

#include <cmath>

#include "base/encoding.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "settings/section_table.h"

namespace trelin {
namespace {

// A number key and the values it may take: a span of 1 km or a stagger of a metre is a typing
// error, not a line.
struct NumberKey {
  const char* key;
  double ElectrifySettings::*field;
  double low, high;  // inclusive
  const char* wanted;
};

constexpr NumberKey kNumbers[] = {
    {"przeslo", &ElectrifySettings::span, 10, 200, msg::kElectrifyWantedSpan},
    {"przeslo_max", &ElectrifySettings::spanMax, 10, 200, msg::kElectrifyWantedSpan},
    {"odchylenie", &ElectrifySettings::arrow, 0.05, 2, msg::kElectrifyWantedArrow},
    {"naprezenie", &ElectrifySettings::tension, 500, 20000, msg::kElectrifyWantedTension},
    {"zygzak", &ElectrifySettings::stagger, 0, 1, msg::kElectrifyWantedStagger},
    {"wysokosc", &ElectrifySettings::height, 3, 10, msg::kElectrifyWantedHeight},
};

struct ModelKey {
  const char* key;
  std::string ElectrifySettings::*field;
};

constexpr ModelKey kModels[] = {
    {"maszt_lewy", &ElectrifySettings::lineLeft}, {"maszt_prawy", &ElectrifySettings::lineRight},
    {"kotwa", &ElectrifySettings::anchor},        {"maszt_podniesiony", &ElectrifySettings::raised},
    {"bramka", &ElectrifySettings::portal},       {"zwis", &ElectrifySettings::drop},
};

// The whole text is one number.
bool ReadNumber(std::string_view value, double& number) {
  if (value.empty() || value.find(' ') != std::string_view::npos) return false;
  const char c = value.front();
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return false;
  number = LeadingNumber(value);
  return std::isfinite(number);
}

// The value as written, in the message's UTF-8 whichever code page the file was read in.
std::string Problem(std::string_view key, std::string_view value, const char* wanted) {
  return ini::KeyValueProblem(key, value, msg::kElectrifyBadValueIs, wanted);
}

}  // namespace

bool TakeElectrifyKey(std::string_view key, std::string_view value, ElectrifySettings& e,
                      std::string& problem) {
  for (const ModelKey& model : kModels) {
    if (key != model.key) continue;
    // A model is one word of an include line; an empty value leaves the role out.
    if (value.find(' ') != std::string_view::npos)
      problem = Problem(key, value, msg::kElectrifyWantedModel);
    else
      e.*model.field = std::string(value);
    return true;
  }
  for (const NumberKey& number : kNumbers) {
    if (key != number.key) continue;
    double v = 0;
    if (ReadNumber(value, v) && v >= number.low && v <= number.high)
      e.*number.field = v;
    else
      problem = Problem(key, value, number.wanted);
    return true;
  }
  if (key == "tory") {
    e.tracks = std::string(value);
  } else if (key == "bramki") {
    const std::string plain = PlainLetters(value);
    if (plain == "tak" || plain == "nie")
      e.portals = plain == "tak";
    else
      problem = Problem(key, value, msg::kElectrifyWantedYesNo);
  } else {
    return false;
  }
  return true;
}

}  // namespace trelin
