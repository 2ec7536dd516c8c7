#pragma once
// The files a change may touch, and the names by which the journal and the undo store record
// them: a file is named by its kind and a name of that kind's fixed form, never by a path the
// change was handed, so that a journal or an undo generation, whoever wrote it, reaches no other
// file.
//
//  - ProgramFile: a file of the program folder by one of its fixed names (kProgramFiles), or a
//    temporary of a change beside them;
//  - UndoEntry: a file of the undo store, trelin.undo/<n>.gen or trelin.undo/<n>-<k>.dat, or a
//    temporary of a change there;
//  - SceneryFile: a file of the scenery folder of the simulator folder (the one trelin.ini
//    names), by its path below the simulator folder ("scenery/NAME"), with no "..", nothing
//    absolute and no symbolic link on the way.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trelin::platform {

// The program folder's own files that a change may write, rename or remove.
inline constexpr const char* kModuleFile = "trelin.scm";
inline constexpr const char* kMastModuleFile = "trelin-maszty.scm";
inline constexpr const char* kPoleDataFile = "dane.bin";
inline constexpr const char* kPoleRolesFile = "dane.rol";
inline constexpr const char* kRunRecordFile = "trelin.run";
inline constexpr const char* kSettingsFile = "trelin.ini";
inline constexpr std::array<std::string_view, 6> kProgramFiles = {
    kModuleFile, kMastModuleFile, kPoleDataFile, kPoleRolesFile, kRunRecordFile, kSettingsFile};
inline constexpr const char* kUndoFolderName = "trelin.undo";

enum class PlaceKind : std::uint8_t { ProgramFile = 1, UndoEntry = 2, SceneryFile = 3 };

// The temporary names of a change: "trelin-<identifier in 16 hex digits>-<n>.tmp".
std::string TemporaryName(std::uint64_t id, int n);
// Whether `name` (a bare file name) is a temporary name of the change `id`.
bool IsTemporaryOf(std::string_view name, std::uint64_t id);
// Whether `name` is a temporary name of any change.
bool IsTemporaryName(std::string_view name);

class ChangePlaces {
 public:
  // `programFolder` ends with a separator. `simulatorFolder` is the simulator folder as it
  // opens on this host, ending with a separator, or "" when no scenery file may be touched.
  explicit ChangePlaces(std::string programFolder, std::string simulatorFolder = "");

  const std::string& ProgramFolder() const { return program_; }
  const std::string& SimulatorFolder() const { return simulator_; }
  // The undo store's folder, with its separator.
  std::string UndoFolder() const;

  // The kind and name of `path`; false when a change may not touch it: it is of none of the
  // kinds, or a symbolic link (or anything but a folder) stands on its way.
  bool Name(const std::string& path, PlaceKind& kind, std::string& name) const;
  bool Allows(const std::string& path) const;
  // The path of a recorded name; false when the name is not of its kind's form, or a symbolic
  // link (or anything but a folder) stands on its way.
  bool Path(PlaceKind kind, const std::string& name, std::string& path) const;

 private:
  std::string program_, simulator_;
};

}  // namespace trelin::platform
