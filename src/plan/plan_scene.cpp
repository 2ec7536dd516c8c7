/*
 * Builds the indexes the plan is drawn from: the poles' on a second thread, the spans' on the
 * calling one. The bounds of the poles are taken once; those of the tracks are added at each call,
 * since SetTracks may change them.
 */
#include "plan/plan_scene.h"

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
  tracks_ = std::make_shared<const TrackLayer>(std::move(model_.tracks));
  model_.tracks.clear();
  for (const PlanPole& p : model_.poles)
    if (p.placed) poleBounds_.Add(p.x, p.y);
  poles.join();
}

PlanRect PlanScene::Bounds() const {
  PlanRect bounds = poleBounds_;
  if (const PlanRect& t = tracks_->Bounds(); !t.Empty()) {
    bounds.Add(t.left, t.bottom);
    bounds.Add(t.right, t.top);
  }
  return bounds;
}

void PlanScene::SetTracks(std::shared_ptr<const TrackLayer> tracks) {
  // A null layer becomes an empty one, so that Tracks() and Bounds() can dereference it unchecked.
  tracks_ = tracks ? std::move(tracks) : std::make_shared<const TrackLayer>();
}

}  // namespace trelin::plan
