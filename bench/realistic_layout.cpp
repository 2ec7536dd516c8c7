#include "realistic_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scenery_lines.h"

namespace trelin::bench {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kThroughHalf = 2.25;  // the two through tracks, each side of the centre
constexpr double kTrackGap = 4.75;     // between station tracks
constexpr double kMastGap = 6.5;       // between two station tracks with masts between them
constexpr double kClearance = 3.2;     // from a track's centre to the mast beside it

// The arms reach over the track along the pole's own x axis (negative offsets from a pole
// set as the program expects), the wires run along its y axis.
constexpr ModelSpec kModels[] = {
    {PoleModel::LineMast,
     "trakcja/maszt_szlakowy.inc",
     {2, 3, 4, 5, 6, 7},
     {"-2.6 0 5.5", "-2.6 0 6.9", "-0.4 0.3 7.8 P", "0.3 0 7.2 P", nullptr},
     "Obrot=Y"},
    {PoleModel::InnerMast,
     "trakcja/maszt_miedzytorowy.inc",
     {2, 3, 4, 5, 6, 7},
     {"-2.9 0 5.5", "-2.9 0 6.9", "2.9 0 5.5", "2.9 0 6.9", "0 0 7.8 P", nullptr},
     "Obrot=XY"},
    {PoleModel::Portal,
     "trakcja/bramka.inc",
     {1, 2, 3, 4, 0, 0},
     {"-7.2 0 5.6", "-7.2 0 6.9", "-2.4 0 5.6", "-2.4 0 6.9", "2.4 0 5.6", "2.4 0 6.9", nullptr},
     nullptr},
};

double Turn(double degrees) {
  double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360 : r;
}

struct Piece {
  double from = 0, length = 0, curvature = 0, gradient = 0;
  TrackPoint start;
};

// A station: where it lies along its line, its outermost tracks, and what holds the wires.
struct Station {
  double from = 0, to = 0, ramp = 0;
  double left = 0, right = 0;     // the outermost track centres, left positive
  std::vector<double> innerRows;  // the masts between the tracks
  bool portals = false, staggered = false;

  // 0 outside, 1 between the ramps, smoothly in between: how far the tracks have spread.
  double Share(double s) const {
    const double edge = std::min(s - from, to - s);
    if (edge <= 0) return 0;
    if (edge >= ramp) return 1;
    return 0.5 - 0.5 * std::cos(kPi * edge / ramp);
  }
  double InnerFrom() const { return from + ramp + 20; }
  double InnerTo() const { return to - ramp - 20; }
};

// The tracks of a station of `tracks` tracks: the extra ones beside the two through tracks on
// either side; with masts, every other gap outward from a through track is wide enough for a
// row of them.
Station MakeStation(BenchRandom& random, double from, double length, int tracks, bool portals) {
  Station st;
  st.from = from;
  st.to = from + length;
  st.ramp = random.Between(150, 250);
  st.portals = portals;
  st.staggered = random.Chance(0.75);
  const int extra = tracks - 2, leftExtra = random.Below(extra + 1);
  for (int side : {1, -1}) {
    double at = kThroughHalf;
    for (int k = 0; k < (side > 0 ? leftExtra : extra - leftExtra); ++k) {
      const double gap = !portals && k % 2 == 0 ? kMastGap : kTrackGap;
      if (gap == kMastGap) st.innerRows.push_back(side * (at + gap / 2));
      at += gap;
    }
    (side > 0 ? st.left : st.right) = side * at;
  }
  return st;
}

// One line: its centre as pieces of track, its stations, and where its rows of poles stand.
class Line {
 public:
  Line(BenchRandom& random, TrackPoint start, double length) : random_(random) {
    baseHeading_ = start.heading;
    Piece p;
    p.start = start;
    double sinceStation = random_.Between(1000, 4000), nextStation = random_.Between(4000, 9000);
    bool curve = false;
    while (p.from < length) {
      p.curvature = 0;
      p.gradient = Gradient(p.start.z);
      if (sinceStation > nextStation) {
        p.length = random_.Between(700, 1300);
        if (random_.Chance(0.3)) p.curvature = Sign(p.start) / random_.Between(1500, 4000);
        p.gradient = random_.Between(-0.002, 0.002);
        const bool portals = random_.Chance(0.35);
        stations_.push_back(MakeStation(random_, p.from, p.length, 4 + random_.Below(3), portals));
        sinceStation = 0;
        nextStation = random_.Between(4000, 9000);
      } else if (curve) {
        const double radius = 300 * std::pow(4000.0 / 300, random_.Uniform());
        p.length = radius * random_.Between(5, 50) * kPi / 180;
        p.curvature = Sign(p.start) / radius;
      } else {
        p.length = random_.Between(200, 2500);
      }
      curve = !curve;
      sinceStation += p.length;
      pieces_.push_back(p);
      p.start = Move(p, p.length);
      p.from += p.length;
    }
  }

