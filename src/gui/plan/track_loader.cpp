/*
 * Reads tracks on a worker thread and emits Loaded on the object's own thread. The worker leaves
 * its result in read_ and sets done_ under the lock; Collect, polled every 100 ms, takes it, joins
 * the thread and emits.
 */
#include "gui/plan/track_loader.h"

#include <QTimer>

#include "base/ordered_jobs.h"
#include "plan/plan_tracks.h"

namespace trelin::plan {
namespace {

constexpr int kCollectMs = 100;

}  // namespace

TrackLoader::TrackLoader(QObject* parent) : QObject(parent), collector_(new QTimer(this)) {
  collector_->setInterval(kCollectMs);
  connect(collector_, &QTimer::timeout, this, &TrackLoader::Collect);
}

TrackLoader::~TrackLoader() {
  Stop();
}

void TrackLoader::Stop() {
  collector_->stop();
  // Set before the join, which would otherwise wait for the whole reading.
  if (cancel_) cancel_->store(true);
  if (worker_.joinable()) worker_.join();
  cancel_.reset();
  std::lock_guard<std::mutex> lock(lock_);
  read_.reset();
  done_ = false;
}

void TrackLoader::Start(const std::string& programFolder) {
  // Joins an older worker; assigning to a joinable std::thread would end the program.
  Stop();
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  worker_ = std::thread([this, programFolder, cancel = cancel_] {
    auto layer = std::make_shared<const plan::TrackLayer>(
        plan::ReadPlanTracks(programFolder, WorkerThreads(), cancel.get()));
    std::lock_guard<std::mutex> lock(lock_);
    read_ = std::move(layer);
    done_ = true;
  });
  collector_->start();
}

void TrackLoader::Collect() {
  std::shared_ptr<const TrackLayer> layer;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (!done_) return;
    layer = std::move(read_);
    done_ = false;
  }
  collector_->stop();
  // Setting done_ is the worker's last step, so this join is short.
  if (worker_.joinable()) worker_.join();
  if (cancel_ && !cancel_->load()) emit Loaded(std::move(layer));
}

}  // namespace trelin::plan
