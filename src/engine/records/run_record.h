#pragma once
// trelin.run in the program folder: which scenery the last whole-scenery run wired, so that the
// plan can read its tracks again. Written by the run in the same change as trelin.scm and
// dane.bin (and undone with them); removed when a run leaves both files empty.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/recovery.h"

namespace trelin {

std::string RunRecordPath(const std::string& programFolder);  // trelin.run

struct RunRecord {
  std::string simulatorFolder;  // as trelin.ini gave it to the run, with its separator
  std::string scenery;          // the selected file, a name in the scenery folder
  // The records (1-based) of the masts the run placed itself (trelin-maszty.scm): `placed`
  // from `placedFrom` on; none after a plain wiring.
  std::int64_t placedFrom = 0, placed = 0;
};

// The record's text: "scenery=NAME" and "simulator=FOLDER", and "masts=FROM COUNT" when the run
// placed masts, each line ended by CR LF.
std::string EncodeRunRecord(const RunRecord& record);

// The record of the file of `view`; nothing when there is none, it cannot be read, or it lacks
// the scenery or the simulator line. A masts line that does not read as two whole numbers from
// 0 places none.
std::optional<RunRecord> ReadRunRecord(const platform::FileView& view);

}  // namespace trelin
