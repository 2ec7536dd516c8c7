#include "engine/whole_scenery.h"

#include <chrono>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "base/messages.h"
#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"
#include "engine/pairing/track_rule.h"
#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "engine/records/run_record.h"
#include "engine/run_change.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/traction/run_traction.h"
#include "engine/wires/span_batch.h"
#include "engine/world_step.h"
#include "platform/transaction.h"

namespace trelin {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The records of a whole-scenery run, kept in memory and written once at its end.
class RunRecords : public RunMarks {
 public:
  explicit RunRecords(const PoleTable& poles) : poles_(poles) {}
  void Grow() {
    links_.resize(poles_.size(), 0);
    turned_.resize(poles_.size(), 0);
    crossed_.resize(poles_.size(), 0);
  }
  void AddLink(std::int64_t n) override { links_[Slot(n)] = AddWrapping(links_[Slot(n)], 1); }
  void MarkTurned(std::int64_t n) override { turned_[Slot(n)] = 1; }
  void MarkCrossed(std::int64_t n) override { crossed_[Slot(n)] = 1; }
  bool WriteTo(platform::TextWriter& out) {
    Grow();
    for (std::size_t n = 1; n < poles_.size(); ++n) {
      const Pole& p = poles_[n];
      PoleRecord r;
      r.PosX = p.x;
      r.PosY = p.y;
      r.PosZ = p.z;
      r.RotX = static_cast<float>(p.rotX);
      r.RotY = static_cast<float>(p.rotY);
      r.RotZ = static_cast<float>(p.rotZ);
      r.TypeIndex = p.type;
      r.LinkCount = links_[n];
      r.Turned = turned_[n];
      r.Crossed = crossed_[n];
      RecordBytes bytes = EncodeRecord(r);
      identity_.Add(bytes.data());
      out.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return out.Ok();
  }
  // The identity of the records written, for dane.rol.
  std::uint64_t Identity() const { return identity_.Value(); }

 private:
  std::size_t Slot(std::int64_t n) const { return static_cast<std::size_t>(n); }
  const PoleTable& poles_;
  std::vector<std::int32_t> links_;
  std::vector<std::uint8_t> turned_, crossed_;
  RecordIdentity identity_;
};

// What the run finds before it draws: its poles, their spans and, by the tracks, their roles;
// for the traction checks the tracks, which the rule gives up on its way, and the scenery's
// own power sources; the records of the poles a step added after the scenery's.
struct Found {
  PoleTable poles;
  SpanList spans;
  std::vector<PoleRoleEntry> roles;
  std::optional<TrackNetwork> tracks;
  std::optional<std::vector<PowerSourceNode>> sources;
  std::int64_t addedFrom = 0, added = 0;
};

// Whether the checks need the power sources of the scenery: its wires name one that the module
// does not hold.
bool NeedsSceneSources(const Settings& settings) {
  return settings.Traction.present && !settings.Traction.WritesSource() &&
         !TractionSettings::IsNoSource(settings.Traction.power);
}

// The poles by the program's own scan and their spans by the neighbour search.
void ScanAndSearch(const Settings& settings, const RunRequest& request, Feedback& feedback,
                   Found& found, RunStats& stats) {
  PoleTable& poles = found.poles;
  auto start = Clock::now();
  SceneryScan scan(settings, poles, feedback, WorkerThreads());
  scan.Run(request.SelectedScenery);
  stats.files = scan.Stats().files;
  stats.bytesIn = scan.Stats().bytesIn;
  stats.poles = static_cast<std::int64_t>(poles.size()) - 1;
  stats.scanSeconds = Seconds(start);
  StopPoint(feedback);
  start = Clock::now();
  if (settings.AlongTrackTolerance > 0)
    FindNeighboursAlongTrack(poles, settings.MinPoleDistance, settings.MaxPoleDistance,
                             settings.AlongTrackTolerance, feedback, WorkerThreads());
  else
    FindNeighbours(poles, settings.MinPoleDistance, settings.MaxPoleDistance, feedback,
                   WorkerThreads());
  stats.neighbourSeconds = Seconds(start);
  StopPoint(feedback);
  found.spans.reserve(poles.size());  // two choices a pole at most: a span per pole at most
  PairNeighbours(poles, [&](std::int64_t i, std::int64_t j) { found.spans.emplace_back(i, j); });
  if (NeedsSceneSources(settings)) {
    // The scan sees pole entries only: the sources come from a reading as the simulator reads.
    SceneryWorld world;
    NullFeedback quiet;
    SceneryReader(settings, quiet, WorkerThreads()).Read(request.SelectedScenery, world);
    found.sources = std::move(world.sources);
  }
}

// The poles of the scenery as the simulator reads it and their spans along its tracks; false
// when the request's step had a file of its own refused by `change`.
bool ReadAndFollowTracks(const Settings& settings, const RunRequest& request, Feedback& feedback,
                         platform::Transaction& change, Found& found, RunStats& stats) {
  auto start = Clock::now();
  SceneryWorld world;
  SceneryReader reader(settings, feedback, WorkerThreads());
  if (request.step) request.step->Prepare(reader);
  reader.Read(request.SelectedScenery, world, settings.TrackRule.KinkLimit);
  if (request.step) {
    StopPoint(feedback);
    found.addedFrom = static_cast<std::int64_t>(world.poles.size());
    if (!request.step->Apply(world, change, feedback)) return false;
    found.added = static_cast<std::int64_t>(world.poles.size()) - found.addedFrom;
  }
  stats.files = world.stats.files;
  stats.bytesIn = world.stats.bytesIn;
  stats.poles = static_cast<std::int64_t>(world.poles.size()) - 1;
  stats.scanSeconds = Seconds(start);
  StopPoint(feedback);
  if (settings.Traction.present) {
    found.tracks = world.tracks;
    found.sources = std::move(world.sources);
  }
  start = Clock::now();
  TrackRuleResult rule = FindSpansAlongTracks(world, settings, feedback, WorkerThreads());
  stats.neighbourSeconds = Seconds(start);
  TrackCounts& t = stats.track;
  t.used = true;
  t.tracks = world.stats.tracks;
  t.dropped = world.stats.dropped;
  t.wirePoles = rule.stats.wirePoles;
  t.sidePoles = rule.stats.sidePoles;
  t.legs = rule.stats.legs;
  t.trackless = rule.stats.trackless;
  t.duplicates = rule.stats.duplicates;
  found.poles = std::move(world.poles);  // the tracks go with the rest of the world
  found.spans = std::move(rule.spans);
  found.roles = std::move(rule.roles);
  StopPoint(feedback);
  return true;
}

// The staged files of a whole-scenery run.
struct Outputs {
  platform::TextWriter *module = nullptr, *data = nullptr, *roles = nullptr, *record = nullptr;
};

// The traction checks of a run on a thread of their own while the spans are drawn: they need
// the poles, the spans and the tracks only. The thread is joined however the drawing ends.
class TractionChecks {
 public:
  TractionChecks(const Settings& settings, const Found& found) {
    if (!settings.Traction.present) return;
    thread_ = std::thread([this, &settings, &found] {
      try {
        const auto start = Clock::now();
        RunTractionFacts facts;
        if (found.sources) facts.sceneSources = &*found.sources;
        if (!found.roles.empty()) facts.roles = &found.roles;
        if (found.tracks) facts.tracks = &*found.tracks;
        counts_ = CheckRunTraction(settings, found.poles, found.spans, facts, WorkerThreads());
        seconds_ = Seconds(start);
      } catch (...) {
        failure_ = std::current_exception();
      }
    });
  }
  ~TractionChecks() {
    if (thread_.joinable()) thread_.join();
  }
  TractionChecks(const TractionChecks&) = delete;
  TractionChecks& operator=(const TractionChecks&) = delete;

