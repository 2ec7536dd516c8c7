/*
 * Finds for each pole which track paths its wire points lie over, and turns that into lists that
 * can be read by pole or by path. The constructor snaps the poles in chunks, on threads if wanted,
 * and joins the results in row order. Callers may then correct single poles; KeepNear stores the
 * paths near the poles that are not on a wire while the path index still exists, and MakeStops
 * re-sorts the shared stops by path, with a table of references leading back from each pole.
 * DropSnaps works on that final form and keeps both views in step.
 */
#include "engine/tracks/track_snaps.h"

#include <algorithm>
#include <cmath>

#include "base/ordered_jobs.h"

namespace trelin {
namespace {

// The reach of the snaps: at least the side and wire limits.
SnapLimits Reaching(SnapLimits limits) {
  // The searches go no further than the reach, so a smaller one would hide paths the other two
  // limits admit: reach 3 with side 4.5 and wire 1 becomes 4.5.
  limits.reach = std::max({limits.reach, limits.side, limits.wire});
  return limits;
}

}  // namespace

// What one chunk of poles gives: their classes, distances and snaps, in order.
struct TrackSnaps::Snapped {
  std::size_t from = 0;
  std::vector<PoleClass> classes;
  std::vector<float> distance;
  std::vector<std::uint32_t> counts;
  std::vector<PathStop> snaps;
  // SnapPoles only appends, so a result used again has to be emptied first; `from` needs no reset,
  // as SnapPoles sets it.
  void Clear() {
    classes.clear();
    distance.clear();
    counts.clear();
    snaps.clear();
  }
};

TrackSnaps::TrackSnaps(const TrackNetwork& net, const PoleTable& poles, const PoleTypeTable& types,
                       const SnapLimits& limits, int threads)
    : net_(net),
      poles_(poles),
      types_(types),
      limits_(Reaching(limits)),
      threads_(threads),
      paths_(net, limits_.reach, threads) {
  const std::size_t n = poles.size();
  class_.assign(n, PoleClass::Trackless);
  distance_.assign(n, 0);
  snapBegin_.assign(n + 1, 0);
  // Grown by doubling it would be held twice over: about one a pole, and a sixteenth more for
  // poles over two tracks and at switches.
  stops_.reserve(n + n / 16);
  // Each begin is the one before plus a count, so chunks must be taken in row order: from 10,
  // counts 1, 0, 2 give 11, 11, 13.
  auto take = [&](Snapped& s) {
    for (std::size_t i = 0; i < s.classes.size(); ++i) {
      class_[s.from + i] = s.classes[i];
      distance_[s.from + i] = s.distance[i];
      snapBegin_[s.from + i + 1] = snapBegin_[s.from + i] + s.counts[i];
    }
    GrowByAQuarter(stops_, s.snaps.size());
    stops_.insert(stops_.end(), s.snaps.begin(), s.snaps.end());
  };
  constexpr std::size_t kPolesPerJob = 4096;
  // Rounded up, so that 4097 poles make two jobs; a single job is done on the calling thread.
  const std::size_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
  if (threads <= 0 || jobs < 2) {
    Snapped s;
    SnapPoles(0, n, s);
    take(s);
    return;
  }
  OrderedJobs<Snapped> work(threads, 4 * static_cast<std::size_t>(threads));
  for (std::size_t c = 0; c < jobs; ++c)
    work.Add([this, c, n](int, Snapped& s) {
      SnapPoles(c * kPolesPerJob, std::min(n, (c + 1) * kPolesPerJob), s);
    });
  for (std::size_t c = 0; c < jobs; ++c) {
    take(work.Wait(c));
    work.Release(c);
  }
}

// Runs on several threads at once: it writes only to `out` and its own locals.
void TrackSnaps::SnapPoles(std::size_t from, std::size_t to, Snapped& out) const {
  out.from = from;
  std::vector<double> points, distance;
  std::vector<TrackSnap> near, mine;
  for (std::size_t n = from; n < to; ++n) {
    TrackSnap best{kNoPath, 0, 0};
    // Stands for no path found; unlike the 1e300 below it still fits the float it is stored in.
    double bestDistance = 1e30;
    mine.clear();
    points.clear();
    // Row 0 gets no wire points but still an entry, Trackless without snaps, so that indices stay
    // equal to pole rows.
    if (n > 0) WirePoints(poles_[n], types_, points);
    for (std::size_t p = 0; p + 1 < points.size(); p += 2) {
      PathsNear(points[p], points[p + 1], limits_.reach, near, distance);
      // The spread counts from the nearest path of this wire point, not of the whole pole: with
      // distances 0.2, 0.5 and 0.7 and a spread of 0.4 the limit is 0.6, and the third is left
      // out.
      const double nearest =
          distance.empty() ? 1e300 : *std::min_element(distance.begin(), distance.end());
      for (std::size_t j = 0; j < near.size(); ++j) {
        near[j].point = static_cast<std::uint32_t>(p / 2);
        // Noted before the limits are applied, so that a pole beyond the wire limit still knows
        // its nearest path.
        if (distance[j] < bestDistance) best = near[j], bestDistance = distance[j];
        if (distance[j] > limits_.wire || distance[j] > nearest + limits_.spread) continue;
        // A path under two of the pole's wire points counts once, by the nearer.
        auto same = std::find_if(mine.begin(), mine.end(),
                                 [&](const TrackSnap& s) { return s.path == near[j].path; });
        if (same == mine.end()) mine.push_back(near[j]);
      }
    }
    PoleClass cls = PoleClass::Trackless;
    if (!mine.empty()) {
      cls = PoleClass::Wire;
      // The nearest path must stand first, since NearestOf and MakeWirePole use only a pole's
      // first snap.
      auto first = std::find_if(mine.begin(), mine.end(),
                                [&](const TrackSnap& s) { return s.path == best.path; });
      if (first != mine.end()) std::iter_swap(mine.begin(), first);
    } else {
      // With the default limits a pole 6 m from a path stays Trackless, yet keeps that one snap
      // for NearestOf.
      if (bestDistance <= limits_.side) cls = PoleClass::Side;
      if (best.path != kNoPath) mine.push_back(best);  // the nearest path, for what it is
    }
    out.classes.push_back(cls);
    out.distance.push_back(static_cast<float>(bestDistance));
    out.counts.push_back(static_cast<std::uint32_t>(mine.size()));
    for (std::size_t k = 0; k < mine.size(); ++k) out.snaps.push_back(PathStop::Of(mine[k], n, k));
  }
}

// Overwrites the pole's first snap in place, so the counts and the begins of all later poles stay
// valid.
void TrackSnaps::MakeWirePole(std::size_t pole, const TrackSnap& snap) {
  if (snapBegin_[pole] == snapBegin_[pole + 1]) return;  // no path within the reach
  stops_[snapBegin_[pole]] = PathStop::Of(snap, pole, 0);
  class_[pole] = PoleClass::Wire;
}

bool TrackSnaps::NearestOf(std::size_t pole, TrackSnap& snap, double& distance) const {
  // Filled references mean the stops are sorted by path and the distances gone; if no pole was a
  // wire pole, the equal begins give false instead.
  if (!refs_.empty() || snapBegin_[pole] == snapBegin_[pole + 1]) return false;
  snap = stops_[snapBegin_[pole]].Snap();
  distance = distance_[pole];
  return true;
}

void TrackSnaps::KeepNear() {
  const std::size_t n = poles_.size();
  near_ = {};
  for (std::size_t p = 1; p < n; ++p)
    if (class_[p] != PoleClass::Wire && class_[p] != PoleClass::Aside)
      near_.poles.push_back(static_cast<std::uint32_t>(p));
  // Two lists for each such pole, found by pieces on the threads and joined in order.
  constexpr std::size_t kPiece = 1024;
  const std::size_t count = near_.poles.size();
  std::vector<NearLists> pieces((count + kPiece - 1) / kPiece);
  ParallelFor(threads_, pieces.size(), 1, [&](std::size_t from, std::size_t to) {
    std::vector<TrackSnap> near;
    std::vector<double> distance, points;
    for (std::size_t c = from; c < to; ++c) {
      NearLists& piece = pieces[c];
      // Closes a list even when it is empty, as the lookup relies on exactly two lists a pole.
      auto add = [&] {
        for (std::size_t k = 0; k < near.size(); ++k)
          piece.items.push_back({near[k], static_cast<float>(distance[k])});
        piece.begin.push_back(static_cast<std::uint32_t>(piece.items.size()));
      };
      for (std::size_t i = c * kPiece; i < std::min(count, (c + 1) * kPiece); ++i) {
        const std::size_t p = near_.poles[i];
        PathsNear(poles_[p].x, poles_[p].y, limits_.reach, near, distance);
        add();
        // Without this a Trackless pole's second list would repeat its first.
        near.clear(), distance.clear();
        points.clear();
        if (class_[p] == PoleClass::Side) {
          WirePoints(poles_[p], types_, points);
          // A Side pole was classed by the distance of a wire point, so the first one exists.
          PathsNear(points[0], points[1], limits_.side, near, distance);
        }
        add();
      }
    }
  });
  std::size_t items = 0;
  for (const NearLists& piece : pieces) items += piece.items.size();
  near_.items.reserve(items);
  near_.begin.reserve(2 * count + 1);
  for (NearLists& piece : pieces) {
    // A piece's begins count from its own items, and its leading 0 is skipped: base 5 with 0, 2,
    // 2, 3 appends 7, 7, 8.
    const std::uint32_t base = near_.begin.back();
    for (std::size_t k = 1; k < piece.begin.size(); ++k)
      near_.begin.push_back(base + piece.begin[k]);
    near_.items.insert(near_.items.end(), piece.items.begin(), piece.items.end());
    piece = {};
  }
  paths_.Clear();
}

void TrackSnaps::MakeStops() {
  const std::size_t n = poles_.size(), paths = net_.Paths();
  // Only the wire poles' snaps stay.
  std::vector<std::uint32_t> begin(n + 1, 0);
  for (std::size_t p = 0; p < n; ++p) {
    const std::uint32_t count = snapBegin_[p + 1] - snapBegin_[p];
    const bool wire = p > 0 && class_[p] == PoleClass::Wire;
    begin[p + 1] = begin[p] + (wire ? count : 0);
    // Marks the stops of all other poles so that the passes below skip them; this needs the old
    // begins, which are released next.
    if (!wire)
      for (std::uint32_t k = snapBegin_[p]; k < snapBegin_[p + 1]; ++k) stops_[k].path = kNoPath;
  }
  snapBegin_ = decltype(snapBegin_)();
  distance_ = decltype(distance_)();
  // Sorted by path: counted, then each put in its place (the others left out).
  stopBegin_.assign(paths + 1, 0);
  // Counted one place further on, so that the sums become begins: paths with 2, 0 and 3 stops give
  // 0, 2, 2, 5.
  for (const PathStop& s : stops_)
    if (s.path != kNoPath) ++stopBegin_[s.path + 1];
  for (std::size_t b = 0; b < paths; ++b) stopBegin_[b + 1] += stopBegin_[b];
  {
    std::vector<PathStop> byPath(stopBegin_[paths]);
    std::vector<std::uint32_t> next(stopBegin_.begin(), stopBegin_.end() - 1);
    for (const PathStop& s : stops_)
      if (s.path != kNoPath) byPath[next[s.path]++] = s;
    stops_ = std::move(byPath);
  }
  ParallelFor(threads_, paths, 1 << 14, [&](std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; ++p)
      std::sort(stops_.begin() + stopBegin_[p], stops_.begin() + stopBegin_[p + 1],
                [](const PathStop& a, const PathStop& b) {
                  // Equal chainages are ordered by pole, so the result does not hang on how the
                  // sort treats ties.
                  return a.s != b.s ? a.s < b.s : a.pole < b.pole;
                });
  });
  refs_.assign(begin[n], 0);
  // The rank restores each pole's own order, nearest first; the places are final only after the
  // sort.
  for (std::uint32_t k = 0; k < stops_.size(); ++k)
    refs_[begin[stops_[k].pole] + stops_[k].rank] = k;
  snapBegin_ = std::move(begin);
}

