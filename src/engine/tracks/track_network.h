#pragma once
// The tracks of a scenery as the reader finds them: every path of a rail track as a polyline in
// world plan coordinates with its arc length, and the joints where path ends meet.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace trelin {

template <typename Item>
class CellBuckets;

// The kinds of rail track; a switch gives two paths, the first straight, the second diverging.
// A bridge is no track of the scenery: it spans a stretch missing from the file between two
// track ends that face each other (AddBridges).
enum class TrackKind : std::uint8_t {
  Normal,
  Table,
  Turn,
  SwitchStraight,
  SwitchDiverging,
  Bridge
};

// The length of a plan vector: std::hypot takes several times as long, for an accuracy that
// metres of track do not need.
inline double PlanLength(double dx, double dy) {
  return std::sqrt(dx * dx + dy * dy);
}

// A path as the scenery writes it: a cubic Bezier from p1 with controls p1 + cv1 and p2 + cv2
// to p2, straight when both vectors are zero. Points are x, height, y (the scenery's order).
struct BezierPath {
  double p1[3], cv1[3], cv2[3], p2[3];
};

// Room in `v` for `more` items, four times the room at each step: what the scenery reader fills
// one item after another on its calling thread grows in few copies and touches few fresh pages,
// and room beyond the size stays address space until written.
template <typename T>
void GrowFourfold(std::vector<T>& v, std::size_t more) {
  if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, 4 * v.capacity()));
}

// A point of a sampled path: plan position and arc length from the path's first point.
struct PathPoint {
  double x, y, s;
};

// One end of a path: 2 × path for its first point, 2 × path + 1 for its last.
using PathEnd = std::uint32_t;
inline constexpr std::uint32_t PathOfEnd(PathEnd end) {
  return end / 2;
}
inline constexpr bool IsLastEnd(PathEnd end) {
  return (end & 1) != 0;
}

// Another path's end within kJointGap of an end, and whether a walk along the tracks goes on
// into it: the direction leaving this path and the one entering that path differ by less than
// the kink limit.
struct JointLink {
  std::uint32_t end : 31;
  std::uint32_t continues : 1;
};

class TrackNetwork {
 public:
  // The track number of a bridge.
  static constexpr std::uint32_t kNoTrack = 0xFFFFFFFFu;
  // Path ends closer than this (plan distance, metres) are joined, each to this many at most:
  // a double slip joins four, and a heap of ends at one point is no layout to walk.
  static constexpr double kJointGap = 0.1;
  static constexpr std::size_t kMostJoints = 16;
  // The polylines stay within this distance (metres) of their curves: finer than any stagger.
  static constexpr double kSampleTolerance = 0.03;

  // About a metre of a path's control polygon per point at most: a polyline's memory follows the
  // length of its track, and no path has more than kMostPathPoints points (a curve of radius
  // 300 m keeps within the tolerance with a point every 8 m, so that a path would have to run
  // 8 km to need more).
  static constexpr double kMetresPerPoint = 1;
  static constexpr std::size_t kMostPathPoints = 1025;
  // The points all paths together may hold: beyond it a scenery is cut (see SceneryReader).
  static constexpr std::size_t kMostPoints = std::size_t{1} << 28;

  // Whether a path can be a track at all: its control polygon is at most 10 times as long as
  // the line between its ends, and 500 m. Controls far longer than their track are what
  // a path misread from other numbers gives.
  static bool Plausible(const BezierPath& path);
  // Adds a path of track number `track` (0-based, counted by the caller). A path whose ends
  // coincide without any bend, or whose numbers are not finite, gives nothing; false then.
  bool AddPath(const BezierPath& path, std::uint32_t track, TrackKind kind);
  // Appends path `path` of `from` moved by (dx, dy) in plan and `dh` in height as a path of
  // track `track`.
  void Append(const TrackNetwork& from, std::size_t path, double dx, double dy, std::uint32_t track,
              double dh = 0);
  std::size_t PointsHeld() const { return points_.size(); }
  // Drops the points of every path beyond its first: what needs only lengths and joints goes on
  // with less memory; Point, EndPoint and EndDirection must not be used after.
  void ReleasePoints() { points_ = decltype(points_)(); }
  // Roughly the memory it holds, in bytes.
  std::size_t Bytes() const {
    return paths_.capacity() * sizeof(Path) + points_.capacity() * sizeof(Relative) +
           joints_.capacity() * sizeof(JointLink) + jointBegin_.capacity() * 4;
  }
  // Joins the ends after the last path is added: a walk continues through a joint where the
  // directions differ by less than `kinkDegrees`. With `threads` above 0 that many threads
  // share the work (the joints are the same).
  void Finish(double kinkDegrees, int threads = 0);

