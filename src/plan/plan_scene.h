#pragma once
// The plan with its indexes: what the window draws from. Made once per reading of the files;
// never changed after.
#include <cstdint>
#include <memory>
#include <vector>

#include "plan/plan_model.h"
#include "plan/pole_index.h"
#include "plan/segment_index.h"

namespace trelin::plan {

class PlanScene {
 public:
  // Takes the model and indexes its poles, spans and track pieces.
  explicit PlanScene(PlanModel model);
  PlanScene(const PlanScene&) = delete;
  PlanScene& operator=(const PlanScene&) = delete;

  const PlanModel& Model() const { return model_; }
  const PoleIndex& Poles() const { return *poles_; }
  const SegmentIndex& Spans() const { return spans_; }  // ids: indices of Model().spans
  const SegmentIndex& TrackPieces() const { return tracks_; }

  // The piece `id` of TrackPieces(): from point `point` to point `point` + 1 of track `track`.
  struct TrackPiece {
    std::size_t track = 0, point = 0;
  };
  TrackPiece PieceOf(std::uint32_t id) const;

 private:
  PlanModel model_;
  std::unique_ptr<PoleIndex> poles_;  // refers to model_.poles
  SegmentIndex spans_, tracks_;
  std::vector<std::size_t> trackStarts_;  // the first piece id of each track
};

}  // namespace trelin::plan
