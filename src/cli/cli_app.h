#pragma once
// trelin-cli: the window's commands without a display.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/cli_feedback.h"
#include "settings/settings.h"

namespace trelin::cli {

// Exit statuses.
inline constexpr int kDone = 0, kRefused = 1, kUsage = 2, kFailure = 3;

struct Context {
  std::string programFolder;  // ends with a separator
  std::uint64_t seed = 0;
  CliFeedback& feedback;
  Settings settings;
};

using Args = std::vector<std::string>;

// The commands; each returns an exit status.
int Wire(Context& context, const Args& args);
int Scenes(Context& context, const Args& args);
int Link(Context& context, const Args& args);
int Unlink(Context& context, const Args& args);
int Prune(Context& context, const Args& args);
int Calc(Context& context, const Args& args);
int Problems(Context& context, const Args& args);
int Plan(Context& context, const Args& args);

int Main(int argc, char** argv);

}  // namespace trelin::cli