  // Spans every gap between two ends that join nothing, face each other and lie at most
  // `maxGap` metres apart with a path of kind Bridge: the nearest such pairs first, each end
  // once, each pair one of the two nearest partners of both its ends, no bridge across another
  // (the two tracks of a double track are bridged each to itself). Two ends face each other when
  // the track, turning from the one's direction into the other's, turns by at most `maxAngle`
  // degrees each way from the line between them on average, and bends to an S by at most that.
  // Joins the bridges' ends to theirs. Returns the bridges made. Call after Finish().
  std::size_t AddBridges(double maxGap, double maxAngle, double kinkDegrees);

  std::size_t Paths() const { return paths_.size(); }
  std::uint32_t TrackOf(std::size_t path) const { return paths_[path].track; }
  TrackKind KindOf(std::size_t path) const { return paths_[path].kind; }
  double Length(std::size_t path) const { return paths_[path].length; }
  // Points of a path: at least 2, the first at arc length 0, the last at Length(path).
  std::size_t PointCount(std::size_t path) const { return paths_[path].count; }
  PathPoint Point(std::size_t path, std::size_t k) const;
  // The height of the rails at point k of a path (the curve's height there).
  double Height(std::size_t path, std::size_t k) const;
  // The position of an end, and the unit plan direction in which the path leaves through it.
  PathPoint EndPoint(PathEnd end) const;
  void EndDirection(PathEnd end, double& dx, double& dy) const;
  // The ends joined to `end` (Finish() must have run).
  std::span<const JointLink> Joined(PathEnd end) const;

 private:
  // Two loose ends that may be bridged (indices into the list of loose ends), and their
  // distance.
  struct BridgeCandidate {
    std::uint32_t a, b;
    double distance;
  };
  static bool Joinable(const PathPoint& p);
  // The pairs of `loose` that face each other within `maxGap` (`maxTurn` radians, see
  // AddBridges), each a choice of both its ends among their few nearest such partners.
  std::vector<BridgeCandidate> BridgeCandidates(const std::vector<PathEnd>& loose, double maxGap,
                                                double maxTurn) const;
  // Of `candidates`, the nearest first, those whose ends are free and whose chords cross no
  // chord taken before.
  std::vector<BridgeCandidate> ChooseBridges(std::vector<BridgeCandidate> candidates,
                                             const std::vector<PathEnd>& loose,
                                             double maxGap) const;
  // Adds the bridges between `loose` ends and joins their ends to theirs.
  std::size_t Bridge(const std::vector<BridgeCandidate>& bridges, const std::vector<PathEnd>& loose,
                     double kinkDegrees);
  struct Path {
    double x0, y0;        // the first point; the others are kept relative to it
    float length;         // arc length of the polyline
    std::uint32_t first;  // offset of its points after the first in points_
    std::uint32_t track;
    std::uint16_t count;  // points, the first included
    TrackKind kind;
    float h0;  // the first point's height
  };
  struct Relative {
    float dx, dy, s, dh;
  };
  // An end as the index of ends files it: the low bits of its cell, and where in the cell.
  struct EndItem {
    PathEnd end;
    std::uint16_t cellX, cellY, x, y;
    bool operator<(const EndItem& o) const { return end < o.end; }
  };
  using EndIndex = CellBuckets<EndItem>;
  // The links of ends [from, to) in order, each end's after the last one's.
  void JoinEnds(PathEnd from, PathEnd to, const EndIndex& index, double limit,
                std::vector<std::uint32_t>& counts, std::vector<JointLink>& links) const;
  // Appends the links of end e at p, then their number.
  void JoinEnd(PathEnd e, const PathPoint& p, const EndIndex& index, double limit,
               std::vector<JointLink>& links, std::vector<std::uint32_t>& counts) const;
  JointLink Link(PathEnd from, PathEnd to, double limit) const;

  std::vector<Path> paths_;
  std::vector<Relative> points_;
  std::vector<std::uint32_t> jointBegin_;  // per end, into joints_
  std::vector<JointLink> joints_;
};

inline PathPoint TrackNetwork::Point(std::size_t path, std::size_t k) const {
  const Path& p = paths_[path];
  if (k == 0) return {p.x0, p.y0, 0};
  const Relative& r = points_[p.first + k - 1];
  return {p.x0 + r.dx, p.y0 + r.dy, r.s};
}

inline double TrackNetwork::Height(std::size_t path, std::size_t k) const {
  const Path& p = paths_[path];
  if (k == 0) return p.h0;
  return static_cast<double>(p.h0) + points_[p.first + k - 1].dh;
}

inline PathPoint TrackNetwork::EndPoint(PathEnd end) const {
  const std::size_t path = PathOfEnd(end);
  return Point(path, IsLastEnd(end) ? paths_[path].count - 1u : 0);
}

}  // namespace trelin
