#pragma once
// Where a point of the air stands against the rails beneath it: the plan distance to the
// nearest track and the rails' height there, for the heights of the contact wires and the
// wires beside every track.
#include <cstdint>
#include <vector>

#include "base/cell_buckets.h"
#include "engine/tracks/track_network.h"

namespace trelin {

struct RailBelow {
  double distance = 0;  // plan distance to the nearest track, m
  double height = 0;    // the rails' height at the foot of the point on it
};

class RailHeights {
 public:
  // Tracks farther than this from a point are not looked for.
  static constexpr double kReach = 5;

  // Indexes the rail paths of `tracks` (bridges over missing stretches are no rails); the
  // network must keep its points while this is used.
  RailHeights(const TrackNetwork& tracks, int threads);

  // Rails up to this far below a point are the ones it may hang over; a track farther below
  // runs under a bridge, one above it over one.
  static constexpr double kMostBelow = 10;

  // The track beneath (x, h, y): the nearest in plan within the reach of those whose rails lie
  // at most kMostBelow below h, else the nearest of all within the reach, if any.
  bool Below(double x, double h, double y, RailBelow& below) const;

  // The paths within `reach` (at most kReach) of (x, y), each once, in no order.
  void PathsWithin(double x, double y, double reach, std::vector<std::uint32_t>& paths) const;

  // The track of a train on path `path`: that path and those a train on it runs on into, out
  // to `length` metres beyond each of its ends, each once.
  void TrackOf(std::uint32_t path, double length, std::vector<std::uint32_t>& track) const;

  // Whether (x, y) lies within `reach` (at most kReach) of one of the paths of `track`.
  bool Within(const std::vector<std::uint32_t>& track, double x, double y, double reach) const;

 private:
  struct Segment {
    std::uint32_t path, point;  // from point `point` of `path` to the next
  };
  // Segment `i` as seen from (x, y): false beyond the reach.
  bool Measure(std::uint32_t i, double x, double y, RailBelow& seen) const;
  const TrackNetwork& tracks_;
  std::vector<Segment> segments_;
  CellBuckets<std::uint32_t> cells_;  // segment numbers by the cells near them
};

}  // namespace trelin
