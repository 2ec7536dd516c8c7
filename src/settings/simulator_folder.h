#pragma once
// The simulator folder that the user points the window at, and its one line in trelin.ini.
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace trelin {

// The simulator folder of `chosen`, a folder the user picked (the host's path): `chosen` itself
// when it holds a "scenery" folder, its parent when it is one (letter case aside), with a
// trailing separator; "" when it is neither.
std::string SimulatorFolderOf(const std::string& chosen);

// `ini` (the bytes of trelin.ini) with `text` as the value of the simulator folder's section at
// `lines` (as ReadSettings found them): the value line replaced, or, when the section has
// none, a line put in after its title, or, without the section, the title and the line added at
// the end. Every other byte stays; a new line ends as the file's lines do.
std::string WithSimulatorFolder(std::string_view ini,
                                decltype(Settings::SimulatorFolderLines) lines,
                                const std::string& text);

// Makes `folder` (the host's path of a simulator folder) the value that trelin.ini in
// `programFolder` gives "[Sciezka dostepu]", written in the file's own encoding, through the
// journal and without an undo generation (the user changes the configuration, not a result).
// "" when done; else the refusal, with every file as it was: a path the file cannot hold as
// written (a path that would read as a comment or a title, or with a letter its encoding
// lacks), or a file that cannot be written. The caller holds the command lock.
std::string WriteSimulatorFolder(const std::string& programFolder, const std::string& folder);

}  // namespace trelin
