#include "plan/svg_overview.h"

#include <cmath>
#include <unordered_set>

namespace trelin::plan {
namespace {

// A <path> written in parts, begun again after kPiecesPerPath pieces.
class PathText {
 public:
  explicit PathText(platform::TextWriter& out) : out_(out) {}
  ~PathText() { Flush(); }
  std::string& Text() { return text_; }
  // One more piece has been written; true when a new path begins, so that the next piece
  // starts with a move.
  bool Piece() {
    if (++pieces_ < SvgOverview::kPiecesPerPath) return false;
    Flush();
    return true;
  }
  void Flush() {
    if (text_.empty()) return;
    out_.Write("<path d=\"" + text_ + "\"/>\n");
    text_.clear();
    pieces_ = 0;
  }

 private:
  platform::TextWriter& out_;
  std::string text_;
  std::size_t pieces_ = 0;
};

// Picture coordinates in quarter pixels.
struct Quarter {
  std::int64_t x = 0, y = 0;
  bool operator==(const Quarter& o) const { return x == o.x && y == o.y; }
};

struct PieceKey {
  std::uint64_t a, b;
  bool operator==(const PieceKey& o) const { return a == o.a && b == o.b; }
};
struct PieceHash {
  std::size_t operator()(const PieceKey& k) const {
    return std::hash<std::uint64_t>()(k.a * 0x9e3779b97f4a7c15ull ^ k.b);
  }
};

// The tracks' pieces between points rounded to a quarter of a pixel, each written once: two
// pieces between the same rounded points are one line of the picture (the tracks of a double
// line seen from far). A track within one quarter is a dot, unless a piece already ends there.
class TrackPieces {
 public:
  TrackPieces(const PlanRect& area, double unit, const SvgNumbers& numbers,
              platform::TextWriter& out)
      : area_(area), unit_(unit), numbers_(numbers), path_(out) {}

  void Track(const std::vector<PlanPoint>& p) {
    open_ = false;
    bool met = false, drawn = false;
    Quarter first;
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (!std::isfinite(p[i - 1].x + p[i - 1].y + p[i].x + p[i].y) ||
          !SegmentMeetsRect(p[i - 1], p[i], area_)) {
        open_ = false;
        continue;
      }
      const Quarter a = QuarterOf(p[i - 1]), b = QuarterOf(p[i]);
      if (!met) first = a;
      met = true;
      if (a == b) continue;
      Piece(a, b);
      drawn = true;
    }
    if (met && !drawn) dots_.push_back(first);
  }

  // The dots, after every piece: where no piece ends.
  void Dots() {
    for (const Quarter& q : dots_) {
      if (Fits(q) && !seen_.insert({Key(q), Key(q)}).second) continue;
      open_ = false;
      Write(q, q);
    }
  }

 private:
  static std::uint64_t Key(Quarter q) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(q.x)) << 32) |
           static_cast<std::uint32_t>(q.y);
  }
  static bool Fits(Quarter q) {
    return std::abs(q.x) < (std::int64_t{1} << 31) && std::abs(q.y) < (std::int64_t{1} << 31);
  }
  Quarter QuarterOf(PlanPoint p) const {
    return {std::llround((area_.right - p.x) / unit_ * 4),
            std::llround((area_.top - p.y) / unit_ * 4)};
  }
  void Point(std::string& s, Quarter q) const {
    char text[2 * SvgNumbers::kRoom + 1];
    char* end = numbers_.Value(text, static_cast<double>(q.x) * unit_ / 4);
    *end++ = ',';
    s.append(text, numbers_.Value(end, static_cast<double>(q.y) * unit_ / 4));
  }

  void Piece(Quarter a, Quarter b) {
    if (Fits(a) && Fits(b)) {
      const std::uint64_t ka = Key(a), kb = Key(b);
      if (!seen_.insert({std::min(ka, kb), std::max(ka, kb)}).second) {
        open_ = false;
        return;
      }
      seen_.insert({ka, ka});
      seen_.insert({kb, kb});
    }
    Write(a, b);
  }

  void Write(Quarter a, Quarter b) {
    std::string& s = path_.Text();
    if (!open_ || !(last_ == a)) {
      s += s.empty() ? "M" : " M";
      Point(s, a);
    }
    s += ' ';
    Point(s, b);
    last_ = b;
    open_ = !path_.Piece();
  }

  const PlanRect& area_;
  double unit_;
  const SvgNumbers& numbers_;
  PathText path_;
  std::unordered_set<PieceKey, PieceHash> seen_;  // pieces, and the points where they end
  std::vector<Quarter> dots_;
  bool open_ = false;
  Quarter last_;
};

}  // namespace

void SvgOverview::WriteTracks(const std::vector<PlanTrack>& tracks,
                              platform::TextWriter& out) const {
  TrackPieces pieces(area_, unit_, numbers_, out);
  for (const PlanTrack& track : tracks) pieces.Track(track.points);
  pieces.Dots();
}

void SvgOverview::WriteLine(const OverviewShapes& shapes, platform::TextWriter& out) const {
  const double half = kLinePixels / 2 * unit_;
  const std::string side = SvgNumbers::Length(kLinePixels * unit_);
  const std::string closing = "h" + side + "v" + side + "h-" + side + "z";
  PathText path(out);
  char text[SvgNumbers::kRoom];
  for (const PlanPoint& p : shapes.line) {
    std::string& s = path.Text();
    s += 'M';
    s.append(text, numbers_.Value(text, area_.right - p.x - half));
    s += ',';
    s.append(text, numbers_.Value(text, area_.top - p.y - half));
    s += closing;
    path.Piece();
  }
}

void SvgOverview::WriteMarks(const OverviewShapes& shapes, PoleState state,
                             platform::TextWriter& out) const {
  std::string s;
  char x[SvgNumbers::kRoom], y[SvgNumbers::kRoom];
  for (bool single : {false, true}) {
    for (const OverviewMark& m : shapes.marks[static_cast<int>(state)]) {
      if (m.single != single) continue;
      s = "<circle ";
      if (single) s += "id=\"p" + std::to_string(PlanModel::PoleIdOf(m.pole)) + "\" ";
      s += "cx=\"" + std::string(x, numbers_.X(x, m.at.x)) + "\" cy=\"" +
           std::string(y, numbers_.Y(y, m.at.y)) + "\" r=\"" +
           SvgNumbers::Length(m.radius * unit_) + "\"";
      if (!single) s += " data-poles=\"" + std::to_string(m.poles) + "\"";
      out.Write(s + "/>\n");
    }
  }
}

}  // namespace trelin::plan
