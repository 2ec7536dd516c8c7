#pragma once
// What a wiring run is asked to do, and what it gives back.
#include <cstdint>
#include <optional>
#include <string>

#include "base/errors.h"

namespace trelin {

class WorldStep;

enum class WiringMode {
  WholeScenery,  // every pole of a scenery, dane.bin and trelin.scm written anew
  TwoPoles,      // one span between two given poles, appended
};

struct RunRequest {
  WiringMode mode = WiringMode::WholeScenery;
  std::string SelectedScenery;   // a whole scenery: a file name relative to the scenery folder
  std::int64_t ManualPole1 = 0;  // two poles: record numbers, the smaller first
  std::int64_t ManualPole2 = 0;
  std::uint64_t Seed = 0;  // seed of the sag generator
  // A whole scenery by the tracks: what the run does between reading and wiring (world_step.h),
  // or none.
  WorldStep* step = nullptr;
};

// What a run by the tracks found, for its summary.
struct TrackCounts {
  bool used = false;  // the run went by the tracks
  std::int64_t tracks = 0, wirePoles = 0, sidePoles = 0, legs = 0, trackless = 0, duplicates = 0,
               dropped = 0;
};

// What the traction checks of a run found, for its summary.
struct TractionCounts {
  bool used = false;  // the run wrote traction ("[Siec trakcyjna]")
  std::int64_t nodes = 0, chains = 0, steps = 0, unpowered = 0, heights = 0, beside = 0;
};

// What a run did, for summaries and the benchmark.
struct RunStats {
  std::int64_t poles = 0, files = 0, spans = 0, wires = 0;
  std::int64_t bytesIn = 0, bytesOut = 0;
  double scanSeconds = 0, neighbourSeconds = 0, spanSeconds = 0, tractionSeconds = 0;
  TrackCounts track;
  TractionCounts traction;
};

// A run that got through gives its figures; one whose change was refused (a file of the program
// folder that is no regular file or may not be written, a journal the program cannot use) gives
// the refusal, and nothing has changed.
struct RunResult {
  RunStats stats;
  std::optional<Refusal> refusal;
};

}  // namespace trelin
