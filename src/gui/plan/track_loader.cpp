#include "gui/plan/track_loader.h"

#include <QMetaObject>

#include "base/ordered_jobs.h"
#include "plan/plan_tracks.h"

namespace trelin::plan {

TrackLoader::~TrackLoader() {
  Stop();
}

void TrackLoader::Stop() {
  if (cancel_) cancel_->store(true);
  if (worker_.joinable()) worker_.join();
  cancel_.reset();
}

void TrackLoader::Start(const std::string& programFolder) {
  Stop();
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  worker_ = std::thread([this, programFolder, cancel = cancel_] {
    auto layer = std::make_shared<const plan::TrackLayer>(
        plan::ReadPlanTracks(programFolder, WorkerThreads(), cancel.get()));
    // Handed over on this object's thread, unless given up meanwhile (Stop joins this thread
    // before the object goes, so `this` is alive here).
    QMetaObject::invokeMethod(
        this,
        [this, layer = std::move(layer), cancel] {
          if (!cancel->load()) emit Loaded(layer);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace trelin::plan
