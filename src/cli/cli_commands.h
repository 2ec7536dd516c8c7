#pragma once
// The commands of trelin-cli as the help and the usage checks know them.
#include <span>
#include <string>
#include <string_view>

#include "cli/cli_app.h"

namespace trelin::cli {

struct CommandInfo {
  const char* name;
  const char* arguments;  // as the usage shows them ("ID1 ID2"); "" for none
  const char* summary;    // one line for the list of commands
  const char* help;       // the command's own description, lines ended by "\n"
  int minArgs, maxArgs;   // maxArgs -1: any number
  bool ownOptions;        // parses its arguments itself (options of its own, "--" among them)
  int (*run)(Context&, const Args&);
};

std::span<const CommandInfo> Commands();
// The command named `name` exactly, or nullptr.
const CommandInfo* FindCommand(std::string_view name);

// `trelin-cli --help`: every command with one line each, the options and the exit codes.
std::string MainHelp();
// `trelin-cli COMMAND --help`.
std::string CommandHelp(const CommandInfo& command);
// "Użycie: trelin-cli link ID1 ID2" and the line that points to the command's help.
std::string UsageLines(const CommandInfo& command);

}  // namespace trelin::cli
