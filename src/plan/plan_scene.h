#pragma once
// The plan with its indexes: what the window draws from. Made once per reading of the files;
// only its tracks may come later (SetTracks), on the thread that reads the scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "plan/plan_model.h"
#include "plan/pole_index.h"
#include "plan/segment_index.h"
#include "plan/track_layer.h"

namespace trelin::plan {

class PlanScene {
 public:
  // Takes the model and indexes its poles and spans; its tracks become the scene's track layer
  // (Model().tracks is then empty).
  explicit PlanScene(PlanModel model);
  PlanScene(const PlanScene&) = delete;
  PlanScene& operator=(const PlanScene&) = delete;

  const PlanModel& Model() const { return model_; }
  const PoleIndex& Poles() const { return *poles_; }
  const SegmentIndex& Spans() const { return spans_; }  // ids: indices of Model().spans
  const TrackLayer& Tracks() const { return *tracks_; }
  // The bounds of the poles and the tracks.
  PlanRect Bounds() const;

  // Puts `tracks` under the plan in place of those it had.
  void SetTracks(std::shared_ptr<const TrackLayer> tracks);

 private:
  PlanModel model_;
  std::unique_ptr<PoleIndex> poles_;  // refers to model_.poles
  SegmentIndex spans_;
  std::shared_ptr<const TrackLayer> tracks_;
  PlanRect poleBounds_;
};

}  // namespace trelin::plan
