#include "engine/along_track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/neighbours.h"
#include "engine/ordered_jobs.h"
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
  Nearest aligned[2];  // both axes agree and the chord follows their bisector
  Nearest ownAxis[2];  // the chord follows this pole's axis, whatever the other pole's
};

// The first pass: every pole proposes to one pole on each side of it.
struct Proposal {
  std::int64_t to[2] = {0, 0};  // by side of the pole's own axis; 0 for none
  bool sure = true;             // some pole around agrees with its axis
};

class AlongTrackSearch {
 public:
  AlongTrackSearch(const PoleTable& poles, const std::vector<PlanAxis>& axes, double tolerance)
      : poles_(poles), axes_(axes), any_(tolerance >= 90), tan_(std::tan(tolerance / kDegrees)) {}

  // Offers pole j at distance d to pole i.
  void Offer(std::int64_t i, std::int64_t j, double d, Found& found) const {
    const Pole& a = poles_[static_cast<std::size_t>(i)];
    const Pole& b = poles_[static_cast<std::size_t>(j)];
    const PlanAxis u = axes_[static_cast<std::size_t>(i)], v = axes_[static_cast<std::size_t>(j)];
    const double cx = b.x - a.x, cy = b.y - a.y;
    const double ahead = cx * u.x + cy * u.y;
    if (ahead == 0) return;  // straight across or above: on neither side
    const int side = ahead > 0 ? 0 : 1;
    if (std::fabs(Fold180(b.rotZ - a.rotZ)) <= kAlongTrackAxisLimit) {
      const double flip = u.x * v.x + u.y * v.y < 0 ? -1 : 1;  // j's axis pointing as i's
      if (Follows(cx, cy, u.x + flip * v.x, u.y + flip * v.y)) found.aligned[side].Offer(j, d);
    }
    if (Follows(cx, cy, u.x, u.y)) found.ownAxis[side].Offer(j, d);
  }

  static Proposal Propose(const Found& found) {
    Proposal p;
    p.sure = found.aligned[0].pole != 0 || found.aligned[1].pole != 0;
    for (int s = 0; s < 2; ++s)
      // A side without an aligned pole proposes to the nearest pole straight along this
      // pole's own axis: a neighbour set crosswise or badly turned still continues the line.
      p.to[s] = (found.aligned[s].pole != 0 ? found.aligned[s] : found.ownAxis[s]).pole;
    return p;
  }

 private:
  // Whether the chord (cx, cy) lies within the tolerance of the line along (lx, ly).
  bool Follows(double cx, double cy, double lx, double ly) const {
    return any_ || std::fabs(cx * ly - cy * lx) <= tan_ * std::fabs(cx * lx + cy * ly);
  }

  const PoleTable& poles_;
  const std::vector<PlanAxis>& axes_;
  bool any_;    // a tolerance of 90 degrees or more takes every chord
  double tan_;  // of the tolerance
};

// The second pass. A proposal that is returned stands. A side whose proposal is not returned
// takes instead the nearest pole on that side that proposed to this one: so a badly turned
// pole, whose own axis finds nothing or a pole of another row, still answers its line's
// neighbours. A pole that no pole around agrees with tells its sides not by its own axis but
// by the chord to the nearest pole that proposed to it.
class Answers {
 public:
  Answers(const PoleTable& poles, const std::vector<PlanAxis>& axes,
          const std::vector<Proposal>& proposals)
      : poles_(poles), proposals_(proposals), n_(proposals.size()) {
    frame_ = axes;
    IndexProposers();
    sides_.resize(n_);
    offer_.resize(n_);
    for (std::size_t i = 1; i < n_; ++i) SetFrame(static_cast<std::int64_t>(i));
    for (std::size_t i = 1; i < n_; ++i) SetOffers(static_cast<std::int64_t>(i));
  }

  // The final choices of pole i, the nearer first.
  void Choose(std::int64_t i, Pole& pole) const {
    Nearest side[2];
    for (int s = 0; s < 2; ++s) {
      const std::int64_t c = offer_[i][s] != 0 ? offer_[i][s] : sides_[i][s];
      if (c != 0) side[s] = Nearest{c, PoleDistance(poles_[i], poles_[c])};
    }
    if (side[1].Before(side[0])) std::swap(side[0], side[1]);
    pole.first = side[0].pole;
    pole.second = side[1].pole;
  }

 private:
  void IndexProposers() {
    begin_.assign(n_ + 1, 0);
    for (std::size_t i = 1; i < n_; ++i)
      for (std::int64_t j : proposals_[i].to)
        if (j != 0) ++begin_[j + 1];
    for (std::size_t k = 1; k <= n_; ++k) begin_[k] += begin_[k - 1];
    from_.resize(begin_[n_]);
    std::vector<std::uint32_t> next(begin_.begin(), begin_.end() - 1);
    for (std::size_t i = 1; i < n_; ++i)
      for (std::int64_t j : proposals_[i].to)
        if (j != 0) from_[next[j]++] = static_cast<std::uint32_t>(i);
  }

