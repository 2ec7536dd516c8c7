#include "engine/traction/traction_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/cell_buckets.h"
#include "base/grid_cell.h"
#include "base/ordered_jobs.h"
#include "base/text.h"
#include "settings/traction_settings.h"

namespace trelin {
namespace {

constexpr std::size_t kPiece = 1 << 12;
constexpr double kEndCell = 0.5;  // m: the ends at a pole mostly share a cell
constexpr double kSpanCell = 64;

const TractionPoint& EndPoint(const TractionInput& in, std::size_t end) {
  return in.spans[end / 2].p[end % 2];
}

std::int64_t EndPole(const TractionInput& in, std::size_t end) {
  const TractionSpan& s = in.spans[end / 2];
  return end % 2 ? s.b : s.a;
}

PoleRole RoleOf(const TractionInput& in, std::int64_t record) {
  if (record < 1 || static_cast<std::size_t>(record) > in.roles.size()) return PoleRole::Line;
  return in.roles[static_cast<std::size_t>(record - 1)];
}

bool Near(const TractionPoint& p, const TractionPoint& q) {
  return std::fabs(p.x - q.x) <= kJointTolerance && std::fabs(p.y - q.y) <= kJointTolerance &&
         std::fabs(p.h - q.h) <= kJointTolerance;
}

// The ends of the spans joined where they agree within the tolerance, and for each end the
// first end at its very point.
struct Joints {
  std::vector<std::uint32_t> parent;  // of the spans' union
  std::vector<std::uint32_t> same;    // of each end: the first end at the same point
  std::uint32_t Root(std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
};

Joints JoinEnds(const TractionInput& in, int threads) {
  const std::size_t ends = 2 * in.spans.size();
  CellBuckets<std::uint32_t> cells;
  cells.Build(
      ends,
      [&](std::size_t e, auto&& add) {
        const TractionPoint& p = EndPoint(in, e);
        add(CellOf(p.x, kEndCell), CellOf(p.y, kEndCell), static_cast<std::uint32_t>(e));
      },
      2, threads);
  Joints joints;
  joints.same.resize(ends);
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> found((ends + kPiece - 1) /
                                                                          kPiece);
  ParallelFor(threads, ends, kPiece, [&](std::size_t from, std::size_t to) {
    auto& pairs = found[from / kPiece];
    for (std::size_t e = from; e < to; ++e) {
      const TractionPoint& p = EndPoint(in, e);
      std::uint32_t& same = joints.same[e];
      same = static_cast<std::uint32_t>(e);
      CellsAround(p.x, p.y, kJointTolerance, kEndCell, [&](std::int64_t gx, std::int64_t gy) {
        cells.ForEach(gx, gy, [&](std::uint32_t f) {
          if (f == e || !Near(p, EndPoint(in, f))) return;
          if (f < same && EndPoint(in, f) == p) same = f;
          if (f > e && f / 2 != e / 2) pairs.push_back({static_cast<std::uint32_t>(e / 2), f / 2});
        });
      });
    }
  });
  joints.parent.resize(in.spans.size());
  std::iota(joints.parent.begin(), joints.parent.end(), 0u);
  for (const auto& pairs : found)
    for (const auto& [i, j] : pairs) {
      const std::uint32_t a = joints.Root(i), b = joints.Root(j);
      joints.parent[std::max(a, b)] = std::min(a, b);
    }
  return joints;
}

// Chains numbered by their first span, in the spans' order.
void NumberChains(Joints& joints, TractionReport& out) {
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  const std::size_t n = joints.parent.size();
  std::vector<std::uint32_t> number(n, kNone);
  out.chainOf.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t& c = number[joints.Root(i)];
    if (c == kNone) c = static_cast<std::uint32_t>(out.chains++);
    out.chainOf[i] = c;
  }
}

// The spans by the cells of the plan they pass.
CellBuckets<std::uint32_t> SpanCells(const TractionInput& in, int threads) {
  CellBuckets<std::uint32_t> cells;
  cells.Build(
      in.spans.size(),
      [&](std::size_t i, auto&& add) {
        const TractionPoint &a = in.spans[i].p[0], &b = in.spans[i].p[1];
        CellsOnSegment(a.x, a.y, b.x, b.y, kSpanCell, [&](std::int64_t gx, std::int64_t gy) {
          add(gx, gy, static_cast<std::uint32_t>(i));
        });
      },
      2, threads);
  return cells;
}

// Where `p` lies beside the wire `x` within the pantograph's reach, the height of x there;
// false elsewhere.
bool HeightBeside(const TractionSpan& x, const TractionPoint& p, double& height) {
  const TractionPoint &a = x.p[0], &b = x.p[1];
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  if (!(l2 > 0)) return false;
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
  if (t < 0 || t > 1) return false;
  if (std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y) > kPantographReach) return false;
  height = a.h + t * (b.h - a.h);
  return true;
}

bool IsAnchorSpan(const TractionInput& in, const TractionSpan& s) {
  return RoleOf(in, s.a) == PoleRole::Anchor || RoleOf(in, s.b) == PoleRole::Anchor;
}

bool IsWirePole(PoleRole role) {
  return role == PoleRole::Line || role == PoleRole::WireEnd || role == PoleRole::Overlap ||
         role == PoleRole::Branch;
}

// Where a pantograph is: on `track` (paths), or without the tracks (none) under the wire `x` it
// rides.
struct Pantograph {
  const TractionInput& in;
  const TractionSpan& x;
  const std::vector<std::uint32_t>* track;
  bool Reaches(const TractionPoint& r) const {
    if (track) return in.rails->Within(*track, r.x, r.y, kPantographReach);
    const TractionPoint &a = x.p[0], &b = x.p[1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::fabs(dx * (r.y - a.y) - dy * (r.x - a.x)) <= kPantographReach * std::hypot(dx, dy);
  }
};

// Where the span from `p` (within the reach) to `o` leaves the pantograph's reach, how far its
// wire hangs above the span there; false where the span stays within the reach or the wire
// ends first.
bool DropWhereLeaving(const Pantograph& on, const TractionPoint& p, const TractionPoint& o,
                      double& drop) {
  if (on.Reaches(o)) return false;
  auto at = [&](double u) {
    return TractionPoint{p.x + u * (o.x - p.x), p.h + u * (o.h - p.h), p.y + u * (o.y - p.y)};
  };
  double inside = 0, outside = 1;
  for (int k = 0; k < 16; ++k) {  // to a few millimetres of a span
    const double u = (inside + outside) / 2;
    (on.Reaches(at(u)) ? inside : outside) = u;
  }
  const TractionPoint q = at(inside);
  const TractionPoint &a = on.x.p[0], &b = on.x.p[1];
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / (dx * dx + dy * dy);
  if (t < 0 || t > 1) return false;
  drop = a.h + t * (b.h - a.h) - q.h;
  return true;
}

// Longer than any span between two poles: how far a span may run beside its track.
constexpr double kLongestSpan = 150;

bool IsStep(double drop) {
  return drop > kHighestDrop && drop < kLowestContact;
}

// The spans beside a point where wires end: those above it, and those ending at it (with the
// far end of each).
struct StepScratch {
  std::vector<std::uint32_t> above;
  std::vector<std::pair<std::uint32_t, TractionPoint>> here;
  std::vector<std::uint32_t> paths, track;  // the paths under the point, one's track
};

// Whether a pantograph on `x` meets the wire ending at `p` lower than the limit: where that wire
// ends at p, at p; where it goes on, where one of its spans comes into the reach of a train on
// a track under p from beside it, such as an overlap's wire descending from its anchor, which
// meets x at one height before p.
bool StepFrom(const TractionInput& in, const TractionSpan& x, const TractionPoint& p,
              StepScratch& at) {
  double drop = 0;
  HeightBeside(x, p, drop);
  drop -= p.h;
  if (at.here.size() < 2) return IsStep(drop);
  auto stepLeaving = [&](const std::vector<std::uint32_t>* track) {
    for (const auto& [span, far] : at.here)
      if (double there = 0; DropWhereLeaving({in, x, track}, p, far, there) && IsStep(there))
        return true;
    return false;
  };
  if (!in.rails) return stepLeaving(nullptr);
  // A train on each track under p, each on its own: the tracks of a switch part there.
  in.rails->PathsWithin(p.x, p.y, kPantographReach, at.paths);
  for (std::uint32_t path : at.paths) {
    in.rails->TrackOf(path, kLongestSpan, at.track);
    if (stepLeaving(&at.track)) return true;
  }
  return false;
}

// The steps at `p`, where wires end: every wire beside it that a pantograph leaves for the wire
// at p one more than the limit lower (anchor spans, which rise to their anchor, aside), yet
// above that wire's rails: a wire lower by the least contact height or more runs beneath the
// train. A wire passes a cell that the square of the reach around `p` meets; one met in two
// cells counts once.
std::uint32_t StepsAt(const TractionInput& in, const CellBuckets<std::uint32_t>& cells,
                      const TractionPoint& p, StepScratch& at) {
  at.above.clear();
  at.here.clear();
  CellsAround(p.x, p.y, kPantographReach, kSpanCell, [&](std::int64_t gx, std::int64_t gy) {
    cells.ForEach(gx, gy, [&](std::uint32_t i) {
      const TractionSpan& x = in.spans[i];
      if (Near(p, x.p[0]) || Near(p, x.p[1])) {
        const auto same = [&](const auto& h) { return h.first == i; };
        if (std::none_of(at.here.begin(), at.here.end(), same))
          at.here.push_back({i, Near(p, x.p[0]) ? x.p[1] : x.p[0]});
        return;
      }
      double h = 0;
      if (IsAnchorSpan(in, x) || !HeightBeside(x, p, h) || !IsStep(h - p.h)) return;
      if (std::find(at.above.begin(), at.above.end(), i) == at.above.end()) at.above.push_back(i);
    });
  });
  std::uint32_t steps = 0;
  for (std::uint32_t i : at.above) steps += StepFrom(in, in.spans[i], p, at);
  return steps;
}

// What is found at one point where wires end.
struct PointFacts {
  std::uint32_t steps = 0;
  bool overTrack = false, heightOut = false;
};

PointFacts FactsAt(const TractionInput& in, const CellBuckets<std::uint32_t>& cells,
                   const TractionPoint& p, StepScratch& seen) {
  PointFacts f;
  RailBelow below;
  if (in.rails && in.rails->Below(p.x, p.h, p.y, below)) {
    f.overTrack = below.distance <= kPantographReach;
    // Only where a pantograph meets the wire: an anchor beside the track rises to it.
    const double above = p.h - below.height;
    f.heightOut = f.overTrack && (above < kLowestContact || above > kHighestContact);
  }
  // Without the tracks every point may be one where a train passes.
  if (!in.rails || f.overTrack) f.steps = StepsAt(in, cells, p, seen);
  return f;
}

// The poles with a problem at their points: a step, a height; a wire pole none of whose
// points is over a track.
void MarkPoles(const TractionInput& in, const Joints& joints, const std::vector<PointFacts>& facts,
               std::vector<std::int64_t>& poles, TractionReport& out) {
  constexpr std::uint8_t kHeight = 1, kOver = 2, kStep = 4;
  std::int64_t most = 0;
  for (const TractionSpan& s : in.spans) most = std::max({most, s.a, s.b});
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(most) + 1, 0);
  std::vector<std::uint8_t> carries(marks.size(), 0);
  for (std::size_t e = 0; e < joints.same.size(); ++e) {
    const std::int64_t pole = EndPole(in, e);
    if (pole < 1) continue;
    const PointFacts& f = facts[joints.same[e]];
    auto& m = marks[static_cast<std::size_t>(pole)];
    m |= (f.heightOut ? kHeight : 0) | (f.overTrack ? kOver : 0) | (f.steps ? kStep : 0);
    carries[static_cast<std::size_t>(pole)] = 1;
  }
  for (std::size_t pole = 1; pole < marks.size(); ++pole) {
    if (!carries[pole]) continue;
    const std::uint8_t m = marks[pole];
    const bool height = (m & kHeight) != 0;
    const bool beside =
        in.rails && !(m & kOver) && IsWirePole(RoleOf(in, static_cast<std::int64_t>(pole)));
    out.heights += height;
    out.beside += beside;
    if (height || beside || (m & kStep)) poles.push_back(static_cast<std::int64_t>(pole));
  }
}

void FindUnpowered(const TractionInput& in, std::vector<std::int64_t>& poles, TractionReport& out) {
  std::vector<std::uint8_t> fed(in.powerNames.size(), 0);
  for (std::size_t n = 0; n < in.powerNames.size(); ++n) {
    fed[n] = TractionSettings::IsNoSource(in.powerNames[n]);
    for (const std::string& source : in.sources) fed[n] |= EqualNoCase(source, in.powerNames[n]);
  }
  out.powered.resize(in.spans.size());
  for (std::size_t i = 0; i < in.spans.size(); ++i) {
    const TractionSpan& s = in.spans[i];
    out.powered[i] = s.power < fed.size() && fed[s.power];
    if (out.powered[i]) continue;
    ++out.unpowered;
    for (std::int64_t pole : {s.a, s.b})
      if (pole >= 1) poles.push_back(pole);
  }
}

}  // namespace

TractionReport CheckTraction(const TractionInput& in, int threads) {
  TractionReport out;
  out.nodes = static_cast<std::int64_t>(in.spans.size());
  std::vector<std::int64_t> poles;
  FindUnpowered(in, poles, out);
  Joints joints = JoinEnds(in, threads);
  NumberChains(joints, out);
  const CellBuckets<std::uint32_t> cells = SpanCells(in, threads);
  // Each point once, at its first end; the other ends take its facts.
  std::vector<PointFacts> facts(joints.same.size());
  ParallelFor(threads, facts.size(), kPiece, [&](std::size_t from, std::size_t to) {
    StepScratch seen;
    for (std::size_t e = from; e < to; ++e)
      if (joints.same[e] == e) facts[e] = FactsAt(in, cells, EndPoint(in, e), seen);
  });
  for (std::size_t e = 0; e < facts.size(); ++e)
    out.steps += joints.same[e] == e ? facts[e].steps : 0;
  MarkPoles(in, joints, facts, poles, out);
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  out.problemPoles = std::move(poles);
  return out;
}

}  // namespace trelin
