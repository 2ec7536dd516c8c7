#include "realistic_wires.h"

#include <algorithm>
#include <cmath>

#include "realistic_layout.h"

namespace trelin::bench {
namespace {

constexpr double kMinSpan = 40;        // the layout's spans are no shorter
constexpr double kOverlapLength = 70;  // from an overlap's first pole to its last
constexpr double kOverlapClear = 300;  // from the line's ends
constexpr double kDuplicates = 0.004;  // of the drop pieces, with a second entry at their point

}  // namespace

LineWires::LineWires(BenchRandom& random, const RealisticOptions& options, const Line& line,
                     const LineTracks& tracks)
    : random_(random),
      options_(options),
      line_(line),
      tracks_(tracks),
      laid_(random, options, line),
      polesOf_(tracks.Tracks().size()),
      staggerSign_(tracks.Tracks().size(), 1) {}

double LineWires::Stagger(int track) {
  // The contact wire zigzags: mostly a few tenths of a metre each way, now and then up to 0.87 m.
  int& sign = staggerSign_[static_cast<std::size_t>(track)];
  if (random_.Chance(0.9)) sign = -sign;
  if (random_.Chance(0.15)) return sign * random_.Between(0.3, 0.87);
  const double u = random_.Uniform();
  return sign * std::min(0.87, 0.12 * std::sqrt(-2 * std::log(1 - 0.75 * u)));
}

LineWires::Throat& LineWires::ThroatAt(int track, int end) {
  for (Throat& th : throats_)
    if (th.track == track && th.end == end) return th;
  return throats_.front();  // every station track has its two
}

void LineWires::PlanThroats() {
  const std::vector<LineTrack>& tracks = tracks_.Tracks();
  for (std::size_t t = 2; t < tracks.size(); ++t)
    for (int end : {0, 1}) {
      if (!tracks[t].inFile) continue;
      Throat th;
      th.track = static_cast<int>(t);
      th.neighbour = tracks[t].neighbour;
      th.end = end;
      th.toe = tracks[t].turnout[end];
      th.u = end == 0 ? 1 : -1;
      th.side = tracks[t].lateral > Lateral(th.neighbour) ? 1 : -1;
      const double r = random_.Uniform();
      th.form = r < 0.35   ? Throat::kAnchorInSwitch
                : r < 0.6  ? Throat::kMainInSwitch
                : r < 0.75 ? Throat::kFedBefore
                : r < 0.85 ? Throat::kFedInSwitch
                           : Throat::kAnchorOnBranch;
      throats_.push_back(th);
    }
}

// The poles a throat fixes on its neighbour: the main poles around the switch or inside it, and
// the branch's pole inside the switch, turned towards the branch.
void LineWires::FixThroat(int k, std::vector<FixedPole>& fixed) {
  Throat& th = throats_[static_cast<std::size_t>(k)];
  const double toe = th.toe;
  const int u = th.u, nb = th.neighbour;
  auto inside = [&](double from, double to) { return toe + u * random_.Between(from, to); };
  auto onLine = [&](double s, double across, int* pole) {
    fixed.push_back({s, across, 0, 0, StructureKind::Throat, true, k, pole});
  };
  auto branchPole = [&](double from, double to) {
    fixed.push_back({inside(from, to), random_.Between(-0.1, 0.1), 0,
                     u * th.side * random_.Between(13, 20), StructureKind::Throat, false, k,
                     &th.q});
  };
  switch (th.form) {
    case Throat::kAnchorInSwitch: {
      const double p = toe - u * random_.Between(20, 30);
      onLine(p, Stagger(nb), nullptr);
      onLine(p + u * random_.Between(60, 75), Stagger(nb), nullptr);
      branchPole(8, 11);
      break;
    }
    case Throat::kMainInSwitch:
      onLine(inside(4, 7), random_.Between(-0.2, 0.2), nullptr);
      branchPole(9.5, 11);
      break;
    case Throat::kFedBefore:
      // The main wire's next pole beyond the switch: the branch wire's first pole hangs from
      // the one before it.
      onLine(toe - u * random_.Between(3, 20), Stagger(nb), &th.feed);
      onLine(toe + u * random_.Between(36, 50), Stagger(nb), nullptr);
      break;
    case Throat::kFedInSwitch:
      onLine(inside(4, 9), random_.Between(-0.2, 0.2), &th.feed);
      break;
    case Throat::kAnchorOnBranch:
      break;
  }
}

// Whether an overlap beginning at s keeps clear of the switches of turnouts and crossovers, of
// stretches missing from the file and of the line's ends.
bool LineWires::Clear(double s) const {
  const double from = s - 60, to = s + kOverlapLength + 60;
  if (from < kOverlapClear || to > line_.Length() - kOverlapClear) return false;
  auto busy = [&](double a, double b) { return from < b && to > a; };
  for (const LineTrack& t : tracks_.Tracks())
    if (t.neighbour >= 0 &&
        (busy(t.turnout[0] - 80, t.turnout[0] + 80) || busy(t.turnout[1] - 80, t.turnout[1] + 80)))
      return false;
  for (const Crossover& c : tracks_.Crossovers())
    if (busy(std::min(c.fromStart, c.toStart) - 60, std::max(c.fromStart, c.toStart) + 60))
      return false;
  for (double at = from - 150; at <= to + 150; at += 10)
    if (tracks_.Missing(at)) return false;
  return true;
}

void LineWires::PlanOverlaps() {
  overlaps_.assign(2, {});
  for (double s = random_.Between(600, 1400); s < line_.Length(); s += random_.Between(1100, 1700))
    if (Clear(s)) overlaps_[0].push_back(s);
  // On the other track mostly side by side, now and then a little further on, else elsewhere.
  for (double s0 : overlaps_[0]) {
    double s = s0 + random_.Between(300, 700);
    if (random_.Chance(0.6)) s = s0 + (random_.Chance(0.7) ? 0 : random_.Between(-10, 10));
    if (Clear(s)) overlaps_[1].push_back(s);
  }
}

// A and C of the ending wire, B and D of the next, as the measured overlaps stand; one of B and
// C a little higher.
void LineWires::FixOverlap(int track, double s0, int block, std::vector<FixedPole>& fixed) {
  (void)track;
  const int side = random_.Chance(0.5) ? 1 : -1;
  const bool bHigher = random_.Chance(0.5);
  const double at[4] = {s0, s0 + random_.Between(24.4, 25.2), s0 + random_.Between(44.4, 45.2),
                        s0 + random_.Between(69.2, 70)};
  for (int k = 0; k < 4; ++k) {
    const double above = (k == 1 && bHigher) || (k == 2 && !bHigher) ? 0.2 : 0;
    FixedPole f{at[k],  random_.Between(-0.1, 0.1), above, 0, StructureKind::Overlap, true, -1,
                nullptr};
    f.role = static_cast<char>('A' + k);
    f.block = block;
    f.side = side;
    fixed.push_back(f);
  }
  laid_.KeepWhole(s0 - 60, s0 + kOverlapLength + 60);
}

// The first and last poles of a track: the line's ends, or a station track's at its throats.
void LineWires::FixEnds(int track, std::vector<FixedPole>& fixed) {
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  if (track < 2) {
    for (double s : {10 + random_.Between(0, 20), line_.Length() - 10 - random_.Between(0, 20)})
      fixed.push_back({s, Stagger(track), 0, 0, StructureKind::OpenLine, true, -1, nullptr});
    return;
  }
  if (!t.inFile) {
    // Its wire ends at its last poles, over the track the file lacks.
    for (double s : {t.from + random_.Between(1, 10), t.to - random_.Between(1, 10)})
      fixed.push_back({s, Stagger(track), 0, 0, StructureKind::OpenLine, true, -1, nullptr});
    return;
  }
  for (int end : {0, 1}) {
    Throat& th = ThroatAt(track, end);
    const double edge = end == 0 ? t.from + 1 : t.to - 1;
    double s = edge + th.u * random_.Between(0, 8);
    if (th.form == Throat::kAnchorOnBranch) s = edge + th.u * random_.Between(18, 30);
    if (th.q >= 0) s = laid_.PlaceOf(th.q) + th.u * random_.Between(55, 65);
    if ((s - edge) * th.u < 0) s = edge;  // on the parallel track, not its curve
    fixed.push_back(
        {s, Stagger(track), 0, 0,
         th.form == Throat::kAnchorOnBranch ? StructureKind::OpenLine : StructureKind::Throat, true,
         -1, &th.first});
  }
  laid_.KeepWhole(t.turnout[0] - 250, t.turnout[1] + 250);
}

bool LineWires::UnderPortals(double s) const {
  const Station* st = line_.StationAt(s);
  if (!st || !st->portals) return false;
  // Where every track of the station runs at its full distance, clear of turnouts and curves.
  double from = st->from, to = st->to;
  for (const LineTrack& t : tracks_.Tracks())
    if (t.neighbour >= 0 && t.from < st->to && t.to > st->from)
      from = std::max(from, t.from), to = std::min(to, t.to);
  return from + 40 < s && s < to - 40;
}

// In a station of portals every track's drop pieces hang from the portals: at the places of the
// first through track's.
void LineWires::FixPortals(int track, std::vector<FixedPole>& fixed) {
  if (track == 0) return;
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  for (int pole : polesOf_[0]) {
    const double s = laid_.PlaceOf(pole);
    if (t.from < s && s < t.to && UnderPortals(s))
      fixed.push_back({s, Stagger(track), 0, 0, StructureKind::Portal, true, -1, nullptr});
  }
}

// A crossover's wire hangs from a pole inside each of its switches, turned like its line.
void LineWires::FixCrossovers(int track, std::vector<FixedPole>& fixed) {
  const std::vector<Crossover>& crossovers = tracks_.Crossovers();
  crossPoles_.resize(crossovers.size(), {-1, -1});
  for (std::size_t k = 0; k < crossovers.size(); ++k) {
    const Crossover& c = crossovers[k];
    if (c.from == track)
      fixed.push_back({c.fromStart + random_.Between(4, 9), random_.Between(-0.2, 0.2), 0, 0,
                       StructureKind::Throat, true, -1, &crossPoles_[k].first});
    if (c.to == track)
      fixed.push_back({c.toStart - random_.Between(4, 9), random_.Between(-0.2, 0.2), 0, 0,
                       StructureKind::Throat, true, -1, &crossPoles_[k].second});
  }
}

std::vector<double> LineWires::Between(int track, double from, double to) {
  const double gap = to - from, middle = (from + to) / 2;
  double low = 45, high = 70;
  if (line_.StationAt(middle)) {
    low = track < 2 ? 50 : 55, high = track < 2 ? 90 : 105;
  } else if (const double k = std::fabs(line_.Curvature(middle)); k > 0) {
    high = std::clamp(25 + 0.07 / k, low, high);  // shorter spans in tight curves
  }
  int n = std::max(0, static_cast<int>(std::lround(gap / random_.Between(low, high))) - 1);
  while (gap / (n + 1) > high + 5) ++n;
  while (n > 0 && gap / (n + 1) < kMinSpan) --n;
  const double step = gap / (n + 1), jitter = std::min(2.0, (step - kMinSpan) / 2);
  std::vector<double> at;
  for (int i = 1; i <= n; ++i) at.push_back(from + i * step + random_.Between(-jitter, jitter));
  return at;
}

int LineWires::AnchorBeside(int track, double s, double off, int joined, double turn,
                            StructureKind kind) {
  const double across = Lateral(track) + off;
  // 0.5 to 0.7 m above the wire pole it holds.
  const double z = laid_.Pole(joined).z + random_.Between(0.5, 0.7);
  const double above = z - line_.Beside(s, across).z;
  return laid_.Add(s, across, above, turn, PoleModel::AnchorMast, kind);
}

// A station track's wire from its throat: from an anchor beside the main track over the pole
// inside the switch, from the main wire's pole, or from an anchor beside the station track.
void LineWires::StartWire(const Throat& th, WireRun& wire) {
  const int u = th.u;
  auto distance = [&](int a, int b) {
    const PlacedPole &p = laid_.Pole(a), &q = laid_.Pole(b);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) +
                     (p.z - q.z) * (p.z - q.z));
  };
  if (th.q >= 0) {
    const double s = laid_.PlaceOf(th.q) - u * random_.Between(25, 40);
    const double turn =
        th.form == Throat::kAnchorInSwitch ? 180 + random_.Between(-5, 5) : random_.Between(0, 360);
    wire.poles.push_back(AnchorBeside(th.neighbour, s, th.side * random_.Between(2.4, 4.1), th.q,
                                      turn, StructureKind::Throat));
    wire.poles.push_back(th.q);
  } else if (th.feed >= 0 && distance(th.feed, th.first) <= 105) {
    wire.poles.push_back(th.feed);
  } else {
    const double s = laid_.PlaceOf(th.first) - u * random_.Between(15, 25);
    const int side = random_.Chance(0.5) ? 1 : -1;
    wire.poles.push_back(AnchorBeside(th.track, s, side * random_.Between(1.7, 2.2), th.first,
                                      random_.Between(0, 360), StructureKind::Anchor));
  }
}