  double Distance(std::int64_t i, std::int64_t j) const {
    return PoleDistance(poles_[i], poles_[j]);
  }

  // 0 ahead of pole i in its frame, 1 behind, -1 straight across.
  int Side(std::int64_t i, std::int64_t j) const {
    const double d =
        (poles_[j].x - poles_[i].x) * frame_[i].x + (poles_[j].y - poles_[i].y) * frame_[i].y;
    return d > 0 ? 0 : d < 0 ? 1 : -1;
  }

  bool Returned(std::int64_t i, std::int64_t j) const {
    return proposals_[j].to[0] == i || proposals_[j].to[1] == i;
  }

  void SetFrame(std::int64_t i) {
    const Proposal& p = proposals_[i];
    sides_[i] = {p.to[0], p.to[1]};
    if (p.sure) return;
    Nearest nearest;
    for (std::uint32_t k = begin_[i]; k < begin_[i + 1]; ++k)
      nearest.Offer(from_[k], Distance(i, from_[k]));
    if (nearest.pole == 0) return;
    frame_[i] = {poles_[nearest.pole].x - poles_[i].x, poles_[nearest.pole].y - poles_[i].y};
    // Its own proposals, put on the sides of the new frame; the nearer one where both fall.
    Nearest side[2];
    for (std::int64_t j : p.to)
      if (j != 0 && Side(i, j) >= 0) side[Side(i, j)].Offer(j, Distance(i, j));
    sides_[i] = {side[0].pole, side[1].pole};
  }

  void SetOffers(std::int64_t i) {
    for (int s = 0; s < 2; ++s) {
      if (sides_[i][s] != 0 && Returned(i, sides_[i][s])) continue;
      Nearest best;
      for (std::uint32_t k = begin_[i]; k < begin_[i + 1]; ++k)
        if (Side(i, from_[k]) == s) best.Offer(from_[k], Distance(i, from_[k]));
      offer_[i][s] = best.pole;
    }
  }

  const PoleTable& poles_;
  const std::vector<Proposal>& proposals_;
  const std::size_t n_;
  std::vector<std::uint32_t> begin_, from_;         // the poles that proposed to each pole
  std::vector<PlanAxis> frame_;                     // the direction that tells a pole's sides
  std::vector<std::array<std::int64_t, 2>> sides_;  // its proposals by the sides of its frame
  std::vector<std::array<std::int64_t, 2>> offer_;  // the proposers it takes on an open side
};

// The proposal jobs leave their results in the proposals themselves.
struct NoProposalResult {
  void Clear() {}
};

}  // namespace

PlanAxis AlongTrackAxis(double rotZ) {
  const double r = rotZ / kDegrees;
  return PlanAxis{std::sin(r), std::cos(r)};
}

void FindNeighboursAlongTrack(PoleTable& poles, double minDistance, double maxDistance,
                              double toleranceDeg, Feedback& feedback, int threads) {
  const std::int64_t n = static_cast<std::int64_t>(poles.size()) - 1;
  const bool empty = !(minDistance <= maxDistance) || maxDistance < 0 || n < 2;
  std::optional<NeighbourIndex> index;
  if (!empty) index.emplace(poles, maxDistance);
  std::vector<PlanAxis> axes(poles.size(), PlanAxis{0, 1});
  for (std::size_t i = 1; i < poles.size(); ++i) axes[i] = AlongTrackAxis(poles[i].rotZ);
  const AlongTrackSearch search(poles, axes, toleranceDeg);
  std::vector<Proposal> proposals(poles.size());
  // Each pole's proposal is its own: threads write apart and only read the poles.
  auto propose = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i < to; ++i) {
      Found found;
      if (index)
        index->ForEachCandidate(i, minDistance, maxDistance,
                                [&](std::int64_t j, double d) { search.Offer(i, j, d, found); });
      proposals[static_cast<std::size_t>(i)] = AlongTrackSearch::Propose(found);
    }
  };
  std::string text;
  auto showProgress = [&] {
    for (std::int64_t i = 1; i <= n; ++i) {
      text.assign(msg::kNeighbours).append(WholeText(i)).append(1, '/').append(WholeText(n));
      feedback.Status(text);
    }
  };
  constexpr std::int64_t kPolesPerJob = 1024;
  const std::int64_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
  if (threads <= 0 || jobs < 2) {
    showProgress();
    propose(1, n + 1);
  } else {
    OrderedJobs<NoProposalResult> work(threads, static_cast<std::size_t>(jobs));
    for (std::int64_t c = 0; c < jobs; ++c)
      work.Add([&, c](int, NoProposalResult&) {
        propose(1 + c * kPolesPerJob, std::min(n + 1, 1 + (c + 1) * kPolesPerJob));
      });
    showProgress();
    for (std::int64_t c = 0; c < jobs; ++c) {
      work.Wait(static_cast<std::size_t>(c));
      work.Release(static_cast<std::size_t>(c));
    }
  }
  const Answers answers(poles, axes, proposals);
  for (std::int64_t i = 1; i <= n; ++i) answers.Choose(i, poles[static_cast<std::size_t>(i)]);
}

}  // namespace trelin
