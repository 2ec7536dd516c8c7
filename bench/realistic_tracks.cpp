/*
 * Lays the tracks of one line along its centre and writes them as scenery nodes. Construction
 * places the two through tracks, then each station's tracks, crossovers and siding, and last the
 * missing stretches, which must keep clear of the turnouts. Writing goes along each track, filling
 * the room between its turnouts with plain pieces, and then adds the connecting curves. Tracks,
 * turnouts and curves refer to each other by index, so tracks are appended and not reordered. Both
 * phases draw random numbers, so a change in the order of draws changes the output for a given
 * seed.
 */
#include "realistic_tracks.h"

#include <algorithm>
#include <cmath>

#include "scenery_lines.h"
#include "track_text.h"

namespace trelin::bench {
namespace {

constexpr double kDiverge = 1.9;      // a turnout's diverging path ends this far off its track
constexpr double kThroatIn = 80;      // a turnout on a station track stands this far in
constexpr double kDiagonal = 20;      // the middle of a crossover
constexpr double kCrossoverGap = 60;  // between a crossover and a station's turnouts

// The Bezier handles of a piece of length `length` between two directions (Hermite form).
BezierPath Handles(const TrackPoint& a, const TrackPoint& b, double length) {
  // The height, z of a TrackPoint, goes in the middle. The handles are offsets from their own ends
  // and stay level: 30 m along heading 0 gives (10, 0, 0) and (-10, 0, 0). Both headings must
  // point in the direction of travel from a to b.
  BezierPath p{{a.x, a.z, a.y}, {0, 0, 0}, {0, 0, 0}, {b.x, b.z, b.y}};
  p.cv1[0] = std::cos(a.heading) * length / 3, p.cv1[2] = std::sin(a.heading) * length / 3;
  p.cv2[0] = -std::cos(b.heading) * length / 3, p.cv2[2] = -std::sin(b.heading) * length / 3;
  return p;
}

}  // namespace

LineTracks::LineTracks(BenchRandom& random, const Line& line) : random_(random), line_(line) {
  // The through tracks must come first: index 0 is the left one and 1 the right, and an index
  // below 2 is the test for them elsewhere.
  tracks_.push_back({line.ThroughHalf(), 0, line.Length()});
  tracks_.push_back({-line.ThroughHalf(), 0, line.Length()});
  for (const Station& st : line.Stations()) {
    AddStation(st);
    AddCrossovers(st);
    // Portals stand where sidings would run.
    if (!st.portals && random_.Chance(0.5)) AddSiding(st);
  }
  AddMissing();
}

TrackPoint LineTracks::PointOf(int track, double s) const {
  return line_.Beside(s, tracks_[static_cast<std::size_t>(track)].lateral);
}

bool LineTracks::Missing(double s) const {
  for (const auto& [from, to] : missing_)
    if (from <= s && s <= to) return true;
  return false;
}

// The heading returned points out of the turnout, away from its start. A curve that arrives at
// this end instead of leaving it needs the heading turned by half a circle, as the crossovers do.
TrackPoint LineTracks::DivergingEnd(const Turnout& t) const {
  const double s = t.start + t.dir * kSwitchLength;
  const double lateral = tracks_[static_cast<std::size_t>(t.track)].lateral;
  TrackPoint end = line_.Beside(s, lateral + t.side * kDiverge);
  // A path that leaves its track in line with it and bends away like a parabola ends at twice its
  // mean slope, hence the factor 2.
  const double h = end.heading, a = std::atan(2 * kDiverge / kSwitchLength);
  // Along the line in the turnout's direction, turned towards its side.
  const double vx = t.dir * std::cos(a) * std::cos(h) - t.side * std::sin(a) * std::sin(h);
  const double vy = t.dir * std::cos(a) * std::sin(h) + t.side * std::sin(a) * std::cos(h);
  end.heading = std::atan2(vy, vx);
  return end;
}

BezierPath LineTracks::Connect(const TrackPoint& a, const TrackPoint& b) const {
  return Handles(a, b, std::hypot(b.x - a.x, b.y - a.y));
}

BezierPath LineTracks::Piece(int track, double s0, double s1) const {
  const TrackPoint a = PointOf(track, s0), b = PointOf(track, s1);
  // Two straights with a curve between them both have no curvature, so the headings are compared
  // too. They match exactly within one straight, where the heading is carried on unchanged.
  if (line_.Curvature(s0) == 0 && line_.Curvature(s1) == 0 && a.heading == b.heading)
    return {{a.x, a.z, a.y}, {0, 0, 0}, {0, 0, 0}, {b.x, b.z, b.y}};
  return Handles(a, b, s1 - s0);
}

void LineTracks::AddStation(const Station& st) {
  for (int side : {1, -1}) {
    int prev = side > 0 ? 0 : 1;
    for (double lateral : st.extra) {
      if ((lateral > 0) != (side > 0)) continue;
      // This reference holds until push_back below, which may move the tracks; what is needed from
      // it is taken before.
      const LineTrack& inner = tracks_[static_cast<std::size_t>(prev)];
      // The distance across that is left after the turnout. For tracks 4.7 m apart it is 4.7 - 1.9
      // = 2.8 m, which gives a curve of 28 m, raised to 30.
      const double gap = std::fabs(lateral - inner.lateral) - kDiverge;
      const double curve = std::max(30.0, 10 * gap);
      LineTrack t{lateral, 0, 0, prev};
      const bool through = prev < 2;
      // The first extra track of a side has its turnouts outside the station's range, so that it
      // runs at full distance within it. A further one branches 80 m inside the track before it
      // and so is shorter.
      t.turnout[0] = through ? st.from - curve - kSwitchLength : inner.from + kThroatIn;
      t.turnout[1] = through ? st.to + curve + kSwitchLength : inner.to - kThroatIn;
      t.from = through ? st.from : t.turnout[0] + kSwitchLength + curve;
      t.to = through ? st.to : t.turnout[1] - kSwitchLength - curve;
      // Tracks further out would branch from this one and be shorter still, so the side ends here.
      if (t.to - t.from < 200) break;
      tracks_.push_back(t);
      const int me = static_cast<int>(tracks_.size()) - 1;
      const Turnout in{prev, t.turnout[0], 1, side, me}, out{prev, t.turnout[1], -1, side, me};
      turnouts_.push_back(in);
      turnouts_.push_back(out);
      TrackPoint start = PointOf(me, t.from), end = PointOf(me, t.to);
      end.heading += kMathPi;  // left the far turnout towards smaller chainage
      extras_.push_back(Connect(DivergingEnd(in), start));
      extras_.push_back(Connect(DivergingEnd(out), end));
      // Kept in step with extras_, one entry per curve: the track it leads to, so that Write can
      // drop both curves when that track is not in the file.
      extraServes_.insert(extraServes_.end(), {me, me});
      prev = me;
    }
    // The outer track of a side now and then missing from the file: its poles stand over
    // nothing (no portals: their frames would stand beside it).
    if (prev >= 2 && !st.portals && random_.Chance(0.08))
      tracks_[static_cast<std::size_t>(prev)].inFile = false;
  }
}

void LineTracks::AddCrossovers(const Station& st) {
  // The turnouts of the station's tracks on the through tracks bound where crossovers fit.
  double first = st.from - 100, last = st.to + 100;
  // tracks_ holds the tracks of the earlier stations too; the overlap with this station's range
  // picks its own.
  for (const LineTrack& t : tracks_)
    if ((t.neighbour == 0 || t.neighbour == 1) && t.from < st.to && t.to > st.from)
      first = std::min(first, t.turnout[0]), last = std::max(last, t.turnout[1]);
  const double length = 2 * kSwitchLength + kDiagonal;
  for (double begin : {first - kCrossoverGap - length, last + kCrossoverGap}) {
    if (begin < 100 || begin + length > line_.Length() - 100 || !random_.Chance(0.6)) continue;
    const bool scissors = random_.Chance(0.25);
    const int way = random_.Chance(0.5) ? 0 : 1;
    // A scissors has a second crossover over the same length, starting from the other track, so
    // that the two cross.
    for (int k = 0; k < (scissors ? 2 : 1); ++k) {
      const int from = (way + k) % 2, to = 1 - from;
      const int towards = tracks_[static_cast<std::size_t>(to)].lateral > 0 ? 1 : -1;
      // The second turnout faces back, so the diverging ends lie 20 m apart along the line. With
      // tracks at -2.5 and 2.5 m they are at -0.6 and 0.6 m across.
      const Turnout a{from, begin, 1, towards}, b{to, begin + length, -1, -towards};
      turnouts_.push_back(a);
      turnouts_.push_back(b);
      TrackPoint end = DivergingEnd(b);
      end.heading += kMathPi;
      extras_.push_back(Connect(DivergingEnd(a), end));
      extraServes_.push_back(-1);
      crossovers_.push_back({from, to, a.start, b.start});
    }
  }
}

void LineTracks::AddSiding(const Station& st) {
  // From the middle of the outermost track of one side, away from the line, ending in a buffer.
  const int side = random_.Chance(0.5) ? 1 : -1;
  int outer = side > 0 ? 0 : 1;
  for (std::size_t t = 2; t < tracks_.size(); ++t)
    if ((tracks_[t].lateral > 0) == (side > 0) && tracks_[t].from < st.to &&
        tracks_[t].to > st.from &&
        std::fabs(tracks_[t].lateral) > std::fabs(tracks_[static_cast<std::size_t>(outer)].lateral))
      outer = static_cast<int>(t);
  const double s = (st.from + st.to) / 2;
  const Turnout t{outer, s, 1, side};
  turnouts_.push_back(t);
  const double length = random_.Between(100, 250);
  TrackPoint end =
      line_.Beside(s + kSwitchLength + length,
                   tracks_[static_cast<std::size_t>(outer)].lateral + side * kTrackGap);
  extras_.push_back(Connect(DivergingEnd(t), end));
  extraServes_.push_back(-1);
}

void LineTracks::AddMissing() {
  // Now and then a stretch of both through tracks is missing from the file, well away from
  // the stations and their turnouts.
  for (double s = random_.Between(2000, 12000); s + 300 < line_.Length();
       s += random_.Between(6000, 15000)) {
    const double length = random_.Between(60, 250);
    bool clear = true;
    // A stretch is at most 250 m long, so more than 350 m remain from its far end to a turnout's
    // start. A place that fails is skipped, not moved.
    for (const Turnout& t : turnouts_) clear = clear && std::fabs(t.start - s) > 600;
    if (clear && !line_.StationAt(s) && !line_.StationAt(s + length))
      missing_.push_back({s, s + length});
  }
}

void LineTracks::WriteTurnout(const Turnout& t, std::string& out, std::string_view eol,
                              const std::string& name, std::string_view turnoutTemplate) {
  const double s1 = t.start + t.dir * kSwitchLength;
  TrackPoint a = PointOf(t.track, t.start), b = PointOf(t.track, s1);
  // A turnout facing back is travelled against the line's direction, so its headings are turned
  // before the handles are made.
  if (t.dir < 0) a.heading += kMathPi, b.heading += kMathPi;
  BezierPath paths[2] = {Handles(a, b, kSwitchLength), Handles(a, DivergingEnd(t), kSwitchLength)};
  const std::string id = name + "_z" + std::to_string(written_++);
  if (random_.Chance(0.5)) {
    AppendTrackNode(out, id, "switch", paths, 2, true, eol);
    return;
  }
  // The template at the switch's start: tracks take the origin, the rest is parameters.
  out += "origin ";
  for (double v : {a.x, a.z, a.y}) AppendFixed(out, v, 3, true), out += ' ';
  out += eol;
  out += "include ";
  out += turnoutTemplate;
  // Six numbers per path, both handles and the end, without heights: the template lies level at
  // the height of the origin. The ends are taken relative to the origin, while the handles are
  // offsets already.
  for (const BezierPath& p : paths)
    for (double v : {p.cv1[0], p.cv1[2], p.cv2[0], p.cv2[2], p.p2[0] - a.x, p.p2[2] - a.y})
      out += ' ', AppendFixed(out, v, 3, true);
  out += ' ' + id + " end";
  out += eol;
  out += "endorigin";
  out += eol;
}

void LineTracks::WriteTrack(int track, std::string& out, std::string_view eol,
                            const std::string& name, std::string_view turnoutTemplate) {
  const LineTrack& t = tracks_[static_cast<std::size_t>(track)];
  if (!t.inFile) return;
  // A turnout to a track missing from the file is missing too: its track goes straight on.
  std::vector<const Turnout*> mine;
  for (const Turnout& u : turnouts_)
    if (u.track == track && (u.serves < 0 || tracks_[static_cast<std::size_t>(u.serves)].inFile))
      mine.push_back(&u);
  // Where the turnout begins along the line: one facing back from 1000 covers the metres before
  // 1000, so its low end is 1000 - kSwitchLength.
  auto lowEnd = [](const Turnout* u) {
    return std::min(u->start, u->start + u->dir * kSwitchLength);
  };
  // They were added station by station and not by place, while the writing below moves forward
  // along the track.
  std::sort(mine.begin(), mine.end(),
            [&](const Turnout* a, const Turnout* b) { return lowEnd(a) < lowEnd(b); });
  double at = t.from;
  auto plain = [&](double to) {
    while (to - at > 0.5) {
      // Up to 130 m is left whole, so that no short piece remains: of 150 m a piece of 40 to 100
      // goes first, and the other 50 to 110 make the last.
      double step = to - at < 130 ? to - at : random_.Between(40, 100);
      // Both through tracks break where a missing stretch begins and ends.
      for (const auto& [from, end] : missing_)
        for (double cut : {from, end})
          if (track < 2 && cut > at + 0.5 && cut < at + step) step = cut - at;
      const BezierPath p = Piece(track, at, at + step);
      // After the cuts a piece does not run across the edge of a missing stretch by more than the
      // 0.5 m tolerance, so its middle decides.
      if (!(track < 2 && Missing(at + step / 2)))
        AppendTrackNode(out, name + "_" + std::to_string(written_++), "normal", &p, 1,
                        random_.Chance(0.7), eol);
      at += step;
    }
  };
  for (const Turnout* u : mine) {
    plain(lowEnd(u));
    WriteTurnout(*u, out, eol, name, turnoutTemplate);
    at = lowEnd(u) + kSwitchLength;
  }
  plain(t.to);
}

void LineTracks::Write(std::string& out, std::string_view eol, const std::string& name,
                       std::string_view turnoutTemplate) {
  for (std::size_t t = 0; t < tracks_.size(); ++t)
    WriteTrack(static_cast<int>(t), out, eol, name, turnoutTemplate);
  for (std::size_t k = 0; k < extras_.size(); ++k)
    if (extraServes_[k] < 0 || tracks_[static_cast<std::size_t>(extraServes_[k])].inFile)
      AppendTrackNode(out, name + "_" + std::to_string(written_++), "normal", &extras_[k], 1, true,
                      eol);
}

// The parameters follow the order in which WriteTurnout appends them: p1 to p6 the path along the
// track, p7 to p12 the diverging one, p13 the name. Change both together.
std::string LineTracks::TurnoutTemplate(std::string_view eol) {
  std::string t = "// rozjazd: poczatek w poczatku ukladu, reszta w parametrach";
  t += eol;
  t += "node -1 0 (p13) track switch 34 1.435 0.25 25 20 0 flat vis";
  t += eol;
  t += "tory/szyna60.tex 4 tory/podsypka.tex 0.2 0.5 1.1";
  t += eol;
  t += "0 0 0 0  (p1) 0 (p2)  (p3) 0 (p4)  (p5) 0 (p6) 0 0";
  t += eol;
  t += "0 0 0 0  (p7) 0 (p8)  (p9) 0 (p10)  (p11) 0 (p12) 0 300";
  t += eol;
  t += "velocity 40 endtrack";
  t += eol;
  return t;
}

}  // namespace trelin::bench
