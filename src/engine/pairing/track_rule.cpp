#include "engine/pairing/track_rule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"
#include "engine/pairing/track_fronts.h"

namespace trelin {
namespace {

constexpr double kLevelAlong = 1.5;  // a leg stands this close along the track to a wire pole
constexpr double kLegNear = 12;      // and this close to it
constexpr double kLegOff = 8;        // and at most this far from the track
constexpr double kDefaultAlongTolerance = 5;
constexpr std::size_t kPolesPerPiece = 4096;  // of the steps that take the poles in parallel
constexpr double kLongestBridge = 400;        // m: the longest stretch of missing track bridged
constexpr double kBridgeAngle = 15;           // degrees: how far its ends may turn from its chord
constexpr double kNearlyAsNear = 1.5;  // an anchor's open pole this much farther than the nearest
constexpr int kGapShift = 3;   // a pole's flags: found per side (1, 2), crowded (4), gap per side
constexpr double kMidway = 2;  // a pole set aside lies at most this much nearer one side
constexpr double kTrackAside = 20;  // metres along that a metre farther from the track weighs

// A span made by the rule, with the side of each pole it leaves on (0: none counted).
struct MadeSpan {
  std::uint32_t a, b;
  std::int8_t sideA, sideB;
};

// The proposals of a run of wire poles, in pole order.
struct Proposed {
  std::size_t from = 0;
  std::vector<std::uint8_t> flags;    // per pole: bit 0/1 found on side +/-, bit 2 crowded
  std::vector<std::uint32_t> counts;  // per pole
  std::vector<SideProposal> proposals;
  void Clear() {
    flags.clear();
    counts.clear();
    proposals.clear();
  }
};

int SideIndex(int side) {
  return side > 0 ? 0 : 1;
}

class TrackRule {
 public:
  TrackRule(SceneryWorld& world, const Settings& settings, int threads)
      : world_(world),
        settings_(settings),
        threads_(threads),
        snaps_(world.tracks, world.poles, settings.Poles, Limits(settings), threads),
        walker_(world.tracks, snaps_),
        window_{settings.MinPoleDistance, settings.MaxPoleDistance,
                settings.TrackRule.WalkFactor * settings.MaxPoleDistance},
        fronts_(world.poles, snaps_, walker_, state_, window_) {}

  TrackRuleResult Run(Feedback& feedback) {
    const std::size_t n = world_.poles.size();
    leg_.assign(n, 0);
    sideSpans_.assign(n, {0, 0});
    attached_.assign(n, 0);
    spans_.reserve(n + n / 8);  // about one a pole
    // The snaps were made on the threads; so are the next steps.
    ReturnFreedMemory();
    PromoteTurned();
    snaps_.KeepNear();
    // From here on the walks need only the paths' lengths and joints.
    world_.tracks.ReleasePoints();
    ReturnFreedMemory();
    SetAxes();
    snaps_.MakeStops();
    FindLegs();
    AttachAnchors();
    ProposeAll(feedback);
    // The rest needs neither the tracks nor the poles along them.
    snaps_.ReleaseStops();
    world_.tracks = TrackNetwork{};
    Pair();
    proposals_ = decltype(proposals_)();
    proposalBegin_ = decltype(proposalBegin_)();
    Trackless();
    return Finish();
  }

 private:
  static SnapLimits Limits(const Settings& s) {
    SnapLimits limits;
    limits.wire = s.TrackRule.WireLimit;
    limits.side = s.TrackRule.SideLimit;
    limits.reach = kLegOff;
    return limits;
  }
  bool Usable(std::size_t n) const { return !leg_[n]; }

  // A pole set the other way round has its arms away from its track: turned by 180 degrees
  // its wire points would lie over it.
  void PromoteTurned() {
    ParallelFor(
        threads_, world_.poles.size(), kPolesPerPiece, [&](std::size_t from, std::size_t to) {
          std::vector<double> points, distance;
          std::vector<TrackSnap> near;
          for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
            TrackSnap nearest;
            double d;
            if (snaps_.ClassOf(n) == PoleClass::Wire || !snaps_.NearestOf(n, nearest, d)) continue;
            Pole turned = world_.poles[n];
            turned.rotZ = std::fmod(turned.rotZ + 180, 360);
            points.clear();
            WirePoints(turned, settings_.Poles, points);
            for (std::size_t p = 0; p + 1 < points.size(); p += 2) {
              snaps_.PathsNear(points[p], points[p + 1], settings_.TrackRule.WireLimit, near,
                               distance);
              if (near.empty()) continue;
              snaps_.MakeWirePole(
                  n, near[std::min_element(distance.begin(), distance.end()) - distance.begin()]);
              break;
            }
          }
        });
  }

