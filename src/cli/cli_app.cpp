#include "cli/cli_app.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>

#include "base/messages.h"
#include "base/version.h"
#include "cli/cli_commands.h"
#include "cli/cli_parse.h"
#include "cli/console_text.h"
#include "platform/files.h"
#include "platform/program_folder.h"

namespace trelin::cli {
namespace {

struct GlobalOptions {
  std::string folder, seed;
  bool hasFolder = false, hasSeed = false, quiet = false, help = false, version = false;
  Args words;  // the command and its arguments, as they stand
};

// The seed as plain decimal digits that fit; false for anything else (a sign, an octal-looking
// 0, a number past 2^64 - 1).
bool DecimalSeed(const std::string& text, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Output that did not reach stdout (a full disk, /dev/full) is a failure the command reports.
int CheckOutput(int status, Feedback& feedback) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  feedback.Message(msg::kCannotWriteOutput);
  return kFailure;
}

std::string WithSeparator(std::string folder) {
  char last = folder.back();
  if (last != '/' && last != '\\') folder += platform::Separator();
  return folder;
}

// Wrong usage: the error, and where help is, on stderr.
int UsageError(const std::string& error, const CommandInfo* command) {
  PrintLine(stderr, error);
  PrintLine(stderr, command ? UsageLines(*command) : std::string(msg::kHelpHint) + "--help");
  return kUsage;
}

bool ParseGlobal(int argc, char** argv, GlobalOptions& o, std::string& error) {
  OptionParser parser;
  parser.AddValue("--folder", o.folder, o.hasFolder);
  parser.AddValue("--seed", o.seed, o.hasSeed);
  parser.AddFlag("--quiet", o.quiet);
  parser.AddFlag("-h,--help", o.help);
  parser.AddFlag("--version", o.version);
  return parser.Parse(Args(argv + std::min(argc, 1), argv + argc), o.words, error);
}

// The arguments' count against the command's; the usage error when they do not fit.
std::string CountError(const CommandInfo& command, const Args& args) {
  const int count = static_cast<int>(args.size());
  if (count < command.minArgs) {
    std::string names = command.arguments;
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) at = names.find(' ', at) + 1;
    return msg::kMissingArgument + names.substr(at, names.find(' ', at) - at);
  }
  if (command.maxArgs >= 0 && count > command.maxArgs)
    return ExtraWordError(args[static_cast<std::size_t>(command.maxArgs)]);
  return {};
}

int RunCommand(const GlobalOptions& o, const CommandInfo& command, Args args) {
  if (!command.ownOptions) {
    // Past a "--" every word is an argument; the "--" itself is none.
    const auto dashes = std::find(args.begin(), args.end(), "--");
    if (dashes != args.end()) args.erase(dashes);
  }
  if (const std::string error = CountError(command, args); !error.empty())
    return UsageError(error, &command);
  std::uint64_t seed = platform::SecondsSinceMidnight();
  if (o.hasSeed) DecimalSeed(o.seed, seed);
  CliFeedback terminal(o.quiet);
  OnceFeedback feedback(terminal);
  Context context{o.hasFolder ? WithSeparator(o.folder) : platform::ProgramFolder(), seed, feedback,
                  Settings{}, CommandLock{}};
  return CheckOutput(command.run(context, args), feedback);
}

}  // namespace

bool BeginCommand(Context& context, CommandLock::Access access) {
  const std::string refusal = context.lock.Acquire(context.programFolder, access);
  if (refusal.empty()) return true;
  context.feedback.Message(refusal);
  return false;
}

SettingsRead ReadConfiguration(Context& context) {
  Feedback& feedback = context.feedback;
  const SettingsRead read = ReadSettings(context.programFolder, context.settings, feedback);
  if (read.file == SettingsRead::File::Missing)
    feedback.Message(msg::kLookedInProgramFolder + context.programFolder +
                     msg::kOtherProgramFolder);
  if (!read.withoutScenery.empty()) feedback.Message(msg::kLookedForScenery + read.withoutScenery);
  if (read.file == SettingsRead::File::Read && !context.settings.warnings.empty())
    feedback.Message(WarningsText(context.settings));
  return read;
}

int Main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Beyond a file size limit a write then fails, and the command says so, instead of the
  // process dying without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  GlobalOptions o;
  std::string error;
  if (!ParseGlobal(argc, argv, o, error)) return UsageError(error, nullptr);
  std::uint64_t seed = 0;
  if (o.hasSeed && !DecimalSeed(o.seed, seed)) return UsageError(msg::kBadSeed + o.seed, nullptr);
  if (o.version) {
    PrintLine(stdout, std::string("trelin-cli ") + kVersion);
    return std::fflush(stdout) == 0 ? kDone : kFailure;
  }
  Args& words = o.words;
  if (!words.empty() && words.front() == "--") words.erase(words.begin());
  if (words.empty()) {
    if (!o.help) return UsageError(msg::kNoCommand, nullptr);
    std::fputs(MainHelp().c_str(), stdout);
    return std::fflush(stdout) == 0 ? kDone : kFailure;
  }
  const std::string name = words.front();
  words.erase(words.begin());
  const CommandInfo* command = FindCommand(name);
  if (!command)
    return UsageError(
        (name.size() > 1 && name[0] == '-' ? msg::kUnknownOption : msg::kUnknownCommand) + name,
        nullptr);
  if (o.help) {
    std::fputs(CommandHelp(*command).c_str(), stdout);
    return std::fflush(stdout) == 0 ? kDone : kFailure;
  }
  return RunCommand(o, *command, std::move(words));
}

}  // namespace trelin::cli
