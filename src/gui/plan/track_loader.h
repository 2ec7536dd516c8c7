#pragma once
// Reads the tracks of the plan's recorded scenery on a thread of its own, so that the plan shows
// its poles and spans at once and its tracks when they are read: reading a large scenery again
// takes longer than the rest of the plan. The reading makes no call into Qt: it leaves the
// tracks under a lock, and a timer of the window thread takes them.
#include <QObject>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "plan/track_layer.h"

class QTimer;

namespace trelin::plan {

class TrackLoader : public QObject {
  Q_OBJECT
 public:
  explicit TrackLoader(QObject* parent = nullptr);
  // Stops a reading still under way (at its next scenery file) and waits for it.
  ~TrackLoader() override;

  // Starts reading the tracks of `programFolder`'s recorded scenery; a reading still under way
  // is given up first. Loaded follows on this object's thread.
  void Start(const std::string& programFolder);
  // Gives up a reading under way: nothing is loaded from it.
  void Stop();

 signals:
  void Loaded(std::shared_ptr<const trelin::plan::TrackLayer> tracks);

 private:
  void Collect();

  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  QTimer* collector_;
  std::mutex lock_;  // guards the two below
  std::shared_ptr<const TrackLayer> read_;
  bool done_ = false;
};

}  // namespace trelin::plan
