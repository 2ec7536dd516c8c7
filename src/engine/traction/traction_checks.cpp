#include "engine/traction/traction_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

#include "base/cell_buckets.h"
#include "base/grid_cell.h"
#include "base/ordered_jobs.h"
#include "base/text.h"
#include "settings/traction_settings.h"

namespace trelin {
namespace {

constexpr std::size_t kPiece = 1 << 12;
constexpr double kEndCell = 2 * kJointTolerance;
constexpr double kSpanCell = 32;
constexpr double kMostSpanCells = 1 << 14;  // a longer wire is no span a train runs under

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

struct Joints {
  std::vector<std::uint32_t> parent;
  std::uint32_t Root(std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
};

// Chains: spans joined where their ends agree within the tolerance.
void FindChains(const TractionInput& in, int threads, TractionReport& out) {
  const std::size_t ends = 2 * in.spans.size();
  CellBuckets<std::uint32_t> cells;
  cells.Build(
      ends,
      [&](std::size_t e, auto&& add) {
        const TractionPoint& p = EndPoint(in, e);
        add(CellOf(p.x, kEndCell), CellOf(p.y, kEndCell), static_cast<std::uint32_t>(e));
      },
      2, threads);
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> found(
      (ends + kPiece - 1) / kPiece);
  ParallelFor(threads, ends, kPiece, [&](std::size_t from, std::size_t to) {
    auto& pairs = found[from / kPiece];
    for (std::size_t e = from; e < to; ++e) {
      const TractionPoint& p = EndPoint(in, e);
      const std::int64_t gx = CellOf(p.x, kEndCell), gy = CellOf(p.y, kEndCell);
      for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
          cells.ForEach(gx + dx, gy + dy, [&](std::uint32_t f) {
            if (f / 2 > e / 2 && Near(p, EndPoint(in, f)))
              pairs.push_back({static_cast<std::uint32_t>(e / 2), f / 2});
          });
    }
  });
  Joints joints;
  joints.parent.resize(in.spans.size());
  std::iota(joints.parent.begin(), joints.parent.end(), 0u);
  for (const auto& pairs : found)
    for (const auto& [i, j] : pairs) joints.parent[joints.Root(j)] = joints.Root(i);
  // Numbered by the first span of each chain: the roots are the smallest, so the order is kept.
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::vector<std::uint32_t> number(in.spans.size(), kNone);
  out.chainOf.resize(in.spans.size());
  for (std::uint32_t i = 0; i < in.spans.size(); ++i) {
    std::uint32_t& n = number[joints.Root(i)];
    if (n == kNone) n = static_cast<std::uint32_t>(out.chains++);
    out.chainOf[i] = n;
  }
}

// The spans that pass near each cell of the plan.
CellBuckets<std::uint32_t> SpanCells(const TractionInput& in, int threads) {
  CellBuckets<std::uint32_t> cells;
  cells.Build(
      in.spans.size(),
      [&](std::size_t i, auto&& add) {
        const TractionPoint &a = in.spans[i].p[0], &b = in.spans[i].p[1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length / kSpanCell < kMostSpanCells)) return;
        const int steps = 1 + static_cast<int>(length / (kSpanCell / 2));
        std::int64_t lx0 = 0, lx1 = -1, ly0 = 0, ly1 = -1;
        for (int k = 0; k <= steps; ++k) {
          const double t = static_cast<double>(k) / steps;
          const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
          const double m = kPantographReach + kSpanCell / 2;
          const std::int64_t x0 = CellOf(x - m, kSpanCell), x1 = CellOf(x + m, kSpanCell),
                             y0 = CellOf(y - m, kSpanCell), y1 = CellOf(y + m, kSpanCell);
          for (std::int64_t gx = x0; gx <= x1; ++gx)
            for (std::int64_t gy = y0; gy <= y1; ++gy)
              if (!(gx >= lx0 && gx <= lx1 && gy >= ly0 && gy <= ly1))
                add(gx, gy, static_cast<std::uint32_t>(i));
          lx0 = x0, lx1 = x1, ly0 = y0, ly1 = y1;
        }
      },
      4, threads);
  return cells;
}

// The wire X under which a pantograph meets `p`: where p lies beside X within the reach, the
// height of X there; false elsewhere.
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

// What is found at one point where wires end.
struct PointFacts {
  std::uint32_t steps = 0;
  bool overTrack = false, heightOut = false;
};

// The steps at `p`: every wire beside it that a pantograph leaves for one more than the
// limit lower (anchor spans, which rise to their anchor, aside).
std::uint32_t StepsAt(const TractionInput& in, const CellBuckets<std::uint32_t>& cells,
                      const TractionPoint& p) {
  std::uint32_t steps = 0;
  cells.ForEach(CellOf(p.x, kSpanCell), CellOf(p.y, kSpanCell), [&](std::uint32_t i) {
    const TractionSpan& x = in.spans[i];
    double h = 0;
    if (Near(p, x.p[0]) || Near(p, x.p[1]) || IsAnchorSpan(in, x) || !HeightBeside(x, p, h))
      return;
    steps += p.h < h - kHighestDrop;
  });
  return steps;
}

// Each point where wires end, once, as the first of the ends there in `order`.
std::vector<std::uint32_t> DistinctEnds(const TractionInput& in, std::vector<std::uint32_t>& order) {
  order.resize(2 * in.spans.size());
  std::iota(order.begin(), order.end(), 0u);
  auto key = [&](std::uint32_t e) {
    const TractionPoint& p = EndPoint(in, e);
    return std::make_tuple(p.x, p.y, p.h, e);
  };
  std::sort(order.begin(), order.end(), [&](auto a, auto b) { return key(a) < key(b); });
  std::vector<std::uint32_t> first;  // into order
  for (std::uint32_t k = 0; k < order.size(); ++k)
    if (k == 0 || !(EndPoint(in, order[k]) == EndPoint(in, order[k - 1]))) first.push_back(k);
  first.push_back(static_cast<std::uint32_t>(order.size()));
  return first;
}

void MarkPoles(const TractionInput& in, const std::vector<std::uint32_t>& order, const std::vector<std::uint32_t>& first,
               const std::vector<PointFacts>& facts, std::vector<std::int64_t>& poles,
               TractionReport& out) {
  // Per pole: a point too high or low, and whether one of its points is over a track.
  std::vector<std::pair<std::int64_t, std::uint8_t>> marks;  // pole, 1 height, 2 over a track
  for (std::size_t k = 0; k + 1 < first.size(); ++k)
    for (std::uint32_t j = first[k]; j < first[k + 1]; ++j) {
      const std::int64_t pole = EndPole(in, order[j]);
      if (pole < 1) continue;
      if (facts[k].steps) poles.push_back(pole);
      marks.push_back(
          {pole, static_cast<std::uint8_t>(facts[k].heightOut | (facts[k].overTrack << 1))});
    }
  if (!in.rails) return;
  std::sort(marks.begin(), marks.end());
  for (std::size_t i = 0; i < marks.size();) {
    std::size_t j = i;
    std::uint8_t all = 0;
    for (; j < marks.size() && marks[j].first == marks[i].first; ++j) all |= marks[j].second;
    const std::int64_t pole = marks[i].first;
    const bool height = all & 1, beside = !(all & 2) && IsWirePole(RoleOf(in, pole));
    out.heights += height;
    out.beside += beside;
    if (height || beside) poles.push_back(pole);
    i = j;
  }
}

}  // namespace

TractionReport CheckTraction(const TractionInput& in, int threads) {
  TractionReport out;
  out.nodes = static_cast<std::int64_t>(in.spans.size());
  FindChains(in, threads, out);
  std::vector<std::int64_t> poles;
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
  std::vector<std::uint32_t> order;
  const std::vector<std::uint32_t> first = DistinctEnds(in, order);
  const CellBuckets<std::uint32_t> cells = SpanCells(in, threads);
  std::vector<PointFacts> facts(first.size() - 1);
  ParallelFor(threads, facts.size(), kPiece, [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      const TractionPoint& p = EndPoint(in, order[first[k]]);
      PointFacts& f = facts[k];
      RailBelow below;
      if (in.rails && in.rails->Below(p.x, p.y, below)) {
        const double above = p.h - below.height;
        f.heightOut = above < kLowestContact || above > kHighestContact;
        f.overTrack = below.distance <= kPantographReach;
      }
      // Without the tracks every point may be where a train passes.
      if (!in.rails || f.overTrack) f.steps = StepsAt(in, cells, p);
    }
  });
  for (const PointFacts& f : facts) out.steps += f.steps;
  MarkPoles(in, order, first, facts, poles, out);
  std::sort(poles.begin(), poles.end());
  poles.erase(std::unique(poles.begin(), poles.end()), poles.end());
  out.problemPoles = std::move(poles);
  return out;
}

}  // namespace trelin
