/*
 * Electrifies a scenery as one wiring run with an extra step in it. ElectrifyScenery resolves the
 * role models, settles the track limits in its own copy of the settings and gives RunWiring an
 * ElectrifyStep. The step chooses tracks by name, places masts on them, stages their module in the
 * run's transaction and adds them to the world's poles. Its counts are read back after the run and
 * lead the summary line.
 */
#include "engine/electrify/electrify_run.h"

#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/electrify/mast_models.h"
#include "engine/electrify/mast_placement.h"
#include "engine/electrify/track_choice.h"
#include "engine/wiring_run.h"
#include "engine/wiring_summary.h"
#include "engine/world_step.h"

namespace trelin {
namespace {

using namespace electrify;

// The shortest span the masts are laid out with: an overlap's anchor to the next wire's first
// mast.
constexpr double kShortestSpan = kOverlapB - kOverlapAnchorIn;
constexpr double kRecommendedWire = 1;  // m: the track rule's wire limit when it is not set

PlacementRules RulesOf(const Settings& settings, const RoleModels& models) {
  const ElectrifySettings& e = settings.Electrify;
  // The distance window bounds every span: a longer one would not be wired.
  const double window = settings.MaxPoleDistance > 0 ? settings.MaxPoleDistance : 1e9;
  PlacementRules r;
  r.spans.span = std::min(e.span, window);
  // Never below the usual span nor above the window: with span 60, spanMax 50 and a window of 55,
  // both become 55.
  r.spans.spanMax = std::min(std::max(e.spanMax, e.span), window);
  r.spans.stationSpan = std::min(r.spans.stationSpan, r.spans.span);
  r.spans.switchSpanMax = std::max(r.spans.spanMax, std::min(r.spans.switchSpanMax, window));
  r.spans.arrow = e.arrow;
  r.tensions.tension = e.tension;
  r.tensions.bay = 0.9 * r.spans.span;
  r.stagger = e.stagger;
  r.height = e.height;
  // Without a portal model ChooseModels would leave the portals out, yet masts would still be
  // marked to hang from them.
  r.portals = e.portals && models.portal != 0;
  r.sideLimit = std::max(settings.TrackRule.SideLimit, kRecommendedWire);
  r.coverGap = r.spans.switchSpanMax + 15;
  r.threads = WorkerThreads();
  return r;
}

class ElectrifyStep : public WorldStep {
 public:
  ElectrifyStep(const std::string& folder, const Settings& settings, const RoleModels& models,
                std::vector<std::string> patterns)
      : folder_(folder), settings_(settings), models_(models), patterns_(std::move(patterns)) {}

  void Prepare(SceneryReader& reader) override {
    // Apply matches its patterns against these names.
    reader.KeepTrackNames(true);
    // Masts read back from an earlier run would count as the scenery's poles and keep the new ones
    // away.
    reader.SkipModule(kMastModuleName);
  }

  bool Apply(SceneryWorld& world, platform::Transaction& change, Feedback& feedback) override {
    feedback.Status(msg::kPlacingMasts);
    const std::vector<char> chosen = ChosenPaths(world.tracks, world.trackNames, patterns_);
    const Placement placement =
        PlaceMasts(world, settings_.Poles, chosen, RulesOf(settings_, models_));
    counts = placement.counts;
    const std::vector<PlacedMast> masts = ChooseModels(placement.masts, models_, settings_.Poles);
    platform::TextWriter* out = change.Stage(MastModulePath(folder_));
    if (!out) return false;
    out->Write(MastModuleText(masts, settings_.Poles));
    if (!out->Ok()) throw RunFailure("trelin-maszty.scm cannot be written");
    // The module was skipped in reading and is only now being written, so the world gets its masts
    // straight from here, after the scenery's own poles.
    world.poles.reserve(world.poles.size() + masts.size());
    for (const PlacedMast& mast : masts) world.poles.push_back(PoleOf(mast));
    return true;
  }

  const char* Label() const override { return msg::kLabelElectrify; }

  PlacementCounts counts;

 private:
  // Borrowed from ElectrifyScenery's arguments and locals, which outlive the step.
  const std::string& folder_;
  const Settings& settings_;
  const RoleModels& models_;
  std::vector<std::string> patterns_;
};

}  // namespace

std::string MastModulePath(const std::string& programFolder) {
  return programFolder + kMastModuleName;
}

ElectrifyResult ElectrifyScenery(const std::string& programFolder, const Settings& settings,
                                 const std::string& scenery, const std::string* tracks,
                                 std::uint64_t seed, Feedback& feedback) {
  ElectrifyResult result;
  RoleModels models;
  if (std::string refusal = ResolveModels(settings.Electrify, settings.Poles, models);
      !refusal.empty()) {
    result.run.refusal = Refusal{std::move(refusal)};
    return result;
  }
  // A copy, so the caller's settings stay as they are; the step and RunWiring must both use it to
  // agree on the limits.
  Settings wiring = settings;
  if (wiring.TrackRule.WireLimit <= 0) wiring.TrackRule.WireLimit = kRecommendedWire;
  // Follows the default above, so a wire limit of 0 and a side limit of 0.5 both become 1.
  wiring.TrackRule.SideLimit = std::max(wiring.TrackRule.SideLimit, wiring.TrackRule.WireLimit);
  // Only a notice: the run goes on with the window as set.
  if (settings.MinPoleDistance > kShortestSpan)
    feedback.Message(msg::kElectrifyWindow + NumberText(settings.MinPoleDistance) +
                     msg::kElectrifyWindowSuffix);
  // A given `tracks` replaces the configured patterns even when it is empty.
  ElectrifyStep step(programFolder, wiring, models,
                     TrackPatterns(tracks ? *tracks : settings.Electrify.tracks));
  RunRequest request;
  request.SelectedScenery = scenery;
  request.Seed = seed;
  request.step = &step;
  result.run = RunWiring(programFolder, wiring, request, feedback);
  result.counts = step.counts;
  return result;
}

std::string ElectrifySummary(const ElectrifyResult& result, const std::string& programFolder,
                             const Settings& settings) {
  const PlacementCounts& c = result.counts;
  const std::pair<const char*, std::int64_t> parts[] = {
      {"maszty: ", c.masts},
      {"  kotwy: ", c.anchors},
      {"  naprężenia: ", c.tensions},
      {"  bramki: ", c.portals},
  };
  std::string line;
  for (const auto& [label, count] : parts) {
    line += label;
    AppendWholeText(line, count);
  }
  // The wiring's own summary from its spans on: its poles are the scenery's and the masts.
  const std::string wiring = WiringSummary(result.run.stats, programFolder, settings);
  // The label must match WiringSummary's text, its two leading spaces included, since they
  // separate the parts; if it is absent, the whole summary follows.
  const std::size_t spans = wiring.find("  przęsła: ");
  return line + (spans == std::string::npos ? "  " + wiring : wiring.substr(spans));
}

}  // namespace trelin
