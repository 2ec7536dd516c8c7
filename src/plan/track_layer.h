#pragma once
// The tracks of a plan with the index of their straight pieces: made on any thread (the
// window reads the tracks after the poles and spans are shown), read on one.
#include <cstdint>
#include <vector>

#include "plan/plan_model.h"
#include "plan/segment_index.h"

namespace trelin::plan {

class TrackLayer {
 public:
  TrackLayer() = default;
  explicit TrackLayer(std::vector<PlanTrack> tracks);

  const std::vector<PlanTrack>& Tracks() const { return tracks_; }
  const SegmentIndex& Pieces() const { return pieces_; }
  const PlanRect& Bounds() const { return bounds_; }  // empty when there are no tracks

  // The piece `id` of Pieces(): from point `point` to point `point` + 1 of track `track`.
  struct Piece {
    std::size_t track = 0, point = 0;
  };
  Piece PieceOf(std::uint32_t id) const;

 private:
  std::vector<PlanTrack> tracks_;
  SegmentIndex pieces_;
  std::vector<std::size_t> starts_;  // the first piece id of each track
  PlanRect bounds_;
};

}  // namespace trelin::plan