  // The centre at `s` metres along the line.
  TrackPoint At(double s) const { return Move(PieceAt(s), s - PieceAt(s).from); }
  double Curvature(double s) const { return PieceAt(s).curvature; }
  const std::vector<Station>& Stations() const { return stations_; }
  const Station* StationAt(double s) const {
    for (const Station& st : stations_)
      if (st.from <= s && s <= st.to) return &st;
    return nullptr;
  }

  // The lateral place (left positive) of the outer row on `side` (+1 left, -1 right).
  double Outer(double s, int side) const {
    const double open = kThroughHalf + kClearance;
    const Station* st = StationAt(s);
    if (!st) return side * open;
    const double full = (side > 0 ? st->left : -st->right) + kClearance;
    return side * (open + st->Share(s) * (full - open));
  }

  // Where a row `lateral(t)` metres left of the centre stands at `s`, and its own heading
  // there.
  template <typename Lateral>
  TrackPoint RowPoint(double s, Lateral lateral) const {
    auto place = [&](double t) {
      const TrackPoint c = At(t);
      const double o = lateral(t);
      return std::pair{c.x - o * std::sin(c.heading), c.y + o * std::cos(c.heading)};
    };
    const auto [x0, y0] = place(s - 0.5);
    const auto [x1, y1] = place(s + 0.5);
    TrackPoint p;
    std::tie(p.x, p.y) = place(s);
    p.z = At(s).z;
    p.heading = std::atan2(y1 - y0, x1 - x0);
    return p;
  }

 private:
  const Piece& PieceAt(double s) const {
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), s,
                               [](double v, const Piece& p) { return v < p.from; });
    return it == pieces_.begin() ? pieces_.front() : *(it - 1);
  }

  static TrackPoint Move(const Piece& p, double step) {
    TrackPoint at = p.start;
    const double k = p.curvature, h = at.heading;
    if (k == 0) {
      at.x += std::cos(h) * step;
      at.y += std::sin(h) * step;
    } else {
      at.x += (std::sin(h + k * step) - std::sin(h)) / k;
      at.y += (std::cos(h) - std::cos(h + k * step)) / k;
      at.heading = h + k * step;
    }
    at.z += p.gradient * step;
    return at;
  }

  double Gradient(double z) {
    double g = random_.Between(-0.012, 0.012);
    if (z > 600) g = -std::fabs(g);
    if (z < 50) g = std::fabs(g);
    return g;
  }

  // Turning back towards the line's general direction when it has strayed, so that it does
  // not wind in circles.
  double Sign(const TrackPoint& at) {
    const double deviation = std::remainder(at.heading - baseHeading_, 2 * kPi);
    if (deviation > 0.5) return -1;
    if (deviation < -0.5) return 1;
    return random_.Chance(0.5) ? 1 : -1;
  }

  BenchRandom& random_;
  std::vector<Piece> pieces_;
  std::vector<Station> stations_;
  double baseHeading_ = 0;
};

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

// The poles of one line, row by row, each with its place along the line; rows 0 and 1 are
// the outer rows, then come the masts between the tracks and the portals of each station.
class LinePoles {
 public:
  LinePoles(BenchRandom& random, const RealisticOptions& options, const Line& line)
      : random_(random), options_(options), line_(line) {}

  void OuterRows(std::int64_t want) {
    Spacing spacing(random_);
    for (double s = 10; static_cast<std::int64_t>(laid_.size()) < want;) {
      places_.push_back(s);
      for (int row : {0, 1}) Add(s, row, PoleModel::LineMast);
      s += spacing.Next(line_.Curvature(s), line_.StationAt(s) != nullptr);
    }
  }

  // A row of masts between the tracks or of portals, half a span along from the outer rows'
  // places when `staggered`; set one way round or the other as its author placed it.
  void StationRow(const Station& st, double lateral, PoleModel model, bool staggered) {
    const int row = static_cast<int>(rows_.size());
    rows_.push_back({lateral, random_.Chance(0.5) ? 90.0 : 270.0});
    for (std::size_t k = 0; k + 1 < places_.size(); ++k) {
      const double s = staggered ? (places_[k] + places_[k + 1]) / 2 : places_[k];
      if (st.InnerFrom() <= s && s <= st.InnerTo()) Add(s, row, model);
    }
  }