  // Waits for the checks; throws what they threw.
  void Take(RunStats& stats) {
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(failure_);
    stats.traction = counts_;
    stats.tractionSeconds = seconds_;
  }

 private:
  std::thread thread_;
  TractionCounts counts_;
  double seconds_ = 0;
  std::exception_ptr failure_;
};

// Draws the found spans into the outputs; throws before anything is in place.
void Draw(const Settings& settings, const RunRequest& request, Feedback& feedback, Found& found,
          const Outputs& out, RunStats& stats) {
  RunRecords records(found.poles);
  records.Grow();
  const auto start = Clock::now();
  TractionChecks checks(settings, found);
  out.module->Write(PowerSourceText(settings, found.poles, found.spans));
  stats.wires =
      DrawSpans(settings, found.poles, found.spans, request.Seed, *out.module, records, feedback);
  stats.spans = static_cast<std::int64_t>(found.spans.size());
  if (!out.module->Ok()) throw RunFailure("trelin.scm cannot be written");
  if (!records.WriteTo(*out.data)) throw RunFailure("dane.bin cannot be written");
  // A run that made no span has wired nothing: no role excuses a pole from its spans then.
  if (found.spans.empty()) found.roles.assign(found.roles.size(), PoleRoleEntry{});
  if (out.roles) out.roles->Write(EncodePoleRoles(found.roles, records.Identity()));
  stats.spanSeconds = Seconds(start);
  stats.bytesOut = static_cast<std::int64_t>(out.module->Written());
  checks.Take(stats);
  // Which scenery this was, for the plan's tracks, and which poles the run placed itself.
  out.record->Write(EncodeRunRecord(
      {settings.SimulatorFolder, request.SelectedScenery, found.addedFrom, found.added}));
}

}  // namespace

RunResult WireWholeScenery(const std::string& folder, const Settings& settings,
                           const RunRequest* request, Feedback& feedback) {
  // Every file of the change is staged first: a refusal comes before any work.
  platform::Transaction change(folder);
  change.Describe(request && request->step ? request->step->Label() : msg::kLabelWire);
  change.KeepGenerations(settings.UndoChanges);
  Outputs out;
  out.module = change.Stage(ModulePath(folder));
  if (out.module) out.data = change.Stage(PoleDataPath(folder));
  if (!out.data) return RefusedRun(change);
  const bool byTracks = request && settings.TrackRule.WireLimit > 0;
  if (request) out.record = change.Stage(RunRecordPath(folder));
  if (request && !out.record) return RefusedRun(change);
  if (!request && !change.Remove(RunRecordPath(folder))) return RefusedRun(change);
  if (byTracks) {
    out.roles = change.Stage(PoleRolesPath(folder));
    if (!out.roles) return RefusedRun(change);
  } else if (!change.Remove(PoleRolesPath(folder))) {
    return RefusedRun(change);
  }
  RunResult result;
  if (request) {
    Found found;
    found.poles.reserve(20001);
    if (byTracks) {
      if (!ReadAndFollowTracks(settings, *request, feedback, change, found, result.stats))
        return RefusedRun(change);
    } else {
      ScanAndSearch(settings, *request, feedback, found, result.stats);
    }
    Draw(settings, *request, feedback, found, out, result.stats);
  }
  if (!change.Commit()) return RefusedRun(change);
  return result;
}

}  // namespace trelin
