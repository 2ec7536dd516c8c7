#include "plan/track_layer.h"

#include <algorithm>

namespace trelin::plan {

TrackLayer::TrackLayer(std::vector<PlanTrack> tracks) : tracks_(std::move(tracks)) {
  std::size_t pieces = 0;
  for (const PlanTrack& t : tracks_) {
    starts_.push_back(pieces);
    pieces += t.points.empty() ? 0 : t.points.size() - 1;
    for (const PlanPoint& p : t.points) bounds_.Add(p.x, p.y);
  }
  pieces_ = SegmentIndex(pieces, [&](std::size_t id, PlanPoint& a, PlanPoint& b) {
    const Piece piece = PieceOf(static_cast<std::uint32_t>(id));
    const auto& points = tracks_[piece.track].points;
    a = points[piece.point];
    b = points[piece.point + 1];
    return true;
  });
}

TrackLayer::Piece TrackLayer::PieceOf(std::uint32_t id) const {
  // The last track that starts at or before the piece (tracks of one point start where the
  // next one does and hold no piece).
  auto it = std::upper_bound(starts_.begin(), starts_.end(), std::size_t(id));
  const auto track = static_cast<std::size_t>(it - starts_.begin()) - 1;
  return {track, id - starts_[track]};
}

}  // namespace trelin::plan