  void SetAxes() {
    const std::size_t n = world_.poles.size();
    state_.axisX.assign(n, 0);
    state_.axisY.assign(n, 0);
    state_.closed.assign(n, 0);
    ParallelFor(threads_, n, kPolesPerPiece, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
        TrackSnap snap;
        double d;
        if (!snaps_.NearestOf(i, snap, d)) continue;  // the primary path of a wire pole
        state_.axisX[i] = snap.tx;
        state_.axisY[i] = snap.ty;
      }
    });
  }

  // Legs of portals stand off the tracks, level with a wire pole and near it.
  void FindLegs() {
    ParallelFor(threads_, world_.poles.size(), kPolesPerPiece,
                [&](std::size_t from, std::size_t to) {
                  for (std::size_t n = std::max<std::size_t>(from, 1); n < to; ++n) {
                    if (snaps_.ClassOf(n) == PoleClass::Wire) continue;
                    const Pole& p = world_.poles[n];
                    for (const NearPath& near : snaps_.NearPole(n))
                      for (const PathStop& stop : snaps_.StopsOf(near.snap.path)) {
                        const TrackSnap& snap = near.snap;
                        const Pole& w = world_.poles[stop.pole];
                        if (std::fabs(stop.s - snap.s) <= kLevelAlong &&
                            PlanLength(w.x - p.x, w.y - p.y) <= kLegNear)
                          leg_[n] = 1;
                      }
                  }
                });
  }

  struct AnchorOption {
    std::uint32_t pole, path, point;
    int facing;
    double walked;  // along the track, plus kTrackAside for every metre its track is farther
                    // from the anchor than the nearest track
    bool open;
  };

  // The pole of the first mast each way along every track within the side limit of the anchor,
  // of each mast the pole nearest the anchor's side of the track.
  void AnchorOptions(std::size_t n, std::vector<AnchorOption>& options) const {
    std::vector<WalkHit> hits, ahead;
    const auto near = snaps_.NearWire(n);
    double nearest = near.empty() ? 0 : 1e300;
    for (const NearPath& p : near) nearest = std::min<double>(nearest, p.distance);
    for (const NearPath& p : near)
      for (int dir : {1, -1}) {
        const TrackSnap& snap = p.snap;
        hits.clear();
        fronts_.FrontsFrom(n, {snap.path, snap.s, dir}, false, true, hits);
        if (hits.empty()) continue;
        double first = 1e300;
        for (const WalkHit& h : hits) first = std::min(first, h.walked);
        const double mySide = dir * snap.lateral >= 0 ? 1 : -1;
        const WalkHit* best = nullptr;
        for (const WalkHit& h : hits)
          if (h.walked <= first + kStationLength &&
              (!best || h.lateral * mySide > best->lateral * mySide))
            best = &h;
        const int facing = state_.Facing(best->pole, best->ax, best->ay);
        auto same = std::find_if(options.begin(), options.end(),
                                 [&](const AnchorOption& o) { return o.pole == best->pole; });
        if (same != options.end() &&
            same->walked <= best->walked + kTrackAside * (p.distance - nearest))
          continue;
        fronts_.FrontsFrom(best->pole, fronts_.StartOnPath(best->pole, best->path, facing), false,
                           false, ahead);
        const double walked = best->walked + kTrackAside * (p.distance - nearest);
        const AnchorOption option{best->pole, best->path, best->point,
                                  facing,     walked,     ahead.empty()};
        if (same != options.end())
          *same = option;
        else
          options.push_back(option);
      }
  }

  // Whether poles a and b lie on opposite sides of pole n.
  bool Opposite(std::size_t n, std::size_t a, std::size_t b) const {
    const Pole &p = world_.poles[n], &q = world_.poles[a], &r = world_.poles[b];
    return (q.x - p.x) * (r.x - p.x) + (q.y - p.y) * (r.y - p.y) < 0;
  }

  // An anchor joins the nearest pole along its track, and that pole's wire ends on that side;
  // a nearly as near one whose wire would end without it is taken first; between two such
  // poles, one each way, it is a pole of their line set aside, and joins both.
  void AttachAnchors() {
    std::vector<std::uint32_t> anchors;
    for (std::size_t n = 1; n < world_.poles.size(); ++n)
      if (snaps_.ClassOf(n) == PoleClass::Side && Usable(n))
        anchors.push_back(static_cast<std::uint32_t>(n));
    // What each anchor finds along its tracks does not change as others attach.
    std::vector<std::vector<AnchorOption>> found(anchors.size());
    ParallelFor(threads_, anchors.size(), 256, [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to; ++k) {
        AnchorOptions(anchors[k], found[k]);
        std::sort(found[k].begin(), found[k].end(),
                  [](const AnchorOption& a, const AnchorOption& b) {
                    return a.walked != b.walked ? a.walked < b.walked : a.pole < b.pole;
                  });
      }
    });
    for (std::size_t k = 0; k < anchors.size(); ++k) {
      std::vector<AnchorOption>& options = found[k];
      // A pole whose wire an earlier anchor has ended on that side is no choice any more.
      std::erase_if(
          options, [&](const AnchorOption& o) { return state_.Closed(o.pole, o.point, o.facing); });
      if (!options.empty()) Attach(anchors[k], options);
    }
  }

  void Attach(std::size_t n, const std::vector<AnchorOption>& options) {
    std::vector<const AnchorOption*> chosen{&options.front()};
    for (const AnchorOption& o : options) {
      if (!o.open || &o == &options.front()) continue;
      // Open both ways and about midway: a pole of their line set aside.
      if (options.front().open && Opposite(n, options.front().pole, o.pole) &&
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
      state_.Close(o->pole, o->point, o->facing);
      spans_.push_back(
          {static_cast<std::uint32_t>(n), o->pole, 0, static_cast<std::int8_t>(o->facing)});
      attached_[n] = 1;
    }
  }

  void ProposeRange(std::size_t from, std::size_t to, Proposed& out) const {
    out.from = from;
    std::vector<MastHit> mastHits;
    for (std::size_t n = from; n < to; ++n) {
      std::uint8_t flags = 0;
      std::uint32_t count = 0;
      if (n > 0 && snaps_.ClassOf(n) == PoleClass::Wire) {
        fronts_.MastWalks(n, mastHits);
        for (int side : {1, -1}) {
          const std::size_t before = out.proposals.size();
          const SideFinding f = fronts_.Propose(n, side, mastHits, out.proposals);
          flags |= (f.found ? TrackPoles::Bit(side) : 0) | (f.crowded ? 4 : 0) |
                   (f.gap ? TrackPoles::Bit(side) << kGapShift : 0);
          count += static_cast<std::uint32_t>(out.proposals.size() - before);
        }
      }
      out.flags.push_back(flags);
      out.counts.push_back(count);
    }
  }

  void ProposeAll(Feedback& feedback) {
    const std::size_t n = world_.poles.size();
    flags_.assign(n, 0);
    proposalBegin_.assign(n + 1, 0);
    proposals_.clear();
    // About one a side for every wire pole: grown by doubling it would be held twice over.
    std::size_t wire = 0;
    for (std::size_t i = 1; i < n; ++i) wire += snaps_.ClassOf(i) == PoleClass::Wire;
    proposals_.reserve(2 * wire + wire / 16 + 1024);
    auto take = [&](Proposed& p) {
      for (std::size_t i = 0; i < p.flags.size(); ++i) {
        flags_[p.from + i] = p.flags[i];
        proposalBegin_[p.from + i + 1] = proposalBegin_[p.from + i] + p.counts[i];
      }
      proposals_.insert(proposals_.end(), p.proposals.begin(), p.proposals.end());
    };
    auto progress = [&] { ShowNeighbourProgress(static_cast<std::int64_t>(n) - 1, feedback); };
    constexpr std::size_t kPolesPerJob = 2048;
    const std::size_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
    if (threads_ <= 0 || jobs < 2) {
      progress();
      Proposed p;
      ProposeRange(0, n, p);
      take(p);
      return;
    }
    OrderedJobs<Proposed> work(threads_, 4 * static_cast<std::size_t>(threads_));
    for (std::size_t c = 0; c < jobs; ++c)
      work.Add([this, c, n](int, Proposed& p) {
        ProposeRange(c * kPolesPerJob, std::min(n, (c + 1) * kPolesPerJob), p);
      });
    progress();
    for (std::size_t c = 0; c < jobs; ++c) {
      take(work.Wait(c));
      work.Release(c);
    }
  }

  std::span<const SideProposal> ProposalsOf(std::size_t n) const {
    return {proposals_.data() + proposalBegin_[n], proposals_.data() + proposalBegin_[n + 1]};
  }

  // A span where two poles proposed to each other, or where one did and the other found
  // nothing at all on the side that faces it.
  void Pair() {
    for (std::size_t p = 1; p < world_.poles.size(); ++p)
      for (const SideProposal& mine : ProposalsOf(p)) {
        const std::uint32_t q = mine.to;
        const auto theirs = ProposalsOf(q);
        auto back = std::find_if(theirs.begin(), theirs.end(),
                                 [&](const SideProposal& t) { return t.to == p; });
        if (back != theirs.end()) {
          if (p < q) spans_.push_back({static_cast<std::uint32_t>(p), q, mine.side, back->side});
          continue;
        }
        const bool facingTaken =
            (flags_[q] | state_.closed[q]) & TrackPoles::Bit(mine.facing) ||
            std::any_of(theirs.begin(), theirs.end(),
                        [&](const SideProposal& t) { return t.side == mine.facing; });
        if (!facingTaken)
          spans_.push_back({static_cast<std::uint32_t>(p), q, mine.side, mine.facing});
      }
    for (const MadeSpan& s : spans_) CountSides(s);
  }

  void CountSides(const MadeSpan& s) {
    if (s.sideA) ++sideSpans_[s.a][SideIndex(s.sideA)];
    if (s.sideB) ++sideSpans_[s.b][SideIndex(s.sideB)];
  }

  bool Loose(std::size_t n) const {
    const PoleClass c = snaps_.ClassOf(n);
    return Usable(n) && (c == PoleClass::Trackless || (c == PoleClass::Side && !attached_[n]));
  }
  // The sides of a wire pole where its wire stops without a pole on the tracks.
  bool OpenSide(std::size_t n, int side) const {
    return snaps_.ClassOf(n) == PoleClass::Wire && sideSpans_[n][SideIndex(side)] == 0 &&
           !(state_.closed[n] & TrackPoles::Bit(side));
  }
  int SideOf(std::size_t n, const Pole& to) const {
    const Pole& p = world_.poles[n];
    return (to.x - p.x) * state_.axisX[n] + (to.y - p.y) * state_.axisY[n] >= 0 ? 1 : -1;
  }

  // Poles far from any track continue along their own axis, to each other and to the wire
  // poles whose wire stops short of them.
  void Trackless() {
    std::vector<std::uint32_t> members;
    for (std::size_t n = 1; n < world_.poles.size(); ++n)
      if (Loose(n) || OpenSide(n, 1) || OpenSide(n, -1))
        members.push_back(static_cast<std::uint32_t>(n));
    if (std::none_of(members.begin(), members.end(), [&](std::uint32_t m) { return Loose(m); }))
      return;
    PoleTable sub(1);
    for (std::uint32_t m : members) sub.push_back(world_.poles[m]);
    const double tolerance =
        settings_.AlongTrackTolerance > 0 ? settings_.AlongTrackTolerance : kDefaultAlongTolerance;
    NullFeedback quiet;
    FindNeighboursAlongTrack(sub, window_.min, window_.max, tolerance, quiet, threads_);
    PairNeighbours(sub, [&](std::int64_t i, std::int64_t j) {
      const std::uint32_t a = members[static_cast<std::size_t>(i - 1)];
      const std::uint32_t b = members[static_cast<std::size_t>(j - 1)];
      if (!Loose(a) && !Loose(b)) return;
      MadeSpan s{a, b, 0, 0};
      if (!Loose(a)) s.sideA = static_cast<std::int8_t>(SideOf(a, world_.poles[b]));
      if (!Loose(b)) s.sideB = static_cast<std::int8_t>(SideOf(b, world_.poles[a]));
      if ((s.sideA && !OpenSide(a, s.sideA)) || (s.sideB && !OpenSide(b, s.sideB))) return;
      spans_.push_back(s);
      CountSides(s);
    });
  }

  PoleRoleEntry RoleOf(std::size_t n, int spans) const {
    auto count = [](int c) { return static_cast<std::uint8_t>(std::min(c, 255)); };
    if (leg_[n]) return {PoleRole::Leg, 0};
    const PoleClass c = snaps_.ClassOf(n);
    if (c == PoleClass::Trackless || (c == PoleClass::Side && !attached_[n]))
      return {PoleRole::Trackless, 2};
    if (c == PoleClass::Side) return {PoleRole::Anchor, count(std::max(spans, 1))};
    int failed = 0;
    bool ends = false, branches = false;
    for (int side : {1, -1}) {
      const int made = sideSpans_[n][SideIndex(side)];
      const bool found = flags_[n] & TrackPoles::Bit(side);
      // A wire that stops short of the next pole along (one is missing there); a pole with
      // no wire at all is no wire end either way.
      const bool gap = spans > 0 && (flags_[n] & (TrackPoles::Bit(side) << kGapShift));
      failed += made == 0 && (found || gap);
      ends = ends || (made == 0 && !found && !gap);
      branches = branches || made > 1;
    }
    const bool overlap = (flags_[n] & 4) || state_.closed[n];
    const PoleRole role = overlap    ? PoleRole::Overlap
                          : branches ? PoleRole::Branch
                          : ends     ? PoleRole::WireEnd
                                     : PoleRole::Line;
    return {role, count(spans + failed)};
  }

  TrackRuleResult Finish() {
    TrackRuleResult result;
    const std::size_t n = world_.poles.size();
    std::vector<int> spans(n, 0);
    // In increasing order: by the first pole counted, then each pole's few sorted.
    std::vector<std::uint32_t> begin(n + 1, 0);
    for (const MadeSpan& s : spans_) {
      ++begin[std::min(s.a, s.b) + 1];
      ++spans[s.a];
      ++spans[s.b];
    }
    for (std::size_t i = 0; i < n; ++i) begin[i + 1] += begin[i];
    result.spans.resize(spans_.size());
    for (const MadeSpan& s : spans_)
      result.spans[begin[std::min(s.a, s.b)]++] = {std::min(s.a, s.b), std::max(s.a, s.b)};
    for (std::size_t i = n; i-- > 1;) begin[i] = begin[i - 1];
    begin[0] = 0;
    for (std::size_t i = 0; i < n; ++i)
      std::sort(result.spans.begin() + begin[i], result.spans.begin() + begin[i + 1]);
    result.spans.erase(std::unique(result.spans.begin(), result.spans.end()), result.spans.end());
    result.roles.resize(n > 0 ? n - 1 : 0);
    TrackRuleStats& st = result.stats;
    for (std::size_t i = 1; i < n; ++i) {
      result.roles[i - 1] = RoleOf(i, spans[i]);
      const PoleClass c = snaps_.ClassOf(i);
      st.legs += leg_[i];
      st.wirePoles += !leg_[i] && c == PoleClass::Wire;
      st.sidePoles += !leg_[i] && c == PoleClass::Side;
      st.trackless += !leg_[i] && c == PoleClass::Trackless;
    }
    return result;
  }

  SceneryWorld& world_;
  const Settings& settings_;
  int threads_;
  TrackSnaps snaps_;
  TrackWalker walker_;
  TrackPoles state_;
  WindowLimits window_;
  TrackFronts fronts_;
  std::vector<std::uint8_t> leg_, attached_, flags_;
  std::vector<std::array<std::uint16_t, 2>> sideSpans_;
  std::vector<std::uint32_t> proposalBegin_;
  std::vector<SideProposal> proposals_;
  std::vector<MadeSpan> spans_;
};

}  // namespace

TrackRuleResult FindSpansAlongTracks(SceneryWorld& world, const Settings& settings,
                                     Feedback& feedback, int threads) {
  world.tracks.AddBridges(kLongestBridge, kBridgeAngle, settings.TrackRule.KinkLimit);
  TrackRule rule(world, settings, threads);
  return rule.Run(feedback);
}

}  // namespace trelin
