/*
 * Decides at which chainages a run gets its masts, working only on the values passed in and
 * keeping no state. CoveredStretches is meant to run first, since its result is the covered part
 * of the input that LayRun respects. LayRun then settles conflicts among the fixed masts through
 * KeptFixed, adds masts that follow the neighbouring tracks, and fills the remaining gaps with
 * FillBetween. The existing chainages must be sorted for both functions.
 */
#include "engine/electrify/run_layout.h"

#include <algorithm>
#include <cmath>

namespace trelin::electrify {
namespace {

// Finds the first value not below s - reach and checks that it is not beyond s + reach. Both
// limits count: with a value at 100 and a reach of 10, 110 is near.
bool NearAny(const std::vector<double>& sorted, double s, double reach) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), s - reach);
  return it != sorted.end() && *it <= s + reach;
}

// The fixed masts that stay: none inside a covered stretch, none within the clearance of a
// pole of the scenery (those count as fixed themselves), of two too close the higher priority.
std::vector<FixedMast> KeptFixed(const RunInput& input) {
  std::vector<FixedMast> all;
  for (const FixedMast& f : input.fixed)
    if (!AnyHolds(input.covered, f.s) && !NearAny(input.existing, f.s, kExistingClearance))
      all.push_back(f);
  // The huge priority lets a pole of the scenery win against every structure's mast.
  for (double s : input.existing) all.push_back({s, MastOrigin::Existing, 1 << 20});
  // At equal chainage the input order holds, and of two equal priorities the earlier mast stays.
  std::stable_sort(all.begin(), all.end(),
                   [](const FixedMast& a, const FixedMast& b) { return a.s < b.s; });
  std::vector<FixedMast> kept;
  for (const FixedMast& f : all) {
    // Two poles of the scenery both stay however close they are, since they stand there already.
    if (!kept.empty() && f.s - kept.back().s < kFixedGap &&
        !(f.origin == MastOrigin::Existing && kept.back().origin == MastOrigin::Existing)) {
      // The replacement lies no nearer to the mast before it than the one it displaces, so that
      // gap needs no second check.
      if (f.priority > kept.back().priority) kept.back() = f;
      continue;
    }
    kept.push_back(f);
  }
  return kept;
}

}  // namespace

// Poles at 100, 160 and 300 with a gap of 80 give 90 to 170 and 290 to 310: the first two are
// joined, and the second's own stretch, 150 to 170, merges into theirs. The result is disjoint and
// increasing.
std::vector<Stretch> CoveredStretches(const std::vector<double>& existing, double gap,
                                      double length, double endReach) {
  std::vector<Stretch> covered;
  for (std::size_t k = 0; k < existing.size(); ++k) {
    Stretch st{existing[k] - kExistingClearance, existing[k] + kExistingClearance};
    if (k + 1 < existing.size() && existing[k + 1] - existing[k] <= gap)
      st.to = existing[k + 1] + kExistingClearance;
    if (!covered.empty() && st.from <= covered.back().to)
      covered.back().to = std::max(covered.back().to, st.to);
    else
      covered.push_back(st);
  }
  // Covered is empty exactly when existing is, so this test also guards front() and back().
  if (!covered.empty() && existing.front() <= endReach) covered.front().from = 0;
  if (!covered.empty() && length - existing.back() <= endReach) covered.back().to = length;
  return covered;
}

std::vector<GridMast> LayRun(const RunShape& shape, const SpanFacts& facts, const SpanRules& rules,
                             const RunInput& input) {
  const std::vector<FixedMast> fixed = KeptFixed(input);
  std::vector<double> fixedAt;
  // A throat's span, from its pole on the other track's centre line, follows no track beside.
  std::vector<Stretch> throats;
  for (std::size_t k = 0; k < fixed.size(); ++k) {
    fixedAt.push_back(fixed[k].s);
    if (fixed[k].origin != MastOrigin::External) continue;
    // For the first mast k - 1 wraps round to the largest size_t, which the test n < fixed.size()
    // rejects.
    for (std::size_t n : {k - 1, k + 1})
      if (n < fixed.size() && std::fabs(fixed[n].s - fixed[k].s) <= rules.switchSpanMax)
        throats.push_back({std::min(fixed[n].s, fixed[k].s), std::max(fixed[n].s, fixed[k].s)});
  }
  std::sort(throats.begin(), throats.end(),
            [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
  std::vector<GridMast> masts;
  for (const FixedMast& f : fixed) masts.push_back({f.s, f.origin, false});
  // The masts of the tracks beside, where no fixed mast of this one stands.
  std::vector<GridMast> followed = input.projected;
  std::sort(followed.begin(), followed.end(),
            [](const GridMast& a, const GridMast& b) { return a.s < b.s; });
  // Low enough that the first candidate passes the gap test.
  double lastFollowed = -1e300;
  for (const GridMast& m : followed) {
    // The gap counts from the last mast accepted, not the last seen: of 100, 110 and 121 with a
    // gap of 20, 110 is dropped and 121 stays.
    if (m.s < 0 || m.s > shape.Length() || m.s - lastFollowed < kFollowGap) continue;
    if (NearAny(fixedAt, m.s, kFollowGap) || AnyHolds(input.covered, m.s)) continue;
    if (std::any_of(throats.begin(), throats.end(), [&](const Stretch& t) { return t.Holds(m.s); }))
      continue;
    masts.push_back({m.s, MastOrigin::Projected, m.overlapStart});
    lastFollowed = m.s;
  }
  std::sort(masts.begin(), masts.end(),
            [](const GridMast& a, const GridMast& b) { return a.s < b.s; });
  std::vector<GridMast> laid;
  for (std::size_t k = 0; k < masts.size(); ++k) {
    laid.push_back(masts[k]);
    // Filling happens only between two masts, so a run without any fixed or followed mast stays
    // empty.
    if (k + 1 == masts.size()) break;
    const double a = masts[k].s, b = masts[k + 1].s;
    // The middle stands for the whole span; a span only partly covered goes on, and its filled
    // masts are tested one by one below.
    if (AnyHolds(input.covered, (a + b) / 2)) continue;
    // A throat's pole stands on the other track's centre line: its span is the throat's own.
    const bool throat =
        masts[k].origin == MastOrigin::External || masts[k + 1].origin == MastOrigin::External;
    // A throat's span longer than switchSpanMax is filled like any other.
    if (throat && b - a <= rules.switchSpanMax) continue;
    for (double s : FillBetween(shape, facts, rules, a, b))
      if (!NearAny(input.existing, s, kExistingClearance) && !AnyHolds(input.covered, s))
        laid.push_back({s, MastOrigin::Filled, false});
  }
  return laid;
}

}  // namespace trelin::electrify
