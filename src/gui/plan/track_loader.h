#pragma once
// Reads the tracks of the plan's recorded scenery on a thread of its own, so that the plan shows
// its poles and spans at once and its tracks when they are read: reading a large scenery again
// takes longer than the rest of the plan.
#include <QObject>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "plan/track_layer.h"

namespace trelin::plan {

class TrackLoader : public QObject {
  Q_OBJECT
 public:
  explicit TrackLoader(QObject* parent = nullptr) : QObject(parent) {}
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
  std::thread worker_;
  std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace trelin::plan
