#include "engine/pairing/along_track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/pairing/neighbours.h"
#include "engine/pairing/pole_tree.h"

namespace trelin {
namespace {

constexpr double kDegrees = 180 / kMathPi;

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
      : poles_(poles),
        axes_(axes),
        any_(tolerance >= 90),
        tan_(std::tan(tolerance / kDegrees)),
        wide_(tolerance + kAlongTrackAxisLimit / 2 + 1 < 90),
        wideTan_(std::tan((tolerance + kAlongTrackAxisLimit / 2 + 1) / kDegrees)) {}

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

  // Offers the poles around pole i, looking into a box only while it can still hold an aligned
  // pole on a side nearer than the one found there: a side that has its aligned pole needs no
  // other kind, and on one that has none every pole counts.
  Found Find(std::int64_t i, double minDistance, double maxDistance, const PoleTree& tree,
             PoleTree::Search& nearest) const {
    Found found;
    const Pole& a = poles_[static_cast<std::size_t>(i)];
    if (IsPlaced(a)) {
      nearest.Around(
          i, minDistance, maxDistance, [&](std::int64_t j, double d) { Offer(i, j, d, found); },
          [&](const PoleTree::Box& box, double least, std::uint32_t smallest) {
            if (OffAxis(i, box)) return false;
            double low, high;
            AheadRange(i, box, low, high);
            auto open = [&](int side) {
              const Nearest& held = found.aligned[side];
              return held.pole == 0 || least < held.distance ||
                     (least == held.distance && smallest < held.pole);
            };
            return (high > 0 && open(0)) || (low < 0 && open(1));
          });
    }
    // Only an endless window holds the poles of no place, whose distances are endless or NaN.
    if (std::isfinite(maxDistance)) return found;
    auto offer = [&](std::int64_t j) {
      const double d = PoleDistance(a, poles_[static_cast<std::size_t>(j)]);
      if (j != i && minDistance <= d && d <= maxDistance) Offer(i, j, d, found);
    };
    if (IsPlaced(a))
      for (std::uint32_t j : tree.Unplaced()) offer(j);
    else
      for (std::size_t j = 1; j < poles_.size(); ++j) offer(static_cast<std::int64_t>(j));
    return found;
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
  // The least and greatest of `ahead` in Offer over the plan of `box`: each of its operations
  // rounds monotonically, so the corners bound every pole of the box.
  void AheadRange(std::int64_t i, const PoleTree::Box& box, double& low, double& high) const {
    const Pole& a = poles_[static_cast<std::size_t>(i)];
    const PlanAxis u = axes_[static_cast<std::size_t>(i)];
    const double x0 = box.lo[0] - a.x, x1 = box.hi[0] - a.x;
    const double y0 = box.lo[1] - a.y, y1 = box.hi[1] - a.y;
    const double xl = std::min(x0 * u.x, x1 * u.x), xh = std::max(x0 * u.x, x1 * u.x);
    const double yl = std::min(y0 * u.y, y1 * u.y), yh = std::max(y0 * u.y, y1 * u.y);
    low = xl + yl;
    high = xh + yh;
  }

  // Whether no chord into the plan of `box` follows pole i's axis within the tolerance and
  // 16 degrees more: the bisector of two axes that agree within kAlongTrackAxisLimit lies
  // within its half of the pole's own axis, so neither kind of chord leaves this cone (the
  // degree beyond is for rounding).
  bool OffAxis(std::int64_t i, const PoleTree::Box& box) const {
    if (!wide_) return false;
    const Pole& a = poles_[static_cast<std::size_t>(i)];
    const PlanAxis u = axes_[static_cast<std::size_t>(i)];
    double crossLow = 0, crossHigh = 0, dotLow = 0, dotHigh = 0;
    for (int corner = 0; corner < 4; ++corner) {
      const double cx = (corner & 1 ? box.hi[0] : box.lo[0]) - a.x;
      const double cy = (corner & 2 ? box.hi[1] : box.lo[1]) - a.y;
      const double cross = cx * u.y - cy * u.x, dot = cx * u.x + cy * u.y;
      crossLow = corner ? std::min(crossLow, cross) : cross;
      crossHigh = corner ? std::max(crossHigh, cross) : cross;
      dotLow = corner ? std::min(dotLow, dot) : dot;
      dotHigh = corner ? std::max(dotHigh, dot) : dot;
    }
    const double leastCross = crossLow > 0 ? crossLow : crossHigh < 0 ? -crossHigh : 0;
    const double mostDot = std::max(std::fabs(dotLow), std::fabs(dotHigh));
    return leastCross > wideTan_ * mostDot;
  }

  // Whether the chord (cx, cy) lies within the tolerance of the line along (lx, ly).
  bool Follows(double cx, double cy, double lx, double ly) const {
    return any_ || std::fabs(cx * ly - cy * lx) <= tan_ * std::fabs(cx * lx + cy * ly);
  }

  const PoleTable& poles_;
  const std::vector<PlanAxis>& axes_;
  bool any_;        // a tolerance of 90 degrees or more takes every chord
  double tan_;      // of the tolerance
  bool wide_;       // the cone of OffAxis is narrower than a half plane
  double wideTan_;  // of its half angle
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

// Every pole's choices from the proposals.
void Answer(PoleTable& poles, const std::vector<PlanAxis>& axes,
            const std::vector<Proposal>& proposals) {
  const Answers answers(poles, axes, proposals);
  for (std::size_t i = 1; i < poles.size(); ++i)
    answers.Choose(static_cast<std::int64_t>(i), poles[i]);
}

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
  std::optional<PoleTree> tree;
  if (!empty) tree.emplace(poles);
  std::vector<PlanAxis> axes(poles.size(), PlanAxis{0, 1});
  for (std::size_t i = 1; i < poles.size(); ++i) axes[i] = AlongTrackAxis(poles[i].rotZ);
  const AlongTrackSearch search(poles, axes, toleranceDeg);
  std::vector<Proposal> proposals(poles.size());
  // Each pole's proposal is its own: threads write apart and only read the poles.
  auto propose = [&](std::int64_t from, std::int64_t to) {
    std::optional<PoleTree::Search> nearest;
    if (tree) nearest.emplace(*tree);
    for (std::int64_t i = from; i < to; ++i)
      proposals[static_cast<std::size_t>(i)] = AlongTrackSearch::Propose(
          tree ? search.Find(i, minDistance, maxDistance, *tree, *nearest) : Found{});
  };
  auto showProgress = [&] { ShowNeighbourProgress(n, feedback); };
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
  Answer(poles, axes, proposals);
}

void FindNeighboursAlongTrackAllPairs(PoleTable& poles, double minDistance, double maxDistance,
                                      double toleranceDeg) {
  std::vector<PlanAxis> axes(poles.size(), PlanAxis{0, 1});
  for (std::size_t i = 1; i < poles.size(); ++i) axes[i] = AlongTrackAxis(poles[i].rotZ);
  const AlongTrackSearch search(poles, axes, toleranceDeg);
  std::vector<Proposal> proposals(poles.size());
  const bool empty = !(minDistance <= maxDistance) || maxDistance < 0;
  for (std::size_t i = 1; i < poles.size(); ++i) {
    Found found;
    for (std::size_t j = 1; j < poles.size() && !empty; ++j) {
      const double d = PoleDistance(poles[i], poles[j]);
      if (j != i && minDistance <= d && d <= maxDistance)
        search.Offer(static_cast<std::int64_t>(i), static_cast<std::int64_t>(j), d, found);
    }
    proposals[i] = AlongTrackSearch::Propose(found);
  }
  Answer(poles, axes, proposals);
}

}  // namespace trelin
