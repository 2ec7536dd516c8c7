#include "engine/pairing/anchor_step.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/ordered_jobs.h"
#include "base/thread_scratch.h"

namespace trelin {
namespace {

constexpr double kAnchorReach = 50;    // m walked: a wire's end this near is taken before others
constexpr double kNearlyAsNear = 1.5;  // so is one this much farther than the nearest pole
constexpr double kMidway = 2;          // a pole set aside lies at most this much nearer one side
constexpr double kTrackAside = 50;     // metres along that a metre farther from the track weighs

struct AnchorOption {
  std::uint32_t pole, path, point;
  int facing;
  double walked;  // along the track, plus kTrackAside for every metre its track is farther
                  // from the anchor than the nearest track
  bool first;     // the pole of the first mast of its branch, the nearest the anchor's side
  bool open;      // its wire ends on the side facing the anchor
  WalkStart from;
};

// Whether wire pole x's wire ends on its side `side` when no anchor stands anywhere: it finds
// no pole there, or none of those it proposes to would be joined to it.
bool EndsWithout(const TrackRuleState& rule, std::size_t x, int side) {
  auto& mast = ThreadScratch<std::vector<MastHit>>([] {});
  auto& theirMast = ThreadScratch<std::vector<MastHit>>([] {});
  auto& mine = ThreadScratch<std::vector<SideProposal>>([] {});
  auto& theirs = ThreadScratch<std::vector<SideProposal>>([] {});
  rule.fronts.MastWalks(x, mast);
  mine.clear();
  if (!rule.fronts.Propose(x, side, mast, mine).found) return true;
  for (const SideProposal& p : mine) {
    rule.fronts.MastWalks(p.to, theirMast);
    theirs.clear();
    if (!rule.fronts.Propose(p.to, p.facing, theirMast, theirs).found) return false;
    if (std::any_of(theirs.begin(), theirs.end(), [&](const SideProposal& t) { return t.to == x; }))
      return false;
  }
  return true;
}

// An option for every pole the anchor reaches, by its shortest walk.
void Merge(const AnchorOption& o, std::vector<AnchorOption>& options) {
  auto same = std::find_if(options.begin(), options.end(),
                           [&](const AnchorOption& k) { return k.pole == o.pole; });
  if (same == options.end()) {
    options.push_back(o);
  } else if (o.walked < same->walked) {
    const bool first = same->first;
    *same = o;
    same->first = same->first || first;
  } else {
    same->first = same->first || o.first;
  }
}

// The pole of the first mast each way along a track: of its poles the one nearest the
// anchor's side of the track (`mySide`).
const WalkHit* FirstMast(const std::vector<WalkHit>& hits, double mySide) {
  double first = 1e300;
  for (const WalkHit& h : hits) first = std::min(first, h.walked);
  const WalkHit* best = nullptr;
  for (const WalkHit& h : hits)
    if (h.walked <= first + kStationLength &&
        (!best || h.lateral * mySide > best->lateral * mySide))
      best = &h;
  return best;
}

// The poles along every track within the side limit of anchor n, each way.
void AnchorOptions(const TrackRuleState& rule, std::size_t n, std::vector<AnchorOption>& options) {
  std::vector<WalkHit> hits;
  const auto near = rule.snaps.NearWire(n);
  double nearest = near.empty() ? 0 : 1e300;
  for (const NearPath& p : near) nearest = std::min<double>(nearest, p.distance);
  for (const NearPath& p : near)
    for (int dir : {1, -1}) {
      const TrackSnap& snap = p.snap;
      const WalkStart from{snap.path, snap.s, dir};
      const double aside = kTrackAside * (p.distance - nearest);
      auto option = [&](const WalkHit& h, bool first) {
        return AnchorOption{
            h.pole,           h.path, h.point, rule.poles.Facing(h.pole, h.ax, h.ay),
            h.walked + aside, first,  false,   from};
      };
      hits.clear();
      rule.fronts.FrontsFrom(n, from, false, hits);
      if (const WalkHit* best = FirstMast(hits, dir * snap.lateral >= 0 ? 1 : -1))
        Merge(option(*best, true), options);
      hits.clear();
      rule.fronts.AnchorHits(n, from, hits);
      for (const WalkHit& h : hits) Merge(option(h, false), options);
    }
  std::sort(options.begin(), options.end(), [](const AnchorOption& a, const AnchorOption& b) {
    return a.walked != b.walked ? a.walked < b.walked : a.pole < b.pole;
  });
  if (options.empty()) return;
  const double reach = kMidway * std::max(kAnchorReach, kNearlyAsNear * options.front().walked);
  for (AnchorOption& o : options)
    if (o.walked <= reach) o.open = EndsWithout(rule, o.pole, o.facing);
  // Only the nearest, the first masts and the poles whose wire would end are ever chosen.
  const std::uint32_t closest = options.front().pole;
  std::erase_if(options,
                [&](const AnchorOption& o) { return !o.first && !o.open && o.pole != closest; });
  options.shrink_to_fit();
}

// Whether poles a and b lie on opposite sides of pole n.
bool Opposite(const PoleTable& poles, std::size_t n, std::size_t a, std::size_t b) {
  const Pole &p = poles[n], &q = poles[a], &r = poles[b];
  return (q.x - p.x) * (r.x - p.x) + (q.y - p.y) * (r.y - p.y) < 0;
}

std::vector<const AnchorOption*> Choose(const TrackRuleState& rule, std::size_t n,
                                        const std::vector<AnchorOption>& options) {
  const double reach = std::max(kAnchorReach, kNearlyAsNear * options.front().walked);
  auto open = std::find_if(options.begin(), options.end(),
                           [&](const AnchorOption& o) { return o.open && o.walked <= reach; });
  auto first =
      std::find_if(options.begin(), options.end(), [](const AnchorOption& o) { return o.first; });
  const AnchorOption& nearest = first != options.end() ? *first : options.front();
  // Between the poles of one mast their order across the track tells, not which wire ends.
  if (open == options.end() || std::fabs(open->walked - nearest.walked) <= kStationLength)
    return {&nearest};
  std::vector<const AnchorOption*> chosen{&*open};
  // Open both ways and about midway: a pole of their line set aside.
  for (const AnchorOption& o : options)
    if (&o != &*open && o.open && Opposite(rule.world.poles, n, open->pole, o.pole) &&
        o.walked <= kMidway * open->walked) {
      chosen.push_back(&o);
      break;
    }
  return chosen;
}

}  // namespace

std::vector<AnchorSpan> AttachAnchors(TrackRuleState& rule) {
  std::vector<std::uint32_t> anchors;
  for (std::size_t n = 1; n < rule.world.poles.size(); ++n)
    if (rule.snaps.ClassOf(n) == PoleClass::Side && rule.Usable(n) && !rule.inRow[n])
      anchors.push_back(static_cast<std::uint32_t>(n));
  // What each anchor finds along its tracks does not change as others attach.
  std::vector<std::vector<AnchorOption>> found(anchors.size());
  ParallelFor(rule.threads, anchors.size(), 64, [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) AnchorOptions(rule, anchors[k], found[k]);
  });
  std::vector<AnchorSpan> made;
  for (std::size_t k = 0; k < anchors.size(); ++k) {
    std::vector<AnchorOption>& options = found[k];
    // A pole whose wire an earlier anchor has ended on that side is no choice any more.
    std::erase_if(options, [&](const AnchorOption& o) {
      return rule.poles.Closed(o.pole, o.point, o.facing);
    });
    if (options.empty()) continue;
    const std::vector<const AnchorOption*> chosen = Choose(rule, anchors[k], options);
    for (const AnchorOption* o : chosen) {
      rule.poles.Close(o->pole, o->point, o->facing);
      rule.spans.push_back({anchors[k], o->pole, 0, static_cast<std::int8_t>(o->facing)});
      made.push_back(
          {anchors[k], o->pole, o->point, o->facing, o->from, static_cast<int>(chosen.size())});
    }
    rule.attached[anchors[k]] = 1;
  }
  return made;
}

}  // namespace trelin
