/*
 * Converts pole records to their plan form and answers questions about the whole plan: its bounds,
 * its counts and the next pole with a problem. PoleOf derives the flags and the state once, and
 * the later functions read those stored values instead of the record. A pole without a finite
 * position stays in `poles`, which keeps the indices in step with the record numbers, but bounds,
 * counts and steps pass over it.
 */
#include "plan/plan_model.h"

#include <algorithm>
#include <cmath>

namespace trelin::plan {

bool NotWiredOnBothSides(const PoleRecord& record, const PoleRoleEntry& role) {
  return HasProblem(record, 1, role);
}

PoleState StateOf(const PoleRecord& record, const PoleRoleEntry& role) {
  // The tests run from the highest precedence down, so a pole both crossed and turned is Crossed.
  if (record.Crossed != 0) return PoleState::Crossed;
  if (record.Turned != 0) return PoleState::Turned;
  if (NotWiredOnBothSides(record, role)) return PoleState::NotBothSides;
  return PoleState::Wired;
}

// Tests the separate flags, not `state`: a pole both crossed and turned is drawn as Crossed but
// has the problem of mode 2 as well as mode 3.
bool HasPlanProblem(const PlanPole& pole, int mode) {
  switch (mode) {
    case 1:
      return pole.notBothSides;
    case 2:
      return pole.turned != 0;
    case 3:
      return pole.crossed != 0;
    case 4:
      return pole.traction;
    default:
      return false;
  }
}

void PlanRect::Add(double x, double y) {
  // The first point replaces the sides of an empty rectangle; stretching the default one would
  // wrongly take in the origin.
  if (Empty()) {
    left = right = x;
    bottom = top = y;
    return;
  }
  left = std::min(left, x);
  right = std::max(right, x);
  bottom = std::min(bottom, y);
  top = std::max(top, y);
}

PlanRect SquareAround(PlanPoint centre, double half) {
  return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

bool SegmentMeetsRect(PlanPoint a, PlanPoint b, const PlanRect& r) {
  if (r.Empty()) return false;
  // Liang-Barsky: the part of the segment left after clipping against each side.
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  // Side i admits the points where t * p[i] <= q[i]. For a segment from (-10, 5) to (10, 5) and a
  // rectangle spanning 0 to 4 by 0 to 10, the left side gives t0 = 10/20 = 0.5 and the right side
  // t1 = 14/20 = 0.7, so the part between them meets it.
  const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.bottom, r.top - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side, so q alone decides and the division by zero is
    // avoided. When a equals b, all four sides come here and the test becomes whether the point is
    // inside.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

std::optional<std::size_t> PlanModel::IndexOfPoleId(std::int64_t poleId) const {
  // Three poles have the PoleIDs 2 to 4. Testing for less than 2 first keeps the subtraction from
  // overflowing.
  if (poleId < 2 || poleId - 2 >= static_cast<std::int64_t>(poles.size())) return std::nullopt;
  return static_cast<std::size_t>(poleId - 2);
}

std::vector<std::int64_t> PlanModel::StateCounts() const {
  std::vector<std::int64_t> counts(kStateCount, 0);
  for (const PlanPole& p : poles)
    if (p.placed) ++counts[static_cast<int>(p.state)];
  return counts;
}

std::vector<std::int64_t> PlanModel::LookCounts() const {
  std::vector<std::int64_t> counts(kLookCount, 0);
  for (const PlanPole& p : poles)
    if (p.placed) ++counts[static_cast<int>(p.Look())];
  return counts;
}

PoleLook LookOf(PoleState state, bool placedMast) {
  if (state == PoleState::Wired) return placedMast ? PoleLook::Placed : PoleLook::Wired;
  // PoleLook has Placed inserted after Wired, so each problem lies one higher than in PoleState:
  // Turned goes from 2 to 3. The two enums must keep their problems in the same order.
  return static_cast<PoleLook>(static_cast<int>(state) + 1);
}

void PlanModel::MarkPlaced(std::int64_t from, std::int64_t count) {
  const auto size = static_cast<std::int64_t>(poles.size());
  // Compares by subtraction because from + count could overflow. With 10 poles and a count of 3,
  // from 8 passes (7 > 7 is false) and from 9 is refused whole, not cut short.
  if (from < 1 || count < 1 || count > size || from - 1 > size - count) return;
  for (std::int64_t n = from; n < from + count; ++n)
    poles[static_cast<std::size_t>(n - 1)].placedMast = true;
}

PlanPole PlanModel::PoleOf(const PoleRecord& r, const PoleRoleEntry& role) {
  PlanPole pole;
  pole.x = r.PosX;
  pole.y = r.PosY;
  pole.z = r.PosZ;
  pole.links = r.LinkCount;
  pole.turned = r.Turned;
  pole.crossed = r.Crossed;
  pole.notBothSides = NotWiredOnBothSides(r, role);
  pole.state = StateOf(r, role);
  // placedMast and traction keep their default of false, since the record does not supply them;
  // MarkPlaced sets the first afterwards.
  pole.placed = std::isfinite(r.PosX) && std::isfinite(r.PosY);
  return pole;
}

void PlanModel::UpdateBounds() {
  // Starts from an empty rectangle, so bounds can shrink as well as grow after poles or tracks
  // change.
  bounds = PlanRect{};
  for (const PlanPole& p : poles)
    if (p.placed) bounds.Add(p.x, p.y);
  for (const PlanTrack& t : tracks)
    for (const PlanPoint& q : t.points) bounds.Add(q.x, q.y);
}

namespace {

// A pole the plan can step to: one with the problem and a place to show.
bool IsStop(const PlanModel& model, std::size_t i, int mode) {
  const PlanPole& p = model.poles[i];
  return p.placed && HasPlanProblem(p, mode);
}

}  // namespace

std::optional<std::size_t> NextProblemPole(const PlanModel& model, std::optional<std::size_t> after,
                                           int mode) {
  const std::size_t n = model.poles.size();
  // The search starts just past `after` and tries that pole itself last, so a lone problem pole is
  // found again.
  const std::size_t from = !after || *after >= n ? 0 : *after + 1;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (from + k) % n;
    if (IsStop(model, i, mode)) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> PreviousProblemPole(const PlanModel& model,
                                               std::optional<std::size_t> before, int mode) {
  const std::size_t n = model.poles.size();
  // With no poles n - 1 wraps around, but the loop then does not run and the value goes unused.
  const std::size_t from = !before || *before == 0 || *before > n ? n - 1 : *before - 1;
  for (std::size_t k = 0; k < n; ++k) {
    // Adding n keeps the unsigned difference from going below zero: with n = 5, from = 1 and k =
    // 3, the index is (1 + 5 - 3) % 5 = 3.
    const std::size_t i = (from + n - k % n) % n;
    if (IsStop(model, i, mode)) return i;
  }
  return std::nullopt;
}

std::int64_t ProblemCount(const PlanModel& model, int mode) {
  // Uses the same condition as IsStop, so the count equals the number of poles that stepping
  // visits.
  return std::count_if(model.poles.begin(), model.poles.end(),
                       [mode](const PlanPole& p) { return p.placed && HasPlanProblem(p, mode); });
}

}  // namespace trelin::plan