void TrackSnaps::DropSnaps(std::vector<std::pair<std::uint32_t, std::uint32_t>> drop) {
  if (drop.empty()) return;
  std::sort(drop.begin(), drop.end());
  constexpr std::uint32_t kGone = 0xFFFFFFFFu;
  std::vector<std::uint32_t> moved(stops_.size());
  std::uint32_t kept = 0;
  for (std::uint32_t k = 0; k < stops_.size(); ++k) {
    const PathStop& s = stops_[k];
    const bool gone = std::binary_search(drop.begin(), drop.end(), std::pair{s.pole, s.path});
    // Maps old places to new: of five stops with the second and fourth dropped, the others go to
    // 0, 1 and 2.
    moved[k] = gone ? kGone : kept++;
  }
  // The stops compacted in their order, the paths' ranges after them.
  std::uint32_t before = 0;
  for (std::size_t path = 0; path + 1 < stopBegin_.size(); ++path) {
    std::uint32_t left = 0;
    for (std::uint32_t k = stopBegin_[path]; k < stopBegin_[path + 1]; ++k)
      left += moved[k] != kGone;
    // Stored only after the count, which reads the old begin; the next path's begin is still the
    // old one on its turn.
    stopBegin_[path] = before;
    before += left;
  }
  stopBegin_.back() = before;
  // A stop never moves to a later place, so going upwards overwrites none that is still to be
  // moved.
  for (std::uint32_t k = 0; k < moved.size(); ++k)
    if (moved[k] != kGone) stops_[moved[k]] = stops_[k];
  stops_.resize(kept);
  // Each pole's snaps in their order, renumbered.
  std::vector<std::uint32_t> refs;
  refs.reserve(kept);
  std::vector<std::uint32_t> begin(snapBegin_.size(), 0);
  for (std::size_t pole = 0; pole + 1 < snapBegin_.size(); ++pole) {
    for (std::uint32_t r = snapBegin_[pole]; r < snapBegin_[pole + 1]; ++r) {
      const std::uint32_t k = moved[refs_[r]];
      if (k == kGone) continue;
      // Ranks stay without holes: when a pole loses rank 1 of 0, 1, 2, its last snap becomes 1.
      stops_[k].rank = static_cast<std::uint16_t>(refs.size() - begin[pole]);
      refs.push_back(k);
    }
    begin[pole + 1] = static_cast<std::uint32_t>(refs.size());
  }
  refs_ = std::move(refs);
  snapBegin_ = std::move(begin);
}

SnapList TrackSnaps::SnapsOf(std::size_t pole) const {
  // Empty before MakeStops, and also after it when no wire pole has a snap left; the list is then
  // empty.
  if (refs_.empty()) return {stops_.data(), nullptr, nullptr};
  return {stops_.data(), refs_.data() + snapBegin_[pole], refs_.data() + snapBegin_[pole + 1]};
}

// Needs MakeStops to have run and a path number of the network, as neither is checked.
std::span<const PathStop> TrackSnaps::StopsOf(std::uint32_t path) const {
  return {stops_.data() + stopBegin_[path], stops_.data() + stopBegin_[path + 1]};
}

}  // namespace trelin