  // The first `want` poles along the line and the spans between neighbours of one row.
  void Finish(std::int64_t want, std::vector<PlacedPole>& poles, std::vector<LaidSpan>& spans) {
    std::stable_sort(laid_.begin(), laid_.end(),
                     [](const Laid& a, const Laid& b) { return a.s < b.s; });
    if (static_cast<std::int64_t>(laid_.size()) > want)
      laid_.resize(static_cast<std::size_t>(want));
    std::vector<std::int32_t> last(rows_.size(), -1);
    for (std::size_t k = 0; k < laid_.size(); ++k) {
      const int row = laid_[k].row;
      if (last[row] >= 0) spans.push_back({last[row], static_cast<std::int32_t>(k)});
      last[row] = static_cast<std::int32_t>(k);
      poles.push_back(laid_[k].pole);
    }
  }

 private:
  struct Row {
    double lateral, turn;  // the outer rows' laterals follow the stations
  };
  struct Laid {
    double s;
    int row;
    PlacedPole pole;
  };

  void Add(double s, int row, PoleModel model) {
    const double lateral = rows_[row].lateral;
    const TrackPoint at = line_.RowPoint(s + random_.Between(-0.3, 0.3), [&](double t) {
      return row < 2 ? line_.Outer(t, row == 0 ? 1 : -1) : lateral;
    });
    const double across = random_.Between(-0.15, 0.15);
    PlacedPole p;
    p.x = at.x - across * std::sin(at.heading);
    p.y = at.y + across * std::cos(at.heading);
    p.z = at.z - random_.Between(0, 0.3);
    p.rotZ = Turn(rows_[row].turn - at.heading * 180 / kPi + Error());
    if (model == PoleModel::LineMast && random_.Chance(0.05)) p.rotY = random_.Between(-1.5, 1.5);
    p.model = model;
    p.side = row == 1 ? -1 : 1;
    laid_.push_back({s, row, p});
  }

  // How far the author missed the rotation: up to 2 degrees, now and then the pole set the
  // other way round, and a share of poles 15 to 90 degrees off. The same draws whatever the
  // share, so that only the misturned poles change with it.
  double Error() {
    double error = random_.Between(-2, 2);
    if (random_.Chance(0.02)) error += 180;
    const bool misturned = random_.Uniform() < options_.misturned;
    const double off = (random_.Chance(0.5) ? 1 : -1) * random_.Between(15, 90);
    return misturned ? error + off : error;
  }

  BenchRandom& random_;
  const RealisticOptions& options_;
  const Line& line_;
  std::vector<Row> rows_ = {{0, 90}, {0, 270}};
  std::vector<Laid> laid_;
  std::vector<double> places_;
};

}  // namespace

RealisticLayout::RealisticLayout(std::int64_t poles, std::uint64_t seed, RealisticOptions options)
    : random_(seed ^ 0x5EA1u), options_(options), remaining_(poles), starts_(poles) {}

bool RealisticLayout::NextLine(std::vector<PlacedPole>& poles, std::vector<LaidSpan>& spans) {
  poles.clear();
  spans.clear();
  if (remaining_ <= 0) return false;
  std::int64_t want = 0;
  const TrackPoint start = starts_.Next(random_, remaining_, want);
  const Line line(random_, start, static_cast<double>(want) * 30 + 3000);
  LinePoles laid(random_, options_, line);
  laid.OuterRows(want);
  for (const Station& st : line.Stations()) {
    if (st.portals) laid.StationRow(st, (st.left + st.right) / 2, PoleModel::Portal, false);
    for (double lateral : st.innerRows)
      laid.StationRow(st, lateral, PoleModel::InnerMast, st.staggered);
  }
  laid.Finish(want, poles, spans);
  remaining_ -= static_cast<std::int64_t>(poles.size());
  return true;
}

std::string RealisticPoleTypeSection(std::string_view eol) {
  return PoleTypeLines(kModels, std::size(kModels), eol);
}

const ModelSpec* RealisticSpecOf(PoleModel model) {
  for (const ModelSpec& kind : kModels)
    if (kind.model == model) return &kind;
  return nullptr;
}

}  // namespace trelin::bench
