#include "engine/records/run_record.h"

#include <string_view>

#include "platform/change_places.h"
#include "platform/line_reader.h"

namespace trelin {
namespace {

constexpr std::string_view kScenery = "scenery=", kSimulator = "simulator=";

}  // namespace

std::string RunRecordPath(const std::string& programFolder) {
  return programFolder + platform::kRunRecordFile;
}

std::string EncodeRunRecord(const RunRecord& record) {
  return std::string(kScenery) + record.scenery + "\r\n" + std::string(kSimulator) +
         record.simulatorFolder + "\r\n";
}

std::optional<RunRecord> ReadRunRecord(const platform::FileView& view) {
  // The record is a few lines: changed in place by no change, so no overlay to apply.
  platform::LineReader reader;
  if (view.path.empty() || !reader.Open(view.path)) return std::nullopt;
  RunRecord record;
  bool scenery = false, simulator = false;
  std::string_view line;
  while (reader.Next(line) == platform::LineReader::Result::Line) {
    if (!scenery && line.substr(0, kScenery.size()) == kScenery) {
      record.scenery = line.substr(kScenery.size());
      scenery = true;
    } else if (!simulator && line.substr(0, kSimulator.size()) == kSimulator) {
      record.simulatorFolder = line.substr(kSimulator.size());
      simulator = true;
    }
  }
  if (reader.Failed() || !scenery || !simulator || record.scenery.empty()) return std::nullopt;
  return record;
}

}  // namespace trelin
