#include "engine/electrify/span_rules.h"

#include <cmath>

namespace trelin::electrify {

bool AnyHolds(const std::vector<Stretch>& stretches, double s) {
  auto it = std::upper_bound(stretches.begin(), stretches.end(), s,
                             [](double v, const Stretch& st) { return v < st.from; });
  return it != stretches.begin() && std::prev(it)->Holds(s);
}

bool SpanFacts::NearSwitch(double from, double to, double reach) const {
  auto it = std::lower_bound(toes.begin(), toes.end(), from - reach);
  return it != toes.end() && *it <= to + reach;
}

double LongestStep(const RunShape& shape, const SpanRules& rules, double s, double nominal) {
  if (shape.Arrow(s, s + nominal) <= rules.arrow) return nominal;
  double low = std::min(rules.shortest, nominal), high = nominal;
  for (int k = 0; k < 12 && high - low > 0.05; ++k) {
    const double mid = (low + high) / 2;
    (shape.Arrow(s, s + mid) <= rules.arrow ? low : high) = mid;
  }
  return low;
}

std::vector<double> FillBetween(const RunShape& shape, const SpanFacts& facts,
                                const SpanRules& rules, double a, double b) {
  std::vector<double> masts;
  const double gap = b - a;
  const bool nearSwitch = facts.NearSwitch(a, b, rules.switchReach);
  const double longest = nearSwitch ? std::max(rules.spanMax, rules.switchSpanMax) : rules.spanMax;
  if (gap <= longest && shape.Arrow(a, b) <= rules.arrow) return masts;
  double at = a;
  for (;;) {
    const double nominal = AnyHolds(facts.stations, at) ? rules.stationSpan : rules.span;
    const double step = LongestStep(shape, rules, at, nominal);
    if (at + step >= b - 0.5) break;
    at += step;
    masts.push_back(at);
  }
  // The odd remainder before b: a short one joins the last span where one span may reach,
  // else the last two spans share it.
  const double last = masts.empty() ? a : masts.back();
  const double before = masts.size() >= 2 ? masts[masts.size() - 2] : a;
  const double rest = b - last;
  if (!masts.empty() && rest < 0.5 * (last - before)) {
    if (b - before <= longest && shape.Arrow(before, b) <= rules.arrow)
      masts.pop_back();
    else
      masts.back() = (before + b) / 2;
  }
  return masts;
}

}  // namespace trelin::electrify
