// trelin-cli link, unlink, prune, calc: the wire editing commands.
#include <cstdio>

#include "base/messages.h"
#include "cli/cli_app.h"
#include "cli/console_text.h"
#include "editing/commands.h"
#include "engine/wiring_run.h"

namespace trelin::cli {
namespace {

// A refused check: its message and the line that says more, and the status of a refusal.
int Refuse(Context& context, const editing::PoleCheck& check) {
  context.feedback.Message(check.refusal);
  if (!check.hint.empty()) context.feedback.Message(check.hint);
  return kRefused;
}

}  // namespace

int Link(Context& context, const Args& args) {
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  ReadConfiguration(context);
  editing::PoleCheck check = editing::CheckLink(context.programFolder, args[0], args[1]);
  if (!check.Accepted()) return Refuse(context, check);
  try {
    ThrottledFeedback status(context.feedback);
    const editing::Result result =
        editing::RunLink(context.programFolder, context.settings, check, context.seed, status);
    status.Flush();
    if (result.Done()) PrintLine(stdout, editing::LinkLine(check));
    return ExitStatus(result);
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
}

int Unlink(Context& context, const Args& args) {
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  ReadConfiguration(context);
  editing::PoleCheck check = editing::CheckUnlink(context.programFolder, args[0], args[1]);
  if (!check.Accepted()) return Refuse(context, check);
  const editing::UnlinkResult result =
      editing::RunUnlink(context.programFolder, context.settings, check, context.feedback);
  if (!result.Done()) return ExitStatus(result);
  // A pair without a span is no removal: said as the window's status line says it, and a
  // refusal, since there was nothing to remove.
  PrintLine(result.found ? stdout : stderr, editing::UnlinkLine(check, result));
  return result.found ? kDone : kRefused;
}

int Prune(Context& context, const Args&) {
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  // The window knows the copy file from its start-up read; so must the command here.
  ReadConfiguration(context);
  const editing::PruneResult result =
      editing::Prune(context.programFolder, context.settings, context.feedback);
  if (result.Refused() && result.message.empty()) context.feedback.Message(msg::kPruneSkipped);
  if (result.Done()) PrintLine(stdout, editing::PruneLine(result));
  return ExitStatus(result);
}

int Calc(Context& context, const Args& args) {
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  ReadConfiguration(context);
  // An entry typed without quotes arrives as several words: it is one entry.
  std::string entry;
  for (const std::string& word : args) entry += (entry.empty() ? "" : " ") + word;
  const editing::CalcResult result =
      editing::Calculate(context.programFolder, context.settings, entry, context.feedback);
  if (!result.Done() || result.lines.empty()) {
    // Why there is none, as the window's status line says it (once, if it was a message).
    context.feedback.Message(result.message);
    return kRefused;
  }
  // The window's lines end with CR LF; a terminal's with LF.
  std::string text;
  for (char c : result.lines)
    if (c != '\r') text += c;
  text.pop_back();
  PrintLine(stdout, text);
  return kDone;
}

}  // namespace trelin::cli
