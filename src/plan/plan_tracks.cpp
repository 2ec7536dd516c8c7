#include "plan/plan_tracks.h"

#include <cmath>
#include <new>
#include <utility>

#include "engine/records/run_record.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wiring_run.h"
#include "platform/files.h"

namespace trelin::plan {
namespace {

// Nothing to show; the reader's progress before each file is where a cancel stops it.
class CancelFeedback : public NullFeedback {
 public:
  explicit CancelFeedback(const std::atomic<bool>* cancel) : cancel_(cancel) {}
  void ShowProgress(const Progress&) override {
    if (cancel_ && cancel_->load()) throw RunCancelled();
  }

 private:
  const std::atomic<bool>* cancel_;
};

// Distance of `p` from the line through `a` and `b` (from `a` when they coincide).
double Distance(PlanPoint p, PlanPoint a, PlanPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
}

std::vector<PlanTrack> TracksOf(const TrackNetwork& network) {
  std::vector<PlanTrack> tracks;
  tracks.reserve(network.Paths());
  std::vector<PlanPoint> points;
  for (std::size_t path = 0; path < network.Paths(); ++path) {
    points.clear();
    for (std::size_t k = 0; k < network.PointCount(path); ++k) {
      const PathPoint p = network.Point(path, k);
      points.push_back({p.x, p.y});
    }
    tracks.push_back({SimplifiedLine(points, kTrackTolerance)});
  }
  return tracks;
}

}  // namespace

std::vector<PlanPoint> SimplifiedLine(const std::vector<PlanPoint>& points, double tolerance) {
  if (points.size() < 3) return points;
  // Douglas-Peucker: the farthest point of a stretch is kept when it is too far, and both
  // halves are looked at again.
  std::vector<bool> keep(points.size(), false);
  keep.front() = keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> stretches{{0, points.size() - 1}};
  while (!stretches.empty()) {
    const auto [from, to] = stretches.back();
    stretches.pop_back();
    double farthest = tolerance;
    std::size_t at = 0;
    for (std::size_t i = from + 1; i < to; ++i)
      if (const double d = Distance(points[i], points[from], points[to]); d > farthest) {
        farthest = d;
        at = i;
      }
    if (at == 0) continue;
    keep[at] = true;
    stretches.push_back({from, at});
    stretches.push_back({at, to});
  }
  std::vector<PlanPoint> kept;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (keep[i]) kept.push_back(points[i]);
  return kept;
}

std::vector<PlanTrack> ReadPlanTracks(const std::string& folder, int threads,
                                      const std::atomic<bool>* cancel) {
  const auto record = ReadRunRecord(platform::CommittedView(folder, RunRecordPath(folder)));
  if (!record) return {};
  // Only the tracks are wanted: no pole types, so no poles either.
  Settings settings;
  settings.SimulatorFolder = record->simulatorFolder;
  if (!platform::FileExists(
          platform::ResolvePath(settings.SimulatorFolder + "scenery\\" + record->scenery)))
    return {};
  CancelFeedback quiet(cancel);
  SceneryWorld world;
  try {
    SceneryReader reader(settings, quiet, threads);
    // The plan draws the tracks' shapes, not where they join.
    reader.LeaveEndsUnjoined();
    reader.Read(record->scenery, world);
    return TracksOf(world.tracks);
  } catch (const RunCancelled&) {
    return {};
  } catch (const RunFailure&) {
    return {};  // an include cycle: the scenery cannot be read as the simulator would
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace trelin::plan
