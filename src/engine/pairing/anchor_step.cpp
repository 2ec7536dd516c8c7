#include "engine/pairing/anchor_step.h"

#include <algorithm>
#include <vector>

#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr double kNearlyAsNear = 1.5;  // an anchor's open pole this much farther than the nearest
constexpr double kMidway = 2;          // a pole set aside lies at most this much nearer one side
constexpr double kTrackAside = 20;     // metres along that a metre farther from the track weighs

struct AnchorOption {
  std::uint32_t pole, path, point;
  int facing;
  double walked;  // along the track, plus kTrackAside for every metre its track is farther
                  // from the anchor than the nearest track
  bool open;
};

// The pole of the first mast each way along every track within the side limit of anchor n, of
// each mast the pole nearest the anchor's side of the track.
void AnchorOptions(const TrackRuleState& rule, std::size_t n, std::vector<AnchorOption>& options) {
  std::vector<WalkHit> hits, ahead;
  const auto near = rule.snaps.NearWire(n);
  double nearest = near.empty() ? 0 : 1e300;
  for (const NearPath& p : near) nearest = std::min<double>(nearest, p.distance);
  for (const NearPath& p : near)
    for (int dir : {1, -1}) {
      const TrackSnap& snap = p.snap;
      hits.clear();
      rule.fronts.FrontsFrom(n, {snap.path, snap.s, dir}, false, true, hits);
      if (hits.empty()) continue;
      double first = 1e300;
      for (const WalkHit& h : hits) first = std::min(first, h.walked);
      const double mySide = dir * snap.lateral >= 0 ? 1 : -1;
      const WalkHit* best = nullptr;
      for (const WalkHit& h : hits)
        if (h.walked <= first + kStationLength &&
            (!best || h.lateral * mySide > best->lateral * mySide))
          best = &h;
      const int facing = rule.poles.Facing(best->pole, best->ax, best->ay);
      auto same = std::find_if(options.begin(), options.end(),
                               [&](const AnchorOption& o) { return o.pole == best->pole; });
      if (same != options.end() &&
          same->walked <= best->walked + kTrackAside * (p.distance - nearest))
        continue;
      rule.fronts.FrontsFrom(best->pole, rule.fronts.StartOnPath(best->pole, best->path, facing),
                             false, false, ahead);
      const double walked = best->walked + kTrackAside * (p.distance - nearest);
      const AnchorOption option{best->pole, best->path, best->point, facing, walked, ahead.empty()};
      if (same != options.end())
        *same = option;
      else
        options.push_back(option);
    }
}

// Whether poles a and b lie on opposite sides of pole n.
bool Opposite(const PoleTable& poles, std::size_t n, std::size_t a, std::size_t b) {
  const Pole &p = poles[n], &q = poles[a], &r = poles[b];
  return (q.x - p.x) * (r.x - p.x) + (q.y - p.y) * (r.y - p.y) < 0;
}

void Attach(TrackRuleState& rule, std::size_t n, const std::vector<AnchorOption>& options) {
  std::vector<const AnchorOption*> chosen{&options.front()};
  for (const AnchorOption& o : options) {
    if (!o.open || &o == &options.front()) continue;
    // Open both ways and about midway: a pole of their line set aside.
    if (options.front().open && Opposite(rule.world.poles, n, options.front().pole, o.pole) &&
        o.walked <= kMidway * options.front().walked) {
      chosen.push_back(&o);
      break;
    }
    if (!options.front().open && o.walked <= kNearlyAsNear * options.front().walked) {
      chosen = {&o};
      break;
    }
  }
  for (const AnchorOption* o : chosen) {
    rule.poles.Close(o->pole, o->point, o->facing);
    rule.spans.push_back(
        {static_cast<std::uint32_t>(n), o->pole, 0, static_cast<std::int8_t>(o->facing)});
    rule.attached[n] = 1;
  }
}

}  // namespace

void AttachAnchors(TrackRuleState& rule) {
  std::vector<std::uint32_t> anchors;
  for (std::size_t n = 1; n < rule.world.poles.size(); ++n)
    if (rule.snaps.ClassOf(n) == PoleClass::Side && rule.Usable(n))
      anchors.push_back(static_cast<std::uint32_t>(n));
  // What each anchor finds along its tracks does not change as others attach.
  std::vector<std::vector<AnchorOption>> found(anchors.size());
  ParallelFor(rule.threads, anchors.size(), 256, [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      AnchorOptions(rule, anchors[k], found[k]);
      std::sort(found[k].begin(), found[k].end(), [](const AnchorOption& a, const AnchorOption& b) {
        return a.walked != b.walked ? a.walked < b.walked : a.pole < b.pole;
      });
    }
  });
  for (std::size_t k = 0; k < anchors.size(); ++k) {
    std::vector<AnchorOption>& options = found[k];
    // A pole whose wire an earlier anchor has ended on that side is no choice any more.
    std::erase_if(options, [&](const AnchorOption& o) {
      return rule.poles.Closed(o.pole, o.point, o.facing);
    });
    if (!options.empty()) Attach(rule, anchors[k], options);
  }
}

}  // namespace trelin
