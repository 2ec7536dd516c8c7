// trelin-cli wire: the scenery wiring command.
#include <cstdio>

#include "cli/cli_app.h"
#include "engine/pole_data.h"
#include "engine/wiring_run.h"
#include "settings/messages.h"
#include "settings/text.h"

namespace trelin::cli {
namespace {

constexpr const char* kNotListed = "Nie ma takiej scenerii w katalogu scenery: ";
constexpr const char* kNoFolder =
    "Brak katalogu scenerii: sprawdź sekcję [Sciezka dostepu] w trelin.ini";

// The name as the window's list shows it, or "" when the list could not offer it.
std::string ListedName(const Settings& settings, const std::string& wanted) {
  std::string match;
  for (const std::string& name : SceneryFiles(settings)) {
    if (name == wanted) return name;
    if (match.empty() && EqualNoCase(name, wanted)) match = name;
  }
  return match;
}

void PrintSummary(const RunStats& stats, const std::string& programFolder) {
  std::int64_t counts[4] = {0, 0, 0, 0};
  PoleDataFile data;
  PoleRecord record;
  if (data.OpenForReading(PoleDataPath(programFolder)))
    for (std::int64_t n = 1; data.Read(n, record); ++n)
      for (int mode = 1; mode <= 3; ++mode) counts[mode] += HasProblem(record, mode);
  std::printf(
      "słupy: %lld  przęsła: %lld  druty: %lld  nieodrutowane z dwóch stron: %lld  "
      "odwrócone: %lld  skrzyżowane: %lld\n",
      static_cast<long long>(stats.poles), static_cast<long long>(stats.spans),
      static_cast<long long>(stats.wires), static_cast<long long>(counts[1]),
      static_cast<long long>(counts[2]), static_cast<long long>(counts[3]));
}

}  // namespace

int Wire(Context& context, const Args& args) {
  if (args.size() != 1) {
    std::fputs("usage: trelin-cli wire SCENERY\n", stderr);
    return kUsage;
  }
  ReadSettings(context.programFolder, context.settings, context.feedback);
  if (context.settings.SimulatorFolder.empty()) {
    context.feedback.Message(kNoFolder);
    return kRefused;
  }
  std::string scenery = ListedName(context.settings, args[0]);
  if (scenery.empty()) {
    context.feedback.Message(kNotListed + args[0]);
    return kRefused;
  }
  try {
    ThrottledStatus status(context.feedback);
    RunStats stats =
        WireScenery(context.programFolder, context.settings, &scenery, context.seed, status);
    status.Flush();
    PrintSummary(stats, context.programFolder);
  } catch (const RunFailure& failure) {
    context.feedback.Message(failure.UserMessage());
    return kFailure;
  }
  return kDone;
}

}  // namespace trelin::cli