void LineWires::EndWithAnchor(int track, WireRun& wire, bool first) {
  if (wire.poles.empty() || !random_.Chance(0.5)) return;
  const int pole = first ? wire.poles.front() : wire.poles.back();
  const double s = laid_.PlaceOf(pole) + (first ? -1 : 1) * random_.Between(15, 25);
  if (s < 5 || s > line_.Length() - 5 || tracks_.Missing(s)) return;
  const double off = random_.Chance(0.7) ? random_.Between(1.7, 2.2) : random_.Between(1.7, 4.1);
  const int anchor = AnchorBeside(track, s, (random_.Chance(0.5) ? 1 : -1) * off, pole,
                                  random_.Between(0, 360), StructureKind::Anchor);
  if (first)
    wire.poles.insert(wire.poles.begin(), anchor);
  else
    wire.poles.push_back(anchor);
  laid_.KeepWhole(std::min(s, laid_.PlaceOf(pole)) - 10, std::max(s, laid_.PlaceOf(pole)) + 10);
}

// The poles of a track in order of place, each wire's in turn: an overlap's A and C end the
// wire at an anchor beside D, B and D begin the next one at an anchor beside A.
void LineWires::LayPoles(int track, const std::vector<FixedPole>& fixed,
                         std::vector<WireRun>& wires) {
  std::vector<FixedPole> slots;
  const FixedPole* last = nullptr;
  for (const FixedPole& f : fixed) {
    if (f.onWire && last)
      for (double s : Between(track, last->s, f.s))
        slots.push_back({s, Stagger(track), 0, 0, StructureKind::OpenLine, true, -1, nullptr});
    slots.push_back(f);
    if (f.onWire) last = &f;
  }
  std::stable_sort(slots.begin(), slots.end(),
                   [](const FixedPole& a, const FixedPole& b) { return a.s < b.s; });
  WireRun next;
  int a = -1, b = -1;
  for (const FixedPole& f : slots) {
    WireRun& wire = f.role == 'B' || f.role == 'D' ? next : wires.back();
    // The next tension length hangs at the height of the one it takes over from: the two
    // wires cross at one height, where the pantograph passes from one to the other.
    if (f.role == 'B') next = {{}, wires.back().turn + 180, wires.back().height};
    const double across = Lateral(track) + f.across;
    const int pole = laid_.Add(f.s, across, wire.height + random_.Between(-0.05, 0.05) + f.above,
                               wire.turn + f.turn, PoleModel::DropPiece, f.kind);
    if (f.pole) *f.pole = pole;
    if (!f.onWire) continue;
    polesOf_[static_cast<std::size_t>(track)].push_back(pole);
    if (f.role == 'A') a = pole;
    if (f.role == 'B') b = pole;
    if (f.role != 'B' && f.role != 'D') wire.poles.push_back(pole);
    if (f.role != 'D') continue;
    const double off = f.side * random_.Between(1.7, 2.2);
    const int a1 =
        AnchorBeside(track, f.s - random_.Between(4.9, 5.5), off, wires.back().poles.back(),
                     random_.Between(0, 360), StructureKind::Overlap);
    const int a2 = AnchorBeside(track, laid_.PlaceOf(a) + random_.Between(4.9, 5.5), off, b,
                                random_.Between(0, 360), StructureKind::Overlap);
    wires.back().poles.push_back(a1);
    next.poles = {a2, b, pole};
    wires.push_back(next);
  }
}

