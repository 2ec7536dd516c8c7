#include "laid_poles.h"

#include <algorithm>
#include <cmath>

#include "realistic_layout.h"

namespace trelin::bench {
namespace {

double Turn(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

}  // namespace

LaidPoles::LaidPoles(BenchRandom& random, const RealisticOptions& options, const Line& line)
    : random_(random), options_(options), line_(line) {}

double LaidPoles::TurnError(double s) {
  // Drop pieces follow their track within a few tenths of a degree, now and then a few degrees.
  double error = random_.Between(-0.4, 0.4);
  if (random_.Chance(0.04)) error = random_.Between(-4, 4);
  if (std::fabs(line_.Curvature(s)) > 1.0 / 600 && random_.Chance(0.2))
    error = random_.Between(-6, 6);
  if (random_.Uniform() < options_.misturned)
    error += (random_.Chance(0.5) ? 1 : -1) * random_.Between(15, 90);
  return error;
}

int LaidPoles::Add(double s, double across, double above, double turn, PoleModel model,
                   StructureKind kind) {
  const TrackPoint at = line_.Beside(s, across);
  PlacedPole p;
  p.x = at.x, p.y = at.y, p.z = at.z + above;
  const bool wire = model == PoleModel::DropPiece;
  // The program's axis of rotation r is (sin r, cos r): an axis along heading h is r = 90 - h.
  p.rotZ = Turn(90 - at.heading * 180 / kMathPi - turn - (wire ? TurnError(s) : 0));
  p.model = model;
  p.kind = kind;
  p.side = across >= 0 ? 1 : -1;
  laid_.push_back({s, above, p});
  return static_cast<int>(laid_.size()) - 1;
}

void LaidPoles::Hang(const std::vector<int>& poles) {
  for (std::size_t k = 0; k + 1 < poles.size(); ++k) Span(poles[k], poles[k + 1]);
}

void LaidPoles::Span(int a, int b) {
  if (a >= 0 && b >= 0 && a != b) spans_.emplace_back(std::min(a, b), std::max(a, b));
}

void LaidPoles::Duplicate(int i) {
  Laid copy = laid_[static_cast<std::size_t>(i)];
  const double angle = random_.Between(0, 2 * kMathPi), off = random_.Between(0, 0.045);
  copy.pole.x += off * std::cos(angle);
  copy.pole.y += off * std::sin(angle);
  // At the wire's point, as the pole it doubles: the entry that carries the spans gives the
  // wire its height, and a second entry a few tenths higher or lower would make the wire step.
  copy.pole.z += random_.Between(-0.01, 0.01);
  copy.pole.rotZ = Turn(random_.Between(0, 360));
  copy.pole.model = PoleModel::Insulator;
  copy.pole.kind = StructureKind::Duplicate;
  // Now before the other in the scenery's order, now after it.
  copy.s += random_.Chance(0.5) ? 1e-6 : -1e-6;
  laid_[static_cast<std::size_t>(i)].pole.kind = StructureKind::Duplicate;
  laid_.push_back(copy);
  duplicates_.emplace_back(i, static_cast<std::int32_t>(laid_.size()) - 1);
}

double LaidPoles::Cut(const std::vector<std::int32_t>& order, std::int64_t want) const {
  if (static_cast<std::int64_t>(order.size()) <= want) return 1e300;
  double cut = laid_[static_cast<std::size_t>(order[static_cast<std::size_t>(want)])].s;
  // Back to a place outside every structure.
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& [from, to] : whole_)
      if (from < cut && cut <= to) cut = from, moved = true;
  }
  return cut;
}

void LaidPoles::Give(std::int64_t want, std::vector<PlacedPole>& poles,
                     std::vector<std::pair<std::int32_t, std::int32_t>>& spans) {
  std::vector<std::int32_t> order(laid_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return laid_[static_cast<std::size_t>(a)].s < laid_[static_cast<std::size_t>(b)].s;
  });
  const double cut = Cut(order, want);
  std::size_t kept = 0;
  while (kept < order.size() && static_cast<std::int64_t>(kept) < want &&
         laid_[static_cast<std::size_t>(order[kept])].s < cut)
    ++kept;
  if (kept == 0)
    kept = std::min(order.size(), static_cast<std::size_t>(std::max<std::int64_t>(want, 1)));
  order.resize(kept);
  std::vector<std::int32_t> number(laid_.size(), -1);
  for (std::size_t k = 0; k < order.size(); ++k) {
    number[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k);
    poles.push_back(laid_[static_cast<std::size_t>(order[k])].pole);
  }
  // The first of two entries at one point carries the spans.
  std::vector<std::int32_t> carrier = number;
  for (const auto& [pole, copy] : duplicates_) {
    const std::int32_t p = number[static_cast<std::size_t>(pole)];
    const std::int32_t c = number[static_cast<std::size_t>(copy)];
    if (p >= 0 && c >= 0 && c < p) carrier[static_cast<std::size_t>(pole)] = c;
  }
  for (const auto& [a, b] : spans_) {
    const std::int32_t x = carrier[static_cast<std::size_t>(a)];
    const std::int32_t y = carrier[static_cast<std::size_t>(b)];
    if (x >= 0 && y >= 0) spans.emplace_back(std::min(x, y), std::max(x, y));
  }
  std::sort(spans.begin(), spans.end());
  spans.erase(std::unique(spans.begin(), spans.end()), spans.end());
}

}  // namespace trelin::bench
