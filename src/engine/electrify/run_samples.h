#pragma once
// The chosen tracks sampled every few metres and filed by the cells of the plan: which runs pass
// near a point, where its foot lies on each and how far beside it the point is.
#include <cstdint>
#include <vector>

#include "base/cell_buckets.h"
#include "engine/electrify/run_shape.h"

namespace trelin::electrify {

// A run near a point: the chainage of the point's foot on it, the point's place beside it
// (left positive) and the run's direction there.
struct RunFoot {
  std::uint32_t run = 0;
  double s = 0, lateral = 0, tx = 1, ty = 0;
};

class RunSamples {
 public:
  // Metres between samples along a run, and the farthest a point may lie beside a run.
  static constexpr double kStep = 5, kReach = 15;

  // With `threads` above 0 that many threads besides the calling one share the work.
  explicit RunSamples(const std::vector<RunShape>& shapes, int threads = 0);

  // The runs within `radius` (at most kReach) of (x, y), each once with its nearest foot,
  // appended to `out` (emptied first).
  void Near(double x, double y, double radius, std::vector<RunFoot>& out) const;

 private:
  struct Sample {
    float x, y, tx, ty;
    double s;
    std::uint32_t run;
    bool operator<(const Sample& o) const { return run < o.run || (run == o.run && s < o.s); }
  };
  std::vector<Sample> samples_;
  CellBuckets<std::uint32_t> cells_;  // sample numbers by their cells
};

}  // namespace trelin::electrify
