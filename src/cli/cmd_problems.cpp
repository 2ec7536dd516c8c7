// trelin-cli problems: the problem poles of one map mode.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "cli/cli_app.h"
#include "cli/cli_commands.h"
#include "cli/console_text.h"
#include "editing/traction_report.h"
#include "engine/records/program_files.h"
#include "plan/map_search.h"
#include "platform/files.h"
#include "platform/recovery.h"

namespace trelin::cli {
namespace {

// The mode as the map buttons give it, 4 for the traction checks, or 0 for anything else.
int ModeArgument(const std::string& text) {
  // Exactly one character counts: "3" gives 3, while "", "12" and "5" give 0.
  return text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
}

// The poles of the traction checks, in record order; false when trelin.scm cannot be read.
bool TractionPoles(Context& context, std::vector<std::int64_t>& poles, bool& traction) {
  editing::ModuleTractionCheck check;
  if (!editing::CheckModuleTraction(context.programFolder, check, WorkerThreads())) return false;
  // Lets the caller tell a module without traction spans from one whose spans have no problems;
  // `poles` is empty in both cases.
  traction = !check.traction.spans.empty();
  poles = check.report.problemPoles;
  return true;
}

// Records count from 1 and pole identifiers from 2, so record 1 is printed as pole 2. The
// position, the link count and the two flags follow, separated by spaces.
std::string ProblemLine(std::int64_t record, const PoleRecord& r) {
  std::string line = NumberText(static_cast<double>(record + 1));
  for (double value : {r.PosX, r.PosY, r.PosZ, static_cast<double>(r.LinkCount),
                       static_cast<double>(r.Turned), static_cast<double>(r.Crossed)})
    line += ' ' + NumberText(value);
  return line + '\n';
}

}  // namespace

int Problems(Context& context, const Args& args) {
  const int mode = ModeArgument(args[0]);
  if (mode == 0) {
    PrintLine(stderr, msg::kBadMode + args[0]);
    PrintLine(stderr, UsageLines(*FindCommand("problems")));
    return kUsage;
  }
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  // A change that a killed command committed counts, though nothing here settles it.
  const platform::FileView view =
      platform::CommittedView(context.programFolder, PoleDataPath(context.programFolder));
  // From here to the opening of the file each check has its own message, and the order decides
  // which one the user sees: an unusable file first, then a missing, an empty and a too large one.
  const std::string unusable = UnusableFile(view.path);
  if (!unusable.empty()) {
    context.feedback.Message(unusable);
    return kRefused;
  }
  if (!platform::FileExists(view.path)) {
    context.feedback.Message(msg::kNoData);
    context.feedback.Message(msg::kLookedInProgramFolder + context.programFolder + '.' +
                             msg::kWireFirst);
    return kRefused;
  }
  if (!PoleDataHasData(view.path)) {
    context.feedback.Message(msg::kEmptyData);
    return kRefused;
  }
  if (PoleDataTooLarge(view.path)) {
    context.feedback.Message(msg::kDataTooLarge);
    return kRefused;
  }
  // A file that exists but cannot be read is as good as none.
  PoleDataFile data;
  if (!data.OpenView(view)) {
    context.feedback.Message(msg::kNoData);
    return kRefused;
  }
  std::vector<std::int64_t> traction;
  bool anyTraction = false;
  // The mode is tested first, so the module is read for mode 4 alone. An unreadable module is a
  // failure, unlike a module without traction below, which is a refusal.
  if (mode == 4 && !TractionPoles(context, traction, anyTraction)) {
    const std::string module = ModulePath(context.programFolder);
    context.feedback.Message(msg::kCannotRead + module + ".");
    return kFailure;
  }
  if (mode == 4 && !anyTraction) {
    context.feedback.Message(msg::kTractionNone);
    return kRefused;
  }
  const PoleProblems problems(view, PoleRolesView(context.programFolder));
  bool found = false;
  PoleRecord record;
  // The loop ends at the last record or at the first failed Read; `data.Ok()` after it tells the
  // two apart.
  for (std::int64_t n = 1; n <= data.RecordCount() && data.Read(n, record); ++n) {
    // The binary search relies on `traction` being in ascending record order: with {3, 7}, record
    // 3 is printed and record 4 passed over.
    const bool has = mode == 4 ? std::binary_search(traction.begin(), traction.end(), n)
                               : problems.Has(n, record, mode);
    if (!has) continue;
    const std::string line = ProblemLine(n, record);
    // Written as soon as it is found, so lines already printed stay on stdout even when a later
    // read fails and the status is kFailure.
    std::fwrite(line.data(), 1, line.size(), stdout);
    found = true;
  }
  if (!data.Ok()) {
    context.feedback.Message(msg::kCannotRead + view.path + ".");
    return kFailure;
  }
  // Finding nothing gives kRefused rather than kDone, so a calling script can tell from the status
  // alone whether lines were printed.
  if (!found) {
    context.feedback.Message(mode == 4 ? msg::kTractionNoProblems : MapNothingFound(mode));
    return kRefused;
  }
  return kDone;
}

}  // namespace trelin::cli
