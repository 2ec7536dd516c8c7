#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <cstdio>

#include "platform/files.h"
#include "platform/program_folder.h"
#include "settings/feedback.h"

namespace trelin::cli {
namespace {

struct CommandEntry {
  const char* name;
  int (*run)(Context&, const Args&);
};

constexpr CommandEntry kCommands[] = {
    {"wire", Wire}, {"link", Link},       {"unlink", Unlink},     {"prune", Prune},
    {"calc", Calc}, {"scenes", Scenes},   {"problems", Problems}, {"undo", Undo},
    {"plan", Plan}, {"install", Install},
};

constexpr const char* kUsageText =
    "trelin-cli [--folder DIR] [--seed N] [--quiet] COMMAND [ARGS]\n"
    "  wire SCENERY     wire the whole scenery SCENERY (a file of the scenery folder)\n"
    "  link ID1 ID2     wire the two poles ID1 and ID2\n"
    "  unlink ID1 ID2   remove the wires between ID1 and ID2\n"
    "  prune            remove the redundant wires against the copy file\n"
    "  calc ENTRY       the insulator coordinates of one pole entry\n"
    "  scenes           the scenery files of the scenery folder\n"
    "  problems MODE    the problem poles of map mode 1, 2 or 3\n"
    "  undo             restore the files kept before the last change\n"
    "  plan OUT.svg     the plan of the wired scenery as SVG ([--centre ID] [--radius M]\n"
    "                   [--no-tracks])\n"
    "  install SCENERY  copy trelin.scm into the scenery folder and include it in SCENERY once\n";

// CLI11 reads an unsigned number with strtoull, which takes "-1" and any number past 2^64 - 1
// as 18446744073709551615 without a word: the seed must be plain decimal digits that fit.
std::string SeedError(const std::string& text) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return {};
  return "not a whole number from 0 to 18446744073709551615";
}

std::string WithSeparator(std::string folder) {
  if (folder.empty()) folder = ".";
  char last = folder.back();
  if (last != '/' && last != '\\') folder += platform::Separator();
  return folder;
}

}  // namespace

bool BeginCommand(Context& context, CommandLock::Access access) {
  const std::string refusal = context.lock.Acquire(context.programFolder, access);
  if (refusal.empty()) return true;
  context.feedback.Message(refusal);
  return false;
}

int Main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Beyond a file size limit a write then fails, and the command says so, instead of the
  // process dying without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  CLI::App app("Trelin: overhead wires for rail sceneries", "trelin-cli");
  std::string folder;
  std::uint64_t seed = platform::SecondsSinceMidnight();
  bool quiet = false;
  app.add_option("--folder", folder, "program folder (trelin.ini, trelin.scm, dane.bin)");
  app.add_option("--seed", seed, "seed of the sag generator")
      ->check(CLI::Validator(SeedError, "UINT64"));
  app.add_flag("--quiet", quiet, "no progress output");
  app.prefix_command();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = app.exit(e);
    return code == 0 ? kDone : kUsage;
  }
  Args rest = app.remaining();
  if (rest.empty()) {
    std::fputs(kUsageText, stderr);
    return kUsage;
  }
  std::string command = rest.front();
  rest.erase(rest.begin());
  if (!rest.empty() && rest.front() == "--") rest.erase(rest.begin());
  CliFeedback feedback(quiet);
  Context context{folder.empty() ? platform::ProgramFolder() : WithSeparator(folder), seed,
                  feedback, Settings{}, CommandLock{}};
  for (const CommandEntry& entry : kCommands)
    if (command == entry.name) return entry.run(context, rest);
  std::fprintf(stderr, "unknown command: %s\n%s", command.c_str(), kUsageText);
  return kUsage;
}

}  // namespace trelin::cli
