#pragma once
// What a whole-scenery run by the tracks may be asked to do between reading the scenery and
// wiring it: the electrification reads the scenery its own way, adds its masts to the poles
// and stages their module in the run's change, so that the masts and the wires they carry land
// in one change.
#include "base/feedback.h"
#include "engine/scenery/scenery_reader.h"
#include "platform/transaction.h"

namespace trelin {

class WorldStep {
 public:
  virtual ~WorldStep() = default;
  // Before the scenery is read.
  virtual void Prepare(SceneryReader& reader) = 0;
  // Once it is read, its tracks with their points: may add poles after those of the scenery
  // and stage files in `change`. False when `change` refused one (its Status says why).
  virtual bool Apply(SceneryWorld& world, platform::Transaction& change, Feedback& feedback) = 0;
  // The words the change is kept for undo with.
  virtual const char* Label() const = 0;
};

}  // namespace trelin
