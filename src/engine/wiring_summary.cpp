#include "engine/wiring_summary.h"

#include <initializer_list>
#include <utility>

#include "base/messages.h"
#include "base/numbers.h"
#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"

namespace trelin {
namespace {

using Counts = std::initializer_list<std::pair<const char*, std::int64_t>>;

void AppendCounts(std::string& line, Counts counts) {
  for (const auto& [label, count] : counts) {
    line += label;
    AppendWholeText(line, count);
  }
}

// Poles and no span: the distance window (or the track rule) let no pair through.
std::string NoSpansWarning(const RunStats& stats, const Settings& settings) {
  if (stats.poles == 0 || stats.spans > 0) return {};
  // The track rule walks as far as the largest distance allows, so it is the one to look at
  // for every rule; short, so that the window's status line has room for it.
  return std::string("\n") + msg::kNoSpans + NumberText(settings.MinPoleDistance) +
         msg::kNoSpansTo + NumberText(settings.MaxPoleDistance) + msg::kNoSpansEnd + '.';
}

}  // namespace

std::string WiringSummary(const RunStats& stats, const std::string& programFolder,
                          const Settings& settings) {
  std::int64_t problems[4] = {0, 0, 0, 0};
  PoleDataFile data;
  PoleRecord record;
  const platform::FileView view{PoleDataPath(programFolder), {}};
  if (data.OpenView(view)) {
    const PoleProblems roles(view, platform::FileView{PoleRolesPath(programFolder), {}});
    for (std::int64_t n = 1; data.Read(n, record); ++n)
      for (int mode = 1; mode <= 3; ++mode) problems[mode] += roles.Has(n, record, mode);
  }
  std::string line;
  AppendCounts(line, {{"słupy: ", stats.poles},
                      {"  przęsła: ", stats.spans},
                      {"  druty: ", stats.wires},
                      {"  nieodrutowane z dwóch stron: ", problems[1]},
                      {"  odwrócone: ", problems[2]},
                      {"  skrzyżowane: ", problems[3]}});
  if (const TractionCounts& w = stats.traction; w.used)
    AppendCounts(line, {{"  trakcja: ", w.nodes},
                        {"  łańcuchy: ", w.chains},
                        {"  uskoki: ", w.steps},
                        {"  bez zasilania: ", w.unpowered}});
  if (const TrackCounts& t = stats.track; t.used)
    AppendCounts(line, {{"  tory: ", t.tracks},
                        {"  słupy przy torach: ", t.wirePoles},
                        {"  słupy boczne: ", t.sidePoles},
                        {"  konstrukcje: ", t.legs},
                        {"  słupy bez toru: ", t.trackless},
                        {"  słupy podwójne: ", t.duplicates},
                        {"  odrzucone węzły: ", t.dropped}});
  return line + NoSpansWarning(stats, settings);
}

}  // namespace trelin
