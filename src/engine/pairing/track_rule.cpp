// The track-guided rule, step by step: each step is a unit of its own, and they run here in
// their order.
#include "engine/pairing/track_rule.h"

#include "base/ordered_jobs.h"
#include "engine/pairing/anchor_step.h"
#include "engine/pairing/duplicate_poles.h"
#include "engine/pairing/overlap_step.h"
#include "engine/pairing/pole_setup.h"
#include "engine/pairing/portal_legs.h"
#include "engine/pairing/rule_roles.h"
#include "engine/pairing/rule_state.h"
#include "engine/pairing/side_proposals.h"
#include "engine/pairing/side_rows.h"
#include "engine/pairing/switch_poles.h"
#include "engine/pairing/trackless_step.h"

namespace trelin {
namespace {

constexpr double kLongestBridge = 400;  // m: the longest stretch of missing track bridged
constexpr double kBridgeAngle = 15;     // degrees: how far its ends may turn from its chord

}  // namespace

TrackRuleResult FindSpansAlongTracks(SceneryWorld& world, const Settings& settings,
                                     Feedback& feedback, int threads) {
  world.tracks.AddBridges(kLongestBridge, kBridgeAngle, settings.TrackRule.KinkLimit);
  auto sameAs = FindDuplicatePoles(world.poles, threads);
  // Every pole snapped to the tracks, on the threads; so are the next steps.
  TrackRuleState rule(world, settings, threads);
  ReturnFreedMemory();
  SetAsideDuplicates(rule, std::move(sameAs));
  PromoteTurnedPoles(rule);
  rule.switches = SwitchPaths(world.tracks);
  rule.snaps.KeepNear();
  // From here on the walks need only the paths' lengths and joints.
  world.tracks.ReleasePoints();
  ReturnFreedMemory();
  SetPoleAxes(rule);
  rule.snaps.MakeStops();
  FindBranchOnlyPoles(rule);
  FindPortalLegs(rule);
  FindSideRows(rule);
  InterleaveOverlaps(rule, AttachAnchors(rule));
  SideProposals proposals;
  proposals.Make(rule, feedback);
  // The rest needs neither the tracks nor the poles along them.
  rule.snaps.ReleaseStops();
  world.tracks = TrackNetwork{};
  proposals.Pair(rule);
  proposals = SideProposals{};
  JoinTrackless(rule);
  return FinishRule(rule);
}

}  // namespace trelin
