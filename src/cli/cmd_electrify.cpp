// trelin-cli electrify: the "Elektryfikuj tory" command.
#include <cstdio>

#include "base/messages.h"
#include "cli/cli_app.h"
#include "cli/cli_commands.h"
#include "cli/cli_parse.h"
#include "cli/console_text.h"
#include "engine/electrify/electrify_run.h"

namespace trelin::cli {
namespace {

// `hasTracks` alone decides whether the run gets a pointer to `tracks` or null, so an option given
// with an empty text still differs from one left out.
struct ElectrifyArgs {
  std::string scenery, tracks;
  bool hasTracks = false;
};

// The usage error of arguments that do not fit, or "".
std::string ParseArgs(const Args& args, ElectrifyArgs& out) {
  OptionParser parser;
  parser.AddValue("--tracks", out.tracks, out.hasTracks);
  Args rest;
  std::string error;
  if (!parser.Parse(args, rest, error)) return error;
  bool past = false;  // past a "--" a word is a name, also one that begins with "-"
  bool named = false;
  // With the words `--` and `-a.scn` in `rest`, the first sets `past` and the second is taken as
  // the scenery; a further `--` would count as a name too.
  for (const std::string& word : rest) {
    if (!past && word == "--") {
      past = true;
      continue;
    }
    // A lone "-" is one character long, so it passes as a name.
    if (!past && word.size() > 1 && word[0] == '-') return msg::kUnknownOption + word;
    if (named) return msg::kTooManyArguments + word;
    out.scenery = word, named = true;
  }
  if (!named) return msg::kMissingArgument + std::string("SCENERIA");
  return {};
}

}  // namespace

int Electrify(Context& context, const Args& args) {
  ElectrifyArgs electrify;
  if (const std::string error = ParseArgs(args, electrify); !error.empty()) {
    PrintLine(stderr, error);
    PrintLine(stderr, UsageLines(*FindCommand("electrify")));
    return kUsage;
  }
  // Comes after the argument check, so a usage error ends the command before change access is
  // asked for.
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  // Must precede the run: besides matching the name it reads the configuration into
  // `context.settings`, which the run uses. It has reported its own failure when it returns "".
  const std::string scenery = ListedScenery(context, electrify.scenery);
  if (scenery.empty()) return kRefused;
  try {
    ThrottledFeedback status(context.feedback);
    const ElectrifyResult result =
        ElectrifyScenery(context.programFolder, context.settings, scenery,
                         electrify.hasTracks ? &electrify.tracks : nullptr, context.seed, status);
    // Flushed before the refusal or summary, so that a status still held back does not come out
    // after them.
    status.Flush();
    if (result.run.refusal) {
      context.feedback.Message(result.run.refusal->message);
      return kRefused;
    }
    PrintLine(stdout, ElectrifySummary(result, context.programFolder, context.settings));
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
  return kDone;
}

}  // namespace trelin::cli