void LineWires::LayTrack(int track) {
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  if (!t.wired) return;
  std::vector<FixedPole> fixed;
  FixEnds(track, fixed);
  for (std::size_t k = 0; k < throats_.size(); ++k)
    if (throats_[k].neighbour == track) FixThroat(static_cast<int>(k), fixed);
  if (track < 2)
    for (std::size_t k = 0; k < overlaps_[static_cast<std::size_t>(track)].size(); ++k)
      FixOverlap(track, overlaps_[static_cast<std::size_t>(track)][k], static_cast<int>(k), fixed);
  FixPortals(track, fixed);
  FixCrossovers(track, fixed);
  ResolveFixedPoles(fixed, kMinSpan, [&](int k) {
    throats_[static_cast<std::size_t>(k)].form = Throat::kAnchorOnBranch;
  });
  std::vector<WireRun> wires(
      1, WireRun{{}, random_.Chance(0.5) ? 0.0 : 180.0, random_.Between(5.35, 5.9)});
  LayPoles(track, fixed, wires);
  if (track < 2) {
    EndWithAnchor(track, wires.front(), true);
    EndWithAnchor(track, wires.back(), false);
  } else if (t.inFile) {
    // From the throat at its first end to the one at its last.
    WireRun start, end;
    StartWire(ThroatAt(track, 0), start);
    StartWire(ThroatAt(track, 1), end);
    std::vector<int>& own = wires.front().poles;
    own.insert(own.begin(), start.poles.begin(), start.poles.end());
    own.insert(own.end(), end.poles.rbegin(), end.poles.rend());
  }
  for (const WireRun& w : wires) laid_.Hang(w.poles);
  if (track == 0)
    for (int pole : polesOf_[0])
      if (UnderPortals(laid_.PlaceOf(pole))) laid_.Pole(pole).kind = StructureKind::Portal;
}

