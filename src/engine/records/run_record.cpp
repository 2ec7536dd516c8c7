/*
 * Turns a RunRecord into the text of the run record file and back. EncodeRunRecord and
 * ReadRunRecord share the three key constants, so both sides change together. Reading depends on
 * the keys and not on the order of the lines, and passes over lines it does not know.
 */
#include "engine/records/run_record.h"

#include <string_view>

#include "platform/change_places.h"
#include "platform/line_reader.h"

namespace trelin {
namespace {

constexpr std::string_view kScenery = "scenery=", kSimulator = "simulator=", kMasts = "masts=";

// "FROM COUNT" as two whole numbers of at most 18 digits each, or false.
bool ReadPlaced(std::string_view text, std::int64_t& from, std::int64_t& count) {
  // Both numbers are gathered here, and the caller's variables are set only once the whole text
  // has matched.
  std::int64_t values[2] = {0, 0};
  int read = 0;
  std::size_t i = 0;
  for (; read < 2; ++read) {
    if (read == 1) {
      if (i >= text.size() || text[i] != ' ') return false;
      ++i;
    }
    const std::size_t first = i;
    // Eighteen digits always fit a signed 64-bit number. A nineteenth stays unread and fails the
    // blank or the end check. For "12 5" the first pass stops at index 2, the second reads 5 and
    // ends at index 4, the size.
    while (i < text.size() && i - first < 18 && text[i] >= '0' && text[i] <= '9')
      values[read] = values[read] * 10 + (text[i++] - '0');
    if (i == first) return false;
  }
  if (i != text.size()) return false;
  from = values[0], count = values[1];
  return true;
}

}  // namespace

std::string RunRecordPath(const std::string& programFolder) {
  return programFolder + platform::kRunRecordFile;
}

std::string EncodeRunRecord(const RunRecord& record) {
  std::string text = std::string(kScenery) + record.scenery + "\r\n" + std::string(kSimulator) +
                     record.simulatorFolder + "\r\n";
  // Without this line the reader leaves both mast fields at their initial 0, so no masts survives
  // the round trip.
  if (record.placed > 0)
    text += std::string(kMasts) + std::to_string(record.placedFrom) + ' ' +
            std::to_string(record.placed) + "\r\n";
  return text;
}

std::optional<RunRecord> ReadRunRecord(const platform::FileView& view) {
  // The record is a few lines: changed in place by no change, so no overlay to apply.
  platform::LineReader reader;
  if (view.path.empty() || !reader.Open(view.path)) return std::nullopt;
  RunRecord record;
  bool scenery = false, simulator = false;
  std::string_view line;
  while (reader.Next(line) == platform::LineReader::Result::Line) {
    // The first scenery line and the first simulator line count; later ones are ignored.
    if (!scenery && line.substr(0, kScenery.size()) == kScenery) {
      record.scenery = line.substr(kScenery.size());
      scenery = true;
    } else if (!simulator && line.substr(0, kSimulator.size()) == kSimulator) {
      record.simulatorFolder = line.substr(kSimulator.size());
      simulator = true;
    } else if (line.substr(0, kMasts.size()) == kMasts &&
               !ReadPlaced(line.substr(kMasts.size()), record.placedFrom, record.placed)) {
      // A good masts line was already stored by the condition above, so the last one counts. A bad
      // one also clears what an earlier one gave.
      record.placedFrom = record.placed = 0;
    }
  }
  // The simulator folder may be empty, but its line must be there.
  if (reader.Failed() || !scenery || !simulator || record.scenery.empty()) return std::nullopt;
  return record;
}

}  // namespace trelin
