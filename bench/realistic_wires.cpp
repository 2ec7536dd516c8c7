#include "realistic_wires.h"

#include <algorithm>
#include <cmath>

#include "realistic_layout.h"

namespace trelin::bench {
namespace {

constexpr double kArm = 2.6;  // from a mast's foot to the wire, where positions are feet
constexpr double kLongestWalk = 1.3 * kLayoutMaxPoleDistance;

double Degrees(double radians) {
  return radians * 180 / kRealisticPi;
}

double Turn(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

// Span lengths as on a real line: changing a little from span to span and now and then by
// much, shorter in tight curves and in stations.
class Spacing {
 public:
  explicit Spacing(BenchRandom& random) : random_(random) {}
  double Next(double curvature, bool station) {
    const double radius = curvature == 0 ? 1e9 : 1 / std::fabs(curvature);
    const double longest = std::min(station ? 60.0 : 65.0, 22 + 0.06 * radius);
    span_ = random_.Chance(0.08) ? random_.Between(42, 65) : span_ + random_.Between(-3, 3);
    span_ = std::clamp(span_, 40.0, std::max(40.0, longest));
    return span_;
  }

 private:
  BenchRandom& random_;
  double span_ = 55;
};

}  // namespace

LineWires::LineWires(BenchRandom& random, const RealisticOptions& options, const Line& line,
                     const LineTracks& tracks)
    : random_(random),
      options_(options),
      line_(line),
      tracks_(tracks),
      mastFoot_(random.Chance(0.25)),
      staggerSign_(tracks.Tracks().size(), 1) {}

double LineWires::Stagger() {
  // The contact wire zigzags: mostly a few tenths of a metre, now and then up to 0.87 m.
  if (random_.Chance(0.15)) return random_.Between(0.3, 0.87);
  const double u = random_.Uniform();
  return 0.12 * std::sqrt(-2 * std::log(1 - 0.75 * u));  // a median of about 0.12 m
}

double LineWires::RotationError(double s) {
  double error = random_.Between(-0.04, 0.04);
  if (random_.Chance(0.04)) error = random_.Between(-5, 5);
  const bool tight = std::fabs(line_.Curvature(s)) > 1.0 / 600;
  if (tight && random_.Chance(0.2)) error = random_.Between(-20, 20);
  if (random_.Uniform() < options_.misturned)
    error += (random_.Chance(0.5) ? 1 : -1) * random_.Between(15, 90);
  return error;
}

int LineWires::AddPole(double s, double lateral, PoleModel model, int outward, int track) {
  PlacedPole p;
  const TrackPoint w = line_.Beside(s, lateral);
  const double heading = Degrees(w.heading);
  p.z = w.z;
  p.model = model;
  p.side = outward;
  if (model == PoleModel::LineMast) {
    // The foot beyond the wire, its arm (the pole's own -x axis) reaching over the track.
    const TrackPoint foot = line_.Beside(s, lateral + outward * kArm);
    p.x = foot.x, p.y = foot.y;
    double r = (outward > 0 ? 90 : 270) - heading + RotationError(s);
    // Now and then set the other way round, where its arm then reaches over no other track.
    if (random_.Chance(0.02) && !TrackNear(s, lateral + 2 * outward * kArm)) r += 180;
    p.rotZ = Turn(r);
    if (random_.Chance(0.05)) p.rotY = random_.Between(-1.5, 1.5);
  } else {
    p.x = w.x, p.y = w.y;
    // Along the track: the heading or the heading + 180, which says nothing.
    p.rotZ = Turn(90 - heading + (random_.Chance(0.5) ? 180 : 0) + RotationError(s));
  }
  (void)track;
  laid_.push_back({s, p});
  return static_cast<int>(laid_.size()) - 1;
}

bool LineWires::TrackNear(double s, double lateral) const {
  for (const LineTrack& t : tracks_.Tracks())
    if (t.from - 60 <= s && s <= t.to + 60 && std::fabs(t.lateral - lateral) < 1.5) return true;
  return false;
}

int LineWires::AddAnchor(double s, int track, int side) {
  const double lateral = tracks_.Tracks()[static_cast<std::size_t>(track)].lateral;
  // Beside the track: mostly about 2 m off, up to 4.1 m where nothing stands beyond.
  bool room = true;
  for (const LineTrack& t : tracks_.Tracks())
    room = room && !(t.from <= s && s <= t.to && (t.lateral - lateral) * side > 0 &&
                     (t.lateral - lateral) * side < 8);
  double off = random_.Chance(0.7) ? random_.Between(1.7, 2.3) : random_.Between(1.7, 4.1);
  if (!room) off = random_.Between(1.7, 2.0);
  return AddPole(s, lateral + side * off, PoleModel::AnchorMast, side, track);
}

void LineWires::AddLegs(double s) {
  double low = 1e9, high = -1e9;
  for (const LineTrack& t : tracks_.Tracks())
    if (t.wired && t.from + 3 <= s && s <= t.to - 3)
      low = std::min(low, t.lateral), high = std::max(high, t.lateral);
  const bool half = random_.Chance(0.3), left = random_.Chance(0.5);
  for (int side : {1, -1}) {
    if (half && (side > 0) != left) continue;
    const double lateral =
        side > 0 ? high + random_.Between(2.5, 5) : low - random_.Between(2.5, 5);
    AddPole(s + random_.Between(-0.8, 0.8), lateral, PoleModel::PortalLeg, side, -1);
  }
}

void LineWires::PlaceMast(double s, double spacing, std::vector<Run>& runs) {
  (void)spacing;
  const Station* st = line_.StationAt(s);
  const std::vector<LineTrack>& tracks = tracks_.Tracks();
  std::vector<int> served(tracks.size(), -1);
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const LineTrack& track = tracks[t];
    if (!track.wired || s < track.from + 3 || s > track.to - 3 || served[t] >= 0) continue;
    // A mast between two tracks kMastGap apart serves both.
    if (st && st->innerMasts && s >= st->from && s <= st->to)
      for (std::size_t u = 0; u < tracks.size(); ++u) {
        const LineTrack& other = tracks[u];
        if (u == t || served[u] >= 0 || s < other.from + 3 || s > other.to - 3) continue;
        if (std::fabs(std::fabs(other.lateral - track.lateral) - kMastGap) > 0.01) continue;
        const double middle = (track.lateral + other.lateral) / 2 + random_.Between(-0.2, 0.2);
        served[t] = served[u] = AddPole(s + random_.Between(-0.3, 0.3), middle,
                                        PoleModel::InnerMast, 1, static_cast<int>(t));
      }
    if (served[t] >= 0) continue;
    const int outward = track.lateral > 0 ? 1 : -1;
    staggerSign_[t] = random_.Chance(0.9) ? -staggerSign_[t] : staggerSign_[t];
    const PoleModel model = mastFoot_ && t < 2 ? PoleModel::LineMast : PoleModel::WireArm;
    served[t] = AddPole(s + random_.Between(-0.3, 0.3), track.lateral + staggerSign_[t] * Stagger(),
                        model, outward, static_cast<int>(t));
  }
  for (std::size_t t = 0; t < tracks.size(); ++t)
    if (served[t] >= 0) {
      runs[t].poles.push_back(served[t]);
      runs[t].places.push_back(laid_[static_cast<std::size_t>(served[t])].s);
    }
  if (st && st->portals && s >= st->from && s <= st->to) AddLegs(s);
}

void LineWires::Span(int a, int b) {
  if (a >= 0 && b >= 0 && a != b) spans_.emplace_back(std::min(a, b), std::max(a, b));
}

int LineWires::Nearest(const Run& run, double s, int way) const {
  int best = -1;
  for (std::size_t k = 0; k < run.poles.size(); ++k)
    if (way > 0 ? run.places[k] >= s : run.places[k] <= s) {
      best = static_cast<int>(k);
      if (way > 0) break;
    }
  return best < 0 ? -1 : run.poles[static_cast<std::size_t>(best)];
}

bool LineWires::InWindow(int a, int b) const {
  if (a < 0 || b < 0) return false;
  const PlacedPole &p = laid_[static_cast<std::size_t>(a)].pole,
                   &q = laid_[static_cast<std::size_t>(b)].pole;
  const double d =
      std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
  const double walked =
      std::fabs(laid_[static_cast<std::size_t>(a)].s - laid_[static_cast<std::size_t>(b)].s);
  return d >= kLayoutMinPoleDistance && d <= kLayoutMaxPoleDistance && walked <= kLongestWalk;
}

// Where two tension lengths meet: the masts j and j + 1 carry an entry for each wire, the one
// that ends on the side of its anchor, and each wire goes on to its anchor beyond its last
// mast, nearer to that mast than to the next one.
void LineWires::Overlap(int track, Run& run, std::size_t j, const std::vector<double>& spacing) {
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  const int sigma = random_.Chance(0.5) ? 1 : -1;
  const int outward = t.lateral > 0 ? 1 : -1;
  std::int32_t b[2];
  for (int k = 0; k < 2; ++k) {
    const std::size_t at = j + k;
    const std::int32_t a = run.poles[at];
    const PoleModel model = laid_[static_cast<std::size_t>(a)].pole.model;
    const double s = run.places[at];
    const int moved =
        AddPole(s, t.lateral + sigma * random_.Between(0.2, 0.3), model, outward, track);
    laid_[static_cast<std::size_t>(a)] = laid_.back();
    laid_.pop_back();
    (void)moved;
    b[k] = AddPole(s + random_.Between(-0.5, 0.5), t.lateral - sigma * random_.Between(0.15, 0.25),
                   model, outward, track);
  }
  const double spanA = spacing[j + 1], spanB = spacing[j - 1];
  const int anchorA =
      AddAnchor(run.places[j + 1] + random_.Between(0.25, 0.45) * spanA, track, sigma);
  const int anchorB = AddAnchor(run.places[j] - random_.Between(0.25, 0.45) * spanB, track, -sigma);
  // Wire A: ..., j - 1, j, j + 1, its anchor; wire B: its anchor, B j, B j + 1, j + 2, ...
  Span(run.poles[j - 1], run.poles[j]);
  Span(run.poles[j], run.poles[j + 1]);
  Span(run.poles[j + 1], anchorA);
  Span(anchorB, b[0]);
  Span(b[0], b[1]);
  Span(b[1], run.poles[j + 2]);
}

void LineWires::EndAt(int track, const Run& run, bool first, double spacing) {
  if (run.poles.empty() || !random_.Chance(0.5)) return;
  const double s = first ? run.places.front() : run.places.back();
  const double at = s + (first ? -1 : 1) * random_.Between(0.25, 0.45) * spacing;
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  if (at < t.from + 5 || at > t.to - 5 || tracks_.Missing(at)) return;
  Span(first ? run.poles.front() : run.poles.back(), AddAnchor(at, track, t.lateral > 0 ? 1 : -1));
}

// A station track's wire goes on through its turnout to the last pole of its neighbour before
// the switch, or ends at an anchor before its first pole.
void LineWires::JoinStationTrack(int track, const Run& run, const std::vector<Run>& runs,
                                 const std::vector<double>& spacing) {
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  if (run.poles.empty()) return;
  for (bool first : {true, false}) {
    const int pole = first ? run.poles.front() : run.poles.back();
    const double s = first ? run.places.front() : run.places.back();
    const int before = Nearest(runs[static_cast<std::size_t>(t.neighbour)],
                               t.turnout[first ? 0 : 1], first ? -1 : 1);
    if (random_.Chance(0.6) && InWindow(before, pole)) {
      Span(before, pole);
      continue;
    }
    const double at = s + (first ? -1 : 1) * random_.Between(0.25, 0.45) * spacing.front();
    Span(pole, AddAnchor(at, track, t.lateral > 0 ? 1 : -1));
  }
}

void LineWires::Wire(int track, Run& run, const std::vector<double>& spacing) {
  const std::size_t n = run.poles.size();
  std::vector<double> spans(n, 55);
  for (std::size_t k = 0; k + 1 < n; ++k) spans[k] = run.places[k + 1] - run.places[k];
  if (n > 0) spans[n - 1] = spans[n > 1 ? n - 2 : 0];
  std::size_t cut = static_cast<std::size_t>(30 + random_.Below(31));
  bool overlapped = false;  // the span to this mast came with the overlap before it
  for (std::size_t i = 1; i < n; ++i) {
    if (overlapped) {
      overlapped = false;
      continue;
    }
    const bool inner =
        laid_[static_cast<std::size_t>(run.poles[i])].pole.model == PoleModel::InnerMast ||
        (i + 1 < n &&
         laid_[static_cast<std::size_t>(run.poles[i + 1])].pole.model == PoleModel::InnerMast);
    const bool clear =
        !tracks_.Missing(run.places[i] - 150) && !tracks_.Missing(run.places[i] + 200);
    if (i == cut && i + 2 < n && !inner && clear) {
      Overlap(track, run, i, spans);
      i += 1;  // masts i + 1 and i + 2 are wired by the overlap too
      overlapped = true;
      cut = i + 30 + static_cast<std::size_t>(random_.Below(31));
      continue;
    }
    if (i == cut) cut += 1;
    Span(run.poles[i - 1], run.poles[i]);
  }
  (void)spacing;
  const LineTrack& t = tracks_.Tracks()[static_cast<std::size_t>(track)];
  if (t.neighbour < 0) {
    EndAt(track, run, true, spans.front());
    EndAt(track, run, false, spans.back());
  }
}

void LineWires::Place(std::int64_t want, std::vector<PlacedPole>& poles,
                      std::vector<std::pair<std::int32_t, std::int32_t>>& spans) {
  const std::size_t count = tracks_.Tracks().size();
  std::vector<Run> runs(count);
  Spacing spacing(random_);
  std::vector<double> used;
  for (double s = 10;
       s < line_.Length() - 10 && static_cast<std::int64_t>(laid_.size()) < want - want / 30;) {
    const double step = spacing.Next(line_.Curvature(s), line_.StationAt(s) != nullptr);
    PlaceMast(s, step, runs);
    used.push_back(step);
    s += step;
  }
  if (used.empty()) used.push_back(55);
  for (std::size_t t = 0; t < count; ++t) Wire(static_cast<int>(t), runs[t], used);
  for (std::size_t t = 2; t < count; ++t)
    JoinStationTrack(static_cast<int>(t), runs[t], runs, used);
  // The first `want` poles along the line; spans to the poles beyond are left out.
  std::vector<std::int32_t> order(laid_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return laid_[static_cast<std::size_t>(a)].s < laid_[static_cast<std::size_t>(b)].s;
  });
  if (static_cast<std::int64_t>(order.size()) > want) order.resize(static_cast<std::size_t>(want));
  std::vector<std::int32_t> number(laid_.size(), -1);
  for (std::size_t k = 0; k < order.size(); ++k) {
    number[static_cast<std::size_t>(order[k])] = static_cast<std::int32_t>(k);
    poles.push_back(laid_[static_cast<std::size_t>(order[k])].pole);
  }
  std::sort(spans_.begin(), spans_.end());
  spans_.erase(std::unique(spans_.begin(), spans_.end()), spans_.end());
  for (const auto& [a, b] : spans_) {
    const std::int32_t x = number[static_cast<std::size_t>(a)],
                       y = number[static_cast<std::size_t>(b)];
    if (x >= 0 && y >= 0) spans.emplace_back(std::min(x, y), std::max(x, y));
  }
  std::sort(spans.begin(), spans.end());
}

}  // namespace trelin::bench
