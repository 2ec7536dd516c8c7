#include "plan/plan_scene.h"

#include <algorithm>
#include <thread>

namespace trelin::plan {

PlanScene::PlanScene(PlanModel model) : model_(std::move(model)) {
  // The poles on another thread meanwhile: the two indexes share nothing.
  std::thread poles([this] { poles_ = std::make_unique<PoleIndex>(model_.poles); });
  const auto& ps = model_.poles;
  spans_ = SegmentIndex(model_.spans.size(), [&](std::size_t id, PlanPoint& a, PlanPoint& b) {
    const PlanPole &p = ps[model_.spans[id].a], &q = ps[model_.spans[id].b];
    a = {p.x, p.y};
    b = {q.x, q.y};
    return p.placed && q.placed;
  });
  std::size_t pieces = 0;
  for (const PlanTrack& t : model_.tracks) {
    trackStarts_.push_back(pieces);
    pieces += t.points.empty() ? 0 : t.points.size() - 1;
  }
  tracks_ = SegmentIndex(pieces, [&](std::size_t id, PlanPoint& a, PlanPoint& b) {
    const TrackPiece piece = PieceOf(static_cast<std::uint32_t>(id));
    const auto& points = model_.tracks[piece.track].points;
    a = points[piece.point];
    b = points[piece.point + 1];
    return true;
  });
  poles.join();
}

PlanScene::TrackPiece PlanScene::PieceOf(std::uint32_t id) const {
  // The last track that starts at or before the piece (tracks of one point start where the
  // next one does and hold no piece).
  auto it = std::upper_bound(trackStarts_.begin(), trackStarts_.end(), std::size_t(id));
  const auto track = static_cast<std::size_t>(it - trackStarts_.begin()) - 1;
  return {track, id - trackStarts_[track]};
}

}  // namespace trelin::plan
