/*
 * Sets up the shared state and answers the small questions about a pole that the steps ask. The
 * constructor sizes some per-pole arrays; the axes and closed sides come from SetPoleAxes and must
 * be there before OpenSide or SideOf is called.
 */
#include "engine/pairing/rule_state.h"

namespace trelin {
namespace {

constexpr double kLegOff = 8;  // m: a leg stands at most this far from the track

SnapLimits Limits(const Settings& s) {
  SnapLimits limits;
  limits.wire = s.TrackRule.WireLimit;
  limits.side = s.TrackRule.SideLimit;
  limits.reach = kLegOff;
  return limits;
}

}  // namespace

// Members are built in the order of their declaration, so whatever fronts is given here must stay
// declared before it.
TrackRuleState::TrackRuleState(SceneryWorld& w, const Settings& s, int t)
    : world(w),
      settings(s),
      threads(t),
      snaps(w.tracks, w.poles, s.Poles, Limits(s), t),
      walker(w.tracks, snaps, 1),
      window{s.MinPoleDistance, s.MaxPoleDistance, s.TrackRule.WalkFactor * s.MaxPoleDistance},
      fronts(w.poles, snaps, switches, walker, poles, window) {
  const std::size_t n = w.poles.size();
  duplicate.assign(n, 0);
  leg.assign(n, 0);
  sideSpans.assign(n, {0, 0});
  attached.assign(n, 0);
  spans.reserve(n + n / 8);  // about one a pole
}

// The answer changes as anchors are attached: a usable side pole is loose until then.
bool TrackRuleState::Loose(std::size_t n) const {
  const PoleClass c = snaps.ClassOf(n);
  return Usable(n) && (c == PoleClass::Trackless || (c == PoleClass::Side && !attached[n]));
}

bool TrackRuleState::OpenSide(std::size_t n, int side) const {
  return snaps.ClassOf(n) == PoleClass::Wire && sideSpans[n][SideIndex(side)] == 0 &&
         !poles.closed[n].Has(side);
}

// The sign of the offset along the axis: with axis (1, 0), a pole 5 m back and 3 m aside gives -5,
// so -1. Exactly level gives +1.
int TrackRuleState::SideOf(std::size_t n, const Pole& to) const {
  const Pole& p = world.poles[n];
  return (to.x - p.x) * poles.axisX[n] + (to.y - p.y) * poles.axisY[n] >= 0 ? 1 : -1;
}

void TrackRuleState::CountSides(const MadeSpan& s) {
  if (s.sideA) ++sideSpans[s.a][SideIndex(s.sideA)];
  if (s.sideB) ++sideSpans[s.b][SideIndex(s.sideB)];
}

}  // namespace trelin
