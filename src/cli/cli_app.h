#pragma once
// trelin-cli: the window's commands without a display.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli_feedback.h"
#include "editing/result.h"
#include "engine/records/program_files.h"
#include "settings/settings.h"

namespace trelin::cli {

// Exit statuses.
inline constexpr int kDone = 0, kRefused = 1, kUsage = 2, kFailure = 3;

// The exit status of an editing command's result.
inline int ExitStatus(const editing::Result& result) {
  switch (result.outcome) {
    case editing::Outcome::Done:
      return kDone;
    case editing::Outcome::Refused:
      return kRefused;
    case editing::Outcome::Failed:
      break;
  }
  return kFailure;
}

struct Context {
  std::string programFolder;  // ends with a separator
  std::uint64_t seed = 0;
  Feedback& feedback;  // each message once per run: the commands read trelin.ini more than once
  Settings settings;
  CommandLock lock;  // held from the command's start (after its usage check) to its end
};

// Takes the command lock of the program folder for the command (and for a change settles an
// interrupted one); false, with the refusal shown, when the command must not run.
bool BeginCommand(Context& context, CommandLock::Access access);

// Reads trelin.ini into the context for a command that uses it, and says on stderr what the
// read found: its messages with the folder each concerns, then its warnings.
SettingsRead ReadConfiguration(Context& context);

using Args = std::vector<std::string>;

// The commands; each returns an exit status. Their arguments are counted before they run.
int Wire(Context& context, const Args& args);
int Scenes(Context& context, const Args& args);
int Link(Context& context, const Args& args);
int Unlink(Context& context, const Args& args);
int Prune(Context& context, const Args& args);
int Calc(Context& context, const Args& args);
int Problems(Context& context, const Args& args);
int Undo(Context& context, const Args& args);
int Plan(Context& context, const Args& args);
int Install(Context& context, const Args& args);
int Check(Context& context, const Args& args);
int Electrify(Context& context, const Args& args);

// Reads the configuration and gives the scenery file `wanted` as the window's list names it
// (the exact name, else one that reads the same, letter case and the two code pages aside);
// "" after the message when there is no scenery folder or no such file in it.
std::string ListedScenery(Context& context, const std::string& wanted);

int Main(int argc, char** argv);

}  // namespace trelin::cli
