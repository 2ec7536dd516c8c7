#include "editing/traction_report.h"

#include <optional>

#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "engine/records/run_record.h"
#include "engine/scenery/scenery_reader.h"
#include "platform/files.h"
#include "settings/traction_settings.h"

namespace trelin::editing {
namespace {

// The roles of the committed dane.bin, when dane.rol matches it: a run by the tracks.
bool ReadRoles(const std::string& folder, std::vector<PoleRole>& roles) {
  const platform::FileView data = PoleDataView(folder);
  PoleRoleFile file;
  if (data.path.empty() || !file.Open(PoleRolesView(folder), data)) return false;
  const std::int64_t count = PoleRecordCount(data.path);
  roles.reserve(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
  for (std::int64_t n = 1; n <= count; ++n) roles.push_back(file.Of(n).role);
  return true;
}

// Whether a wire names a source that neither the module holds nor is "none".
bool NamesAnotherSource(const ModuleTraction& t) {
  for (const std::string& name : t.powerNames) {
    bool held = TractionSettings::IsNoSource(name);
    for (const PowerSourceNode& s : t.sources) held = held || s.name == name;
    if (!held) return true;
  }
  return false;
}

// The recorded scenery as the simulator reads it, when it can be read.
std::optional<SceneryWorld> RecordedScenery(const std::string& folder) {
  const auto record = ReadRunRecord(platform::CommittedView(folder, RunRecordPath(folder)));
  if (!record) return std::nullopt;
  Settings settings;
  settings.SimulatorFolder = record->simulatorFolder;
  SceneryWorld world;
  NullFeedback quiet;
  try {
    SceneryReader(settings, quiet).Read(record->scenery, world);
  } catch (const RunFailure&) {
    return std::nullopt;  // an include cycle: no reading as the simulator's
  }
  return world;
}

}  // namespace

bool CheckModuleTraction(const std::string& folder, ModuleTractionCheck& out, int threads) {
  out = ModuleTractionCheck{};
  const platform::FileView module = platform::CommittedView(folder, ModulePath(folder));
  if (!module.path.empty() && !ReadModuleTraction(module.path, out.traction)) return false;
  TractionInput input;
  input.spans = out.traction.spans;
  input.powerNames = out.traction.powerNames;
  for (const PowerSourceNode& s : out.traction.sources) input.sources.push_back(s.name);
  out.tracks = ReadRoles(folder, input.roles);
  std::optional<SceneryWorld> world;
  std::optional<RailHeights> rails;
  if (!input.spans.empty() && (out.tracks || NamesAnotherSource(out.traction)))
    world = RecordedScenery(folder);
  if (world) {
    for (const PowerSourceNode& s : world->sources) input.sources.push_back(s.name);
    if (out.tracks) input.rails = &rails.emplace(world->tracks, threads);
  }
  out.report = CheckTraction(input, threads);
  return true;
}

}  // namespace trelin::editing
