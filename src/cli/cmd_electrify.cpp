// trelin-cli electrify: the "Elektryfikuj tory" command.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_app.h"
#include "engine/electrify/electrify_run.h"

namespace trelin::cli {
namespace {

constexpr const char* kElectrifyUsage = "usage: trelin-cli electrify SCENERY [--tracks PATTERNS]\n";

struct ElectrifyArgs {
  std::string scenery, tracks;
  bool hasTracks = false;
};

// False, with the usage on stderr, for arguments that do not fit.
bool ParseArgs(const Args& args, ElectrifyArgs& out) {
  CLI::App app("masts along the chosen tracks, wired", "trelin-cli electrify");
  app.add_option("scenery", out.scenery, "a file of the scenery folder")->required();
  CLI::Option* tracks =
      app.add_option("--tracks", out.tracks, "the tracks' name patterns (* ?, ; between)");
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n%s", e.what(), kElectrifyUsage);
    return false;
  }
  out.hasTracks = tracks->count() > 0;
  return true;
}

}  // namespace

int Electrify(Context& context, const Args& args) {
  ElectrifyArgs electrify;
  if (!ParseArgs(args, electrify)) return kUsage;
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  const std::string scenery = ListedScenery(context, electrify.scenery);
  if (scenery.empty()) return kRefused;
  try {
    ThrottledFeedback status(context.feedback);
    const ElectrifyResult result =
        ElectrifyScenery(context.programFolder, context.settings, scenery,
                         electrify.hasTracks ? &electrify.tracks : nullptr, context.seed, status);
    status.Flush();
    if (result.run.refusal) {
      context.feedback.Message(result.run.refusal->message);
      return kRefused;
    }
    std::printf("%s\n", ElectrifySummary(result, context.programFolder).c_str());
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
  return kDone;
}

}  // namespace trelin::cli
