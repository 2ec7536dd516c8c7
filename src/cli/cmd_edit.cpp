// trelin-cli link, unlink, prune, calc: the wire editing commands.
#include <cstdio>
#include <set>

#include "base/messages.h"
#include "cli/cli_app.h"
#include "editing/commands.h"
#include "engine/wiring_run.h"

namespace trelin::cli {
namespace {

// Passes every message on once: the start-up read and the command's own read of trelin.ini
// would otherwise report the same problem twice.
class OnceFeedback : public Feedback {
 public:
  explicit OnceFeedback(Feedback& target) : target_(target) {}
  void Message(const std::string& text) override {
    if (shown_.insert(text).second) target_.Message(text);
  }
  void Status(const std::string& text) override { target_.Status(text); }
  void ShowProgress(const Progress& progress) override { target_.ShowProgress(progress); }
  void PumpEvents() override { target_.PumpEvents(); }

 private:
  Feedback& target_;
  std::set<std::string> shown_;
};

bool Usage(const Args& args, std::size_t count, const char* usage) {
  if (args.size() == count) return false;
  std::fprintf(stderr, "usage: trelin-cli %s\n", usage);
  return true;
}

// A refused check: its message, and the status of a refusal.
int Refuse(Context& context, const editing::PoleCheck& check) {
  context.feedback.Message(check.refusal);
  return kRefused;
}

}  // namespace

int Link(Context& context, const Args& args) {
  if (Usage(args, 2, "link ID1 ID2")) return kUsage;
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  editing::PoleCheck check = editing::CheckLink(context.programFolder, args[0], args[1]);
  if (!check.Accepted()) return Refuse(context, check);
  try {
    ThrottledFeedback status(context.feedback);
    return ExitStatus(
        editing::RunLink(context.programFolder, context.settings, check, context.seed, status));
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
}

int Unlink(Context& context, const Args& args) {
  if (Usage(args, 2, "unlink ID1 ID2")) return kUsage;
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  editing::PoleCheck check = editing::CheckUnlink(context.programFolder, args[0], args[1]);
  if (!check.Accepted()) return Refuse(context, check);
  editing::UnlinkResult result =
      editing::RunUnlink(context.programFolder, context.settings, check, context.feedback);
  return ExitStatus(result);
}

int Prune(Context& context, const Args& args) {
  if (Usage(args, 0, "prune")) return kUsage;
  if (!BeginCommand(context, CommandLock::Access::Change)) return kRefused;
  // The window knows the copy file from its start-up read; so must the command here.
  OnceFeedback feedback(context.feedback);
  ReadSettings(context.programFolder, context.settings, feedback);
  editing::PruneResult result = editing::Prune(context.programFolder, context.settings, feedback);
  if (result.Refused() && result.message.empty()) context.feedback.Message(msg::kPruneSkipped);
  return ExitStatus(result);
}

int Calc(Context& context, const Args& args) {
  if (Usage(args, 1, "calc ENTRY")) return kUsage;
  if (!BeginCommand(context, CommandLock::Access::ReadOnly)) return kRefused;
  OnceFeedback feedback(context.feedback);
  const editing::CalcResult result =
      editing::Calculate(context.programFolder, context.settings, args[0], feedback);
  if (!result.Done() || result.lines.empty()) {
    // Why there is none, as the window's status line says it (once, if it was a message).
    feedback.Message(result.message);
    return kRefused;
  }
  // The window's lines end with CR LF; a terminal's with LF.
  std::string text;
  for (char c : result.lines)
    if (c != '\r') text += c;
  std::fputs(text.c_str(), stdout);
  return kDone;
}

}  // namespace trelin::cli
