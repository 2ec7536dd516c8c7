// Manual wiring of two poles: the identifier checks, then one engine run in its two-pole mode.
#include <algorithm>
#include <utility>

#include "base/messages.h"
#include "base/numbers.h"
#include "editing/commands.h"
#include "editing/comment_pairs.h"
#include "editing/pole_ids.h"
#include "engine/records/program_files.h"
#include "engine/wiring_run.h"
#include "platform/files.h"

namespace trelin::editing {
namespace {

// True when a comment line of trelin.scm names the pair, as wire removal would find it. What is
// no regular file is not the program's to read; the run refuses it.
bool ModuleHoldsPair(const std::string& programFolder, std::int64_t id1, std::int64_t id2) {
  const std::string module = ModulePath(programFolder);
  if (platform::KindOf(module) != platform::PathKind::Regular) return false;
  return FileNamesPair(module, static_cast<double>(id1), static_cast<double>(id2));
}

}  // namespace

PoleCheck CheckLink(const std::string& programFolder, std::string_view text3,
                    std::string_view text4) {
  PoleCheck check = CheckPoleIds(programFolder, text3, text4);
  if (check.Accepted() && check.pole2 < check.pole1) {
    // The run names the smaller pole first, and the boxes show the pair in that order.
    std::swap(check.pole1, check.pole2);
    check.exchanged = true;
    check.text3 = WholeText(check.pole1);
    check.text4 = WholeText(check.pole2);
  }
  if (check.Accepted() && ModuleHoldsPair(programFolder, check.pole1, check.pole2))
    check.refusal = msg::kPairExists + PairText(check) + msg::kPairExistsSuffix;
  return check;
}

Result RunLink(const std::string& programFolder, Settings& settings, const PoleCheck& check,
               std::uint64_t seed, Feedback& feedback) {
  if (!check.Accepted()) return Ended(Outcome::Refused, "", feedback);
  // What the reading reports does not stop the run: it goes on with the settings it left.
  ReadSettingsForRun(programFolder, settings, feedback);
  RunRequest request;
  request.mode = WiringMode::TwoPoles;
  request.ManualPole1 = std::min(check.pole1, check.pole2) - 1;
  request.ManualPole2 = std::max(check.pole1, check.pole2) - 1;
  request.Seed = seed;
  const RunResult run = RunWiring(programFolder, settings, request, feedback);
  if (run.refusal) return Ended(Outcome::Refused, run.refusal->message, feedback);
  return Result{};
}

}  // namespace trelin::editing
