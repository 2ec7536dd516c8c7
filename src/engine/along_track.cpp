#include "engine/along_track.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/neighbours.h"
#include "settings/messages.h"
#include "settings/numbers.h"

namespace trelin {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

// An angle in degrees folded onto a line's two directions: -90..90.
double Fold180(double degrees) {
  return degrees - 180 * std::round(degrees / 180);
}

// The nearest pole of one kind, ties to the smaller pole number whatever the order of offers.
struct Nearest {
  std::int64_t pole = 0;
  double distance = 0;
  bool Before(const Nearest& o) const {
    return o.pole == 0 ||
           (pole != 0 && (distance < o.distance || (distance == o.distance && pole < o.pole)));
  }
  void Offer(std::int64_t j, double d) {
    if (Nearest{j, d}.Before(*this)) pole = j, distance = d;
  }
};

// What one pole finds around it; side 0 lies ahead along its axis, side 1 behind.
struct Found {
  Nearest aligned[2];   // both axes agree and the chord follows their bisector
  Nearest ownAxis[2];   // the chord follows this pole's axis, whatever the other pole's
  Choices alongTheirs;  // the nearest-pole rule among the poles whose axis follows the chord
};

class AlongTrackSearch {
 public:
  AlongTrackSearch(const PoleTable& poles, double tolerance) : poles_(poles), tol_(tolerance) {}

  // Offers pole j at distance d to pole a, whose along-track axis is u.
  void Offer(const Pole& a, PlanAxis u, std::int64_t j, double d, Found& found) const {
    const Pole& b = poles_[static_cast<std::size_t>(j)];
    const double cx = b.x - a.x, cy = b.y - a.y;
    if (cx == 0 && cy == 0) return;  // straight above or below: on no line with it
    const double chord = std::atan2(cx, cy) * kDegrees;  // measured as rotZ is
    if (std::fabs(Fold180(chord - b.rotZ)) <= kAlongTrackAxisLimit)
      found.alongTheirs.OfferAnyOrder(j, d);
    const double ahead = cx * u.x + cy * u.y;
    if (ahead == 0) return;  // straight across: on neither side
    const int side = ahead > 0 ? 0 : 1;
    const double axisGap = Fold180(b.rotZ - a.rotZ);
    if (std::fabs(axisGap) <= kAlongTrackAxisLimit &&
        std::fabs(Fold180(chord - (a.rotZ + axisGap / 2))) <= tol_)
      found.aligned[side].Offer(j, d);
    if (std::fabs(Fold180(chord - a.rotZ)) <= tol_) found.ownAxis[side].Offer(j, d);
  }

 private:
  const PoleTable& poles_;
  double tol_;
};

// The two choices of a pole from what it found.
void Choose(const Found& found, Pole& pole) {
  if (found.aligned[0].pole == 0 && found.aligned[1].pole == 0) {
    // No pole around stands on one line with this one, so its rotation tells nothing (a pole
    // set crosswise or badly turned). It chooses as the nearest-pole rule does, but only among
    // the poles whose own axis follows the chord: along its line, not across the track. Its
    // line's neighbours take it on their open side below.
    const Choices& c = found.alongTheirs;
    pole.first = c.count >= 1 ? c.first : 0;
    pole.second = c.count >= 2 ? c.second : 0;
    return;
  }
  Nearest side[2];
  for (int s = 0; s < 2; ++s)
    // A side without an aligned pole takes the nearest pole straight along this pole's own
    // axis: a neighbour set crosswise or badly turned still continues the line.
    side[s] = found.aligned[s].pole != 0 ? found.aligned[s] : found.ownAxis[s];
  if (side[1].Before(side[0])) std::swap(side[0], side[1]);
  pole.first = side[0].pole;
  pole.second = side[1].pole;
}

}  // namespace

PlanAxis AlongTrackAxis(double rotZ) {
  const double r = rotZ / kDegrees;
  return PlanAxis{std::sin(r), std::cos(r)};
}

void FindNeighboursAlongTrack(PoleTable& poles, double minDistance, double maxDistance,
                              double toleranceDeg, Feedback& feedback) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  const bool empty = !(minDistance <= maxDistance) || maxDistance < 0 || n < 2;
  std::optional<NeighbourIndex> index;
  if (!empty) index.emplace(poles, maxDistance);
  const AlongTrackSearch search(poles, toleranceDeg);
  for (std::int64_t i = 1; i <= n; ++i) {
    feedback.Status(msg::kNeighbours + WholeText(i) + '/' + WholeText(n));
    Pole& pole = poles[static_cast<std::size_t>(i)];
    const PlanAxis u = AlongTrackAxis(pole.rotZ);
    Found found;
    if (index)
      index->ForEachCandidate(i, minDistance, maxDistance, [&](std::int64_t j, double d) {
        search.Offer(pole, u, j, d, found);
      });
    Choose(found, pole);
  }
}

}  // namespace trelin
