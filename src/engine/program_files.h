#pragma once
// The files of the program folder, and changes of trelin.scm and dane.bin that land together.
//
// A change writes the new trelin.scm as temp.scm and, when records change, the new dane.bin as
// dane.tmp, both complete and on the disk; then renames temp.scm over trelin.scm (the moment the
// change takes effect) and dane.tmp over dane.bin. A command killed in between leaves either
// temp.scm (not yet in effect: both temporaries are dropped) or dane.tmp alone (in effect: it is
// renamed), which RecoverInterruptedChange settles before the next command reads the files.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/pole_data.h"

namespace trelin {

std::string ModulePath(const std::string& programFolder);      // trelin.scm
std::string ModuleTempPath(const std::string& programFolder);  // temp.scm
std::string DataTempPath(const std::string& programFolder);    // dane.tmp

// Settles a change that a killed command left half done (see above). Safe to call always.
void RecoverInterruptedChange(const std::string& programFolder);

// Writes dane.tmp: dane.bin with the given records replaced (record number, new record).
// False, with dane.tmp removed, when it cannot be written completely.
bool StageDataChange(const std::string& programFolder,
                     const std::vector<std::pair<std::int64_t, PoleRecord>>& records);

// Puts a complete temp.scm (and dane.tmp when `withData`) in place. False when the first
// rename failed: nothing changed and the temporaries are gone.
bool CommitChange(const std::string& programFolder, bool withData);

// Removes the temporaries of a change that is given up.
void DiscardChange(const std::string& programFolder);

}  // namespace trelin
