#pragma once
// trelin.run in the program folder: which scenery the last whole-scenery run wired, so that the
// plan can read its tracks again. Written by the run in the same change as trelin.scm and
// dane.bin (and undone with them); removed when a run leaves both files empty.
#include <optional>
#include <string>

#include "platform/recovery.h"

namespace trelin {

std::string RunRecordPath(const std::string& programFolder);  // trelin.run

struct RunRecord {
  std::string simulatorFolder;  // as trelin.ini gave it to the run, with its separator
  std::string scenery;          // the selected file, a name in the scenery folder
};

// The record's text: "scenery=NAME" and "simulator=FOLDER", each line ended by CR LF.
std::string EncodeRunRecord(const RunRecord& record);

// The record of the file of `view`; nothing when there is none, it cannot be read, or it lacks
// either line.
std::optional<RunRecord> ReadRunRecord(const platform::FileView& view);

}  // namespace trelin
