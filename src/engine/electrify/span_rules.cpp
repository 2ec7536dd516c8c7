/*
 * Places masts between two fixed ones by stepping along the run, cutting each step to what the
 * local bend allows. FillBetween first tries a single span, then takes its steps from LongestStep,
 * whose cuts rest on WithinArrow, and finally settles the odd piece before the far mast.
 */
#include "engine/electrify/span_rules.h"

#include <cmath>

namespace trelin::electrify {

bool AnyHolds(const std::vector<Stretch>& stretches, double s) {
  auto it = std::upper_bound(stretches.begin(), stretches.end(), s,
                             [](double v, const Stretch& st) { return v < st.from; });
  // The stretches are in order and apart, so only the last one beginning at or before s can hold
  // it.
  return it != stretches.begin() && std::prev(it)->Holds(s);
}

bool SpanFacts::NearSwitch(double from, double to, double reach) const {
  auto it = std::lower_bound(toes.begin(), toes.end(), from - reach);
  return it != toes.end() && *it <= to + reach;
}

bool WithinArrow(const RunShape& shape, const SpanRules& rules, double a, double b) {
  const double length = std::fabs(b - a);
  return length * length <= 8 * shape.MinRadius(a, b) * rules.arrow;
}

double LongestStep(const RunShape& shape, const SpanRules& rules, double s, double nominal) {
  // A shorter span may leave the tightest piece behind: shortened until it keeps the rule.
  double step = nominal;
  // On a radius of 600 m with an arrow of 0.5 a nominal 70 m becomes sqrt(2400), about 49 m; eight
  // rounds bound the loop.
  for (int k = 0; k < 8 && !WithinArrow(shape, rules, s, s + step); ++k)
    step = std::sqrt(8 * shape.MinRadius(s, s + step) * rules.arrow);
  return std::clamp(step, std::min(rules.shortest, nominal), nominal);
}

std::vector<double> FillBetween(const RunShape& shape, const SpanFacts& facts,
                                const SpanRules& rules, double a, double b) {
  std::vector<double> masts;
  const double gap = b - a;
  const bool nearSwitch = facts.NearSwitch(a, b, rules.switchReach);
  const double longest = nearSwitch ? std::max(rules.spanMax, rules.switchSpanMax) : rules.spanMax;
  if (gap <= longest && WithinArrow(shape, rules, a, b)) return masts;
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
  // On straight open line with 70 m steps, b 145 m from a gives masts at 70 and 140; 70 to b is a
  // 75 m span, so 140 goes. With b at 160 m it would be 90 m, so the last mast moves to 115.
  if (!masts.empty() && rest < 0.5 * (last - before)) {
    if (b - before <= longest && WithinArrow(shape, rules, before, b))
      masts.pop_back();
    else
      masts.back() = (before + b) / 2;
  }
  return masts;
}

}  // namespace trelin::electrify
