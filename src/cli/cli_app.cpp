#include "cli/cli_app.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <csignal>
#include <cstdio>

#include "base/feedback.h"
#include "base/messages.h"
#include "platform/files.h"
#include "platform/program_folder.h"

namespace trelin::cli {
namespace {

struct CommandEntry {
  const char* name;
  int (*run)(Context&, const Args&);
};

constexpr CommandEntry kCommands[] = {
    {"wire", Wire}, {"link", Link},       {"unlink", Unlink},       {"prune", Prune},
    {"calc", Calc}, {"scenes", Scenes},   {"problems", Problems},   {"undo", Undo},
    {"plan", Plan}, {"install", Install}, {"electrify", Electrify},
};

constexpr const char* kUsageText =
    "trelin-cli [--folder DIR] [--seed N] [--quiet] COMMAND [ARGS]\n"
    "  wire SCENERY     wire the whole scenery SCENERY (a file of the scenery folder)\n"
    "  link ID1 ID2     wire the two poles ID1 and ID2\n"
    "  unlink ID1 ID2   remove the wires between ID1 and ID2\n"
    "  prune            remove the redundant wires against the copy file\n"
    "  calc ENTRY       the insulator coordinates of one pole entry\n"
    "  scenes           the scenery files of the scenery folder\n"
    "  problems MODE    the problem poles of map mode 1, 2 or 3; 4: of the traction checks\n"
    "  undo             restore the files kept before the last change\n"
    "  plan OUT.svg     the plan of the wired scenery as SVG ([--centre ID] [--radius M]\n"
    "                   [--no-tracks])\n"
    "  install SCENERY  copy trelin.scm (and trelin-maszty.scm) into the scenery folder and\n"
    "                   include them in SCENERY once\n"
    "  electrify SCENERY  place masts along the tracks of SCENERY and wire them ([--tracks\n"
    "                   PATTERNS])\n";

// The seed as plain decimal digits that fit (CLI11's own reading takes "-1" and numbers past
// 2^64 - 1 as 18446744073709551615, and a leading 0 as octal); false for anything else.
bool DecimalSeed(const std::string& text, std::uint64_t& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::string SeedError(const std::string& text) {
  std::uint64_t value = 0;
  return DecimalSeed(text, value) ? "" : "not a whole number from 0 to 18446744073709551615";
}

// Output that did not reach stdout (a full disk, /dev/full) is a failure the command reports.
int CheckOutput(int status, CliFeedback& feedback) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  feedback.Message(msg::kCannotWriteOutput);
  return kFailure;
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
  std::string seedText;
  bool quiet = false;
  app.add_option("--folder", folder, "program folder (trelin.ini, trelin.scm, dane.bin)");
  app.add_option("--seed", seedText, "seed of the sag generator")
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
  std::uint64_t seed = platform::SecondsSinceMidnight();
  if (!seedText.empty()) DecimalSeed(seedText, seed);
  CliFeedback feedback(quiet);
  Context context{folder.empty() ? platform::ProgramFolder() : WithSeparator(folder), seed,
                  feedback, Settings{}, CommandLock{}};
  for (const CommandEntry& entry : kCommands)
    if (command == entry.name) return CheckOutput(entry.run(context, rest), feedback);
  std::fprintf(stderr, "unknown command: %s\n%s", command.c_str(), kUsageText);
  return kUsage;
}

}  // namespace trelin::cli
