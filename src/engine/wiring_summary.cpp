#include "engine/wiring_summary.h"

#include <initializer_list>
#include <utility>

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

}  // namespace

std::string WiringSummary(const RunStats& stats, const std::string& programFolder) {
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
  return line;
}

}  // namespace trelin
