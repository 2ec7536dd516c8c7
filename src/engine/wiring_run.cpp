#include "engine/wiring_run.h"

#include <chrono>
#include <vector>

#include "base/messages.h"
#include "base/polish_order.h"
#include "engine/pairing/along_track.h"
#include "engine/pairing/neighbours.h"
#include "engine/pairing/track_rule.h"
#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "engine/records/run_record.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/wires/span.h"
#include "engine/wires/span_batch.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/raw_file.h"
#include "platform/text_writer.h"
#include "platform/transaction.h"

namespace trelin {
namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// A change refused by the file policy or an unusable journal ends the command with its message;
// any other failure to write is a failure of the run. Nothing has changed in either case.
[[noreturn]] void ThrowChangeFailure(const platform::ChangeStatus& status) {
  if (IsRefusal(status)) throw ChangeRefused(ChangeMessage(status, ""));
  throw RunFailure("the change cannot be written: " + status.path);
}

platform::TextWriter& Stage(platform::Transaction& change, const std::string& target) {
  platform::TextWriter* out = change.Stage(target);
  if (!out) ThrowChangeFailure(change.Status());
  return *out;
}

void Commit(platform::Transaction& change) {
  if (!change.Commit()) ThrowChangeFailure(change.Status());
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

// The poles by the program's own scan and their spans by the neighbour search.
void ScanAndSearch(const Settings& settings, const RunRequest& request, Feedback& feedback,
                   PoleTable& poles, RunRecords& records, SpanList& spans, RunStats& stats) {
  auto start = Clock::now();
  SceneryScan scan(settings, poles, feedback, WorkerThreads());
  scan.Run(request.SelectedScenery);
  stats.files = scan.Stats().files;
  stats.bytesIn = scan.Stats().bytesIn;
  stats.poles = static_cast<std::int64_t>(poles.size()) - 1;
  stats.scanSeconds = Seconds(start);
  StopPoint(feedback);
  records.Grow();
  start = Clock::now();
  if (settings.AlongTrackTolerance > 0)
    FindNeighboursAlongTrack(poles, settings.MinPoleDistance, settings.MaxPoleDistance,
                             settings.AlongTrackTolerance, feedback, WorkerThreads());
  else
    FindNeighbours(poles, settings.MinPoleDistance, settings.MaxPoleDistance, feedback,
                   WorkerThreads());
  stats.neighbourSeconds = Seconds(start);
  StopPoint(feedback);
  spans.reserve(poles.size());  // every pole has two choices at most: a span per pole at most
  PairNeighbours(poles, [&](std::int64_t i, std::int64_t j) { spans.emplace_back(i, j); });
}

// The poles of the scenery as the simulator reads it and their spans along its tracks.
std::vector<PoleRoleEntry> ReadAndFollowTracks(const Settings& settings, const RunRequest& request,
                                               Feedback& feedback, PoleTable& poles,
                                               RunRecords& records, SpanList& spans,
                                               RunStats& stats) {
  auto start = Clock::now();
  SceneryWorld world;
  SceneryReader(settings, feedback, WorkerThreads())
      .Read(request.SelectedScenery, world, settings.TrackRule.KinkLimit);
  stats.files = world.stats.files;
  stats.bytesIn = world.stats.bytesIn;
  stats.poles = static_cast<std::int64_t>(world.poles.size()) - 1;
  stats.scanSeconds = Seconds(start);
  StopPoint(feedback);
  start = Clock::now();
  TrackRuleResult found = FindSpansAlongTracks(world, settings, feedback, WorkerThreads());
  stats.neighbourSeconds = Seconds(start);
  TrackCounts& t = stats.track;
  t.used = true;
  t.tracks = world.stats.tracks;
  t.dropped = world.stats.dropped;
  t.wirePoles = found.stats.wirePoles;
  t.sidePoles = found.stats.sidePoles;
  t.legs = found.stats.legs;
  t.trackless = found.stats.trackless;
  t.duplicates = found.stats.duplicates;
  poles = std::move(world.poles);  // the tracks go with the rest of the world
  records.Grow();
  spans = std::move(found.spans);
  StopPoint(feedback);
  return std::move(found.roles);
}

// The whole-scenery run into the staged files of `change`; throws before anything is in place.
// dane.rol is staged for a run by the tracks, and removed by any other, in the same change.
RunStats WholeScenery(const std::string& folder, const Settings& settings,
                      const RunRequest& request, Feedback& feedback, platform::Transaction& change,
                      platform::TextWriter& module, platform::TextWriter& data) {
  RunStats stats;
  PoleTable poles;
  poles.reserve(20001);
  RunRecords records(poles);
  SpanList spans;
  std::vector<PoleRoleEntry> roles;
  if (settings.TrackRule.WireLimit > 0)
    roles = ReadAndFollowTracks(settings, request, feedback, poles, records, spans, stats);
  else
    ScanAndSearch(settings, request, feedback, poles, records, spans, stats);
  const auto start = Clock::now();
  stats.wires = DrawSpans(settings, poles, spans, request.Seed, module, records, feedback);
  stats.spans = static_cast<std::int64_t>(spans.size());
  if (!module.Ok()) throw RunFailure("trelin.scm cannot be written");
  if (!records.WriteTo(data)) throw RunFailure("dane.bin cannot be written");
  if (stats.track.used)
    Stage(change, PoleRolesPath(folder)).Write(EncodePoleRoles(roles, records.Identity()));
  else if (!change.Remove(PoleRolesPath(folder)))
    ThrowChangeFailure(change.Status());
  stats.spanSeconds = Seconds(start);
  stats.bytesOut = static_cast<std::int64_t>(module.Written());
  return stats;
}

RunStats WireAnew(const std::string& folder, const Settings& settings, const RunRequest* request,
                  Feedback& feedback) {
  platform::Transaction change(folder);
  change.Describe(msg::kLabelWire);
  platform::TextWriter& module = Stage(change, ModulePath(folder));
  platform::TextWriter& data = Stage(change, PoleDataPath(folder));
  RunStats stats;
  if (request) {
    stats = WholeScenery(folder, settings, *request, feedback, change, module, data);
    // Which scenery this was, for the plan's tracks.
    Stage(change, RunRecordPath(folder))
        .Write(EncodeRunRecord({settings.SimulatorFolder, request->SelectedScenery}));
  } else if (!change.Remove(RunRecordPath(folder)) || !change.Remove(PoleRolesPath(folder))) {
    ThrowChangeFailure(change.Status());
  }
  Commit(change);
  return stats;
}

// The marks of the two-pole run, on its two records.
class TwoPoleMarks : public PoleMarks {
 public:
  TwoPoleMarks(std::int64_t a, PoleRecord& ra, std::int64_t b, PoleRecord& rb)
      : a_(a), b_(b), ra_(ra), rb_(rb) {}
  void MarkTurned(std::int64_t n) override { Of(n).Turned = 1; }
  void MarkCrossed(std::int64_t n) override { Of(n).Crossed = 1; }

 private:
  PoleRecord& Of(std::int64_t n) { return n == a_ ? ra_ : rb_; }
  std::int64_t a_, b_;
  PoleRecord &ra_, &rb_;
};

bool CopyModule(const std::string& from, platform::TextWriter& out) {
  return platform::KindOf(from) == platform::PathKind::Missing || platform::AppendFile(from, out);
}

// The two-pole run: trelin.scm with the span appended, staged whole, and the two records of
// dane.bin updated in place, in one change.
RunStats TwoPoles(const std::string& folder, const Settings& settings, const RunRequest& request,
                  Feedback& feedback) {
  const std::int64_t a = request.ManualPole1, b = request.ManualPole2;
  PoleRecord ra, rb;
  {
    PoleDataFile data;
    if (!data.OpenForReading(PoleDataPath(folder))) throw RunFailure("dane.bin cannot be opened");
    if (a == b || !data.Read(a, ra) || !data.Read(b, rb))
      throw RunFailure("a record number outside dane.bin");
  }
  if (!settings.Poles.HasType(ra.TypeIndex) || !settings.Poles.HasType(rb.TypeIndex))
    throw RunFailure("a pole type that the configuration does not hold");
  ra.LinkCount = AddWrapping(ra.LinkCount, 1);
  rb.LinkCount = AddWrapping(rb.LinkCount, 1);
  platform::Transaction change(folder);
  change.Describe(msg::kLabelLink);
  platform::TextWriter& module = Stage(change, ModulePath(folder));
  if (!CopyModule(ModulePath(folder), module)) throw RunFailure("trelin.scm cannot be copied");
  SagRandom random(request.Seed);
  TwoPoleMarks marks(a, ra, b, rb);
  SpanDrawer drawer(settings, module, random, 0, marks, feedback);
  auto pole = [](std::int64_t n, const PoleRecord& r) {
    return SpanPole{n, r.PosX, r.PosY, r.PosZ, r.RotZ, r.RotX, r.RotY, r.TypeIndex};
  };
  drawer.DrawSpan(pole(a, ra), pole(b, rb));
  if (!module.Ok()) throw RunFailure("trelin.scm cannot be written");
  if (!PatchRecord(change, folder, a, ra) || !PatchRecord(change, folder, b, rb))
    ThrowChangeFailure(change.Status());
  RunStats stats;
  stats.spans = 1;
  stats.wires = drawer.Wires();
  stats.bytesOut = static_cast<std::int64_t>(module.Written());
  Commit(change);
  return stats;
}

}  // namespace

RunStats WireScenery(const std::string& programFolder, const Settings& settings,
                     const std::string* selected, std::uint64_t seed, Feedback& feedback) {
  if (!selected) return WireAnew(programFolder, settings, nullptr, feedback);
  RunRequest request;
  request.WiringMode = 1;
  request.SelectedScenery = *selected;
  request.Seed = seed;
  return RunWiring(programFolder, settings, request, feedback);
}

std::string SceneryFolder(const Settings& settings) {
  return platform::ResolvePath(settings.SimulatorFolder + "scenery\\");
}

std::vector<std::string> SceneryFiles(const Settings& settings) {
  std::vector<std::string> names = platform::ListFiles(SceneryFolder(settings), ".scn");
  SortPolish(names);
  return names;
}

RunStats RunWiring(const std::string& programFolder, const Settings& settings,
                   const RunRequest& request, Feedback& feedback) {
  RunStats stats;
  if (request.WiringMode == 1)
    stats = WireAnew(programFolder, settings, &request, feedback);
  else if (request.WiringMode == 2)
    stats = TwoPoles(programFolder, settings, request, feedback);
  feedback.Status("");
  return stats;
}

}  // namespace trelin