// Portals' frames on the ground beside the outer wired tracks, at each place their drop pieces
// hang from, over one side or both.
void LineWires::AddPortals() {
  for (int pole : polesOf_[0]) {
    if (laid_.Pole(pole).kind != StructureKind::Portal) continue;
    const double s = laid_.PlaceOf(pole);
    // Over every track there, each with its drop piece; where one has none there is no portal.
    double low = 1e9, high = -1e9;
    bool whole = true;
    for (std::size_t k = 0; k < tracks_.Tracks().size(); ++k) {
      const LineTrack& t = tracks_.Tracks()[k];
      if (t.from > s || s > t.to) continue;
      low = std::min(low, t.lateral), high = std::max(high, t.lateral);
      whole = whole && std::any_of(polesOf_[k].begin(), polesOf_[k].end(), [&](int other) {
                return std::fabs(laid_.PlaceOf(other) - s) < 0.5;
              });
    }
    if (!whole) continue;
    const bool both = random_.Chance(0.5), left = random_.Chance(0.5);
    for (int side : {1, -1}) {
      if (!both && (side > 0) != left) continue;
      const double across =
          side > 0 ? high + random_.Between(3, 7.9) : low - random_.Between(3, 7.9);
      const double turn = 90 * random_.Below(4) + random_.Between(-2, 2);
      laid_.Add(s + random_.Between(-0.5, 0.5), across, 0, turn, PoleModel::PortalFrame,
                StructureKind::Portal);
    }
  }
}

void LineWires::Place(std::int64_t want, std::vector<PlacedPole>& poles,
                      std::vector<std::pair<std::int32_t, std::int32_t>>& spans) {
  PlanThroats();
  PlanOverlaps();
  for (std::size_t t = 0; t < tracks_.Tracks().size(); ++t) LayTrack(static_cast<int>(t));
  for (const auto& [a, b] : crossPoles_) laid_.Span(a, b);
  AddPortals();
  for (const std::vector<int>& track : polesOf_)
    for (int pole : track)
      if (random_.Chance(kDuplicates)) laid_.Duplicate(pole);
  laid_.Give(want, poles, spans);
}

}  // namespace trelin::bench
