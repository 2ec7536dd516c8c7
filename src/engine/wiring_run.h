#pragma once
// RunWiring ("drutowanie"): one wiring run, over a whole scenery (mode 1) or two given poles
// (mode 2).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "base/messages.h"
#include "settings/settings.h"

namespace trelin {

// The run's fatal failure. The user is shown UserMessage(): msg::kRunFailure unless the failure
// names a cause the user can mend; what() names the cause for developers. Files are closed by
// their owners; what was written before stays.
class RunFailure : public std::runtime_error {
 public:
  explicit RunFailure(const std::string& cause)
      : std::runtime_error(cause), message_(msg::kRunFailure) {}
  RunFailure(const std::string& cause, std::string userMessage)
      : std::runtime_error(cause), message_(std::move(userMessage)) {}
  const std::string& UserMessage() const { return message_; }

 private:
  std::string message_;
};

// A change refused before anything was written: a file of the program folder that is no regular
// file, or a journal that the program cannot use. what() is the message to show; nothing changed,
// and the program goes on.
class ChangeRefused : public std::runtime_error {
 public:
  explicit ChangeRefused(const std::string& message) : std::runtime_error(message) {}
};

struct RunRequest {
  int WiringMode = 1;            // 1 whole scenery, 2 two given poles
  std::string SelectedScenery;   // mode 1: a file name relative to the scenery folder
  std::int64_t ManualPole1 = 0;  // mode 2: record numbers, the smaller first
  std::int64_t ManualPole2 = 0;
  std::uint64_t Seed = 0;  // seed of the sag generator
};

// What a run by the tracks found, for its summary.
struct TrackCounts {
  bool used = false;  // the run went by the tracks
  std::int64_t tracks = 0, wirePoles = 0, sidePoles = 0, legs = 0, trackless = 0, duplicates = 0,
               dropped = 0;
};

// What a run did, for summaries and the benchmark.
struct RunStats {
  std::int64_t poles = 0, files = 0, spans = 0, wires = 0;
  std::int64_t bytesIn = 0, bytesOut = 0;
  double scanSeconds = 0, neighbourSeconds = 0, spanSeconds = 0;
  TrackCounts track;
};

// Runs the engine in `programFolder` (ending with a separator). Mode 1 writes dane.bin and
// Runs the engine in `programFolder` (ending with a separator). Mode 1 writes dane.bin and
// trelin.scm anew (with the track-guided rule, "[Dobor sasiadow wedlug torow]" above 0, the
// poles are those of the scenery as the simulator reads it, and dane.rol beside dane.bin keeps
// their roles; any other rule removes dane.rol); mode 2 appends one span to trelin.scm and
// updates two records in place. The files change together, in one platform::Transaction kept
// for undo, and only when the run has succeeded: a failure, a stop, a kill or a full disk leaves
// the previous files. Progress goes to `feedback` (Status, PumpEvents); the caller throttles it.
// Throws RunFailure (a failure of the run or of a write: nothing changed) and ChangeRefused;
// throws RunCancelled at a stop point (after each scenery file, after the scan, after the
// neighbour search, between batches of spans) once `feedback` is asked to stop. The caller holds
// the command lock.
RunStats RunWiring(const std::string& programFolder, const Settings& settings,
                   const RunRequest& request, Feedback& feedback);

// The scenery wiring command: runs mode 1 on `selected` when one is given; with none, trelin.scm
// and dane.bin are made empty and dane.rol removed (in one change too). Throws as RunWiring.
RunStats WireScenery(const std::string& programFolder, const Settings& settings,
                     const std::string* selected, std::uint64_t seed, Feedback& feedback);

// The scenery folder of the settings on this host (SimulatorFolder + "scenery"), and the
// names of its *.scn files (any letter case) as the window's list shows them, in the order of
// the Polish alphabet (PolishLess).
std::string SceneryFolder(const Settings& settings);
std::vector<std::string> SceneryFiles(const Settings& settings);

}  // namespace trelin
