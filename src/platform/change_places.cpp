/*
 * Decides which paths a change may touch and translates between a path and its recorded kind and
 * name. Name goes from path to record and Path from record to path; both put the name through the
 * same form checks, so what one refuses by form the other does too. For undo entries and scenery
 * files they also look at the folders on disk, so an answer holds for the moment it is given.
 */
#include "platform/change_places.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/files.h"

namespace trelin::platform {
namespace {

constexpr std::string_view kSceneryFolder = "scenery";

// At most 20 digits, as many as the largest unsigned 64-bit number has.
bool Digits(std::string_view text) {
  return !text.empty() && text.size() <= 20 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool ProgramFileName(std::string_view name) {
  return std::find(kProgramFiles.begin(), kProgramFiles.end(), name) != kProgramFiles.end() ||
         IsTemporaryName(name);
}

// "<n>.gen", "<n>-<k>.dat" or a temporary.
bool UndoEntryName(std::string_view name) {
  if (IsTemporaryName(name)) return true;
  if (name.size() > 4 && name.substr(name.size() - 4) == ".gen")
    return Digits(name.substr(0, name.size() - 4));
  if (name.size() <= 4 || name.substr(name.size() - 4) != ".dat") return false;
  const std::string_view stem = name.substr(0, name.size() - 4);
  // Split at the first dash: "12-3.dat" gives "12" and "3", while a second dash fails the digit
  // test.
  const std::size_t dash = stem.find('-');
  return dash != std::string_view::npos && Digits(stem.substr(0, dash)) &&
         Digits(stem.substr(dash + 1));
}

// The components of a relative name written with "/": none empty, "." or "..", and no other
// separator or drive mark in any; empty when the name is not of that form.
std::vector<std::string_view> Components(std::string_view name) {
  // The parts are views into `name`, whose text must stay unchanged while they are used.
  std::vector<std::string_view> parts;
  if (name.empty()) return parts;
  for (std::size_t start = 0;;) {
    // For the last part find gives npos, which min cuts to the end of the name.
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    // A doubled, leading or trailing "/" shows up here as an empty part.
    if (part.empty() || part == "." || part == ".." || part.find_first_of("\\:") != part.npos)
      return {};
    parts.push_back(part);
    if (end == name.size()) return parts;
    start = end + 1;
  }
}

// A name below the simulator folder in its scenery folder, at least one file deep.
bool SceneryName(std::string_view name, std::vector<std::string_view>& parts) {
  parts = Components(name);
  return parts.size() >= 2 && EqualNoCase(parts[0], kSceneryFolder);
}

// Every folder from `root` down to the last component's folder is a real folder.
bool NoLinkOnTheWay(const std::string& root, const std::vector<std::string_view>& parts) {
  std::string at = root;
  // The last component is the file itself and is not looked at, so it need not exist yet; a
  // missing folder before it gives false.
  for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
    at.append(parts[k]);
    if (KindOf(at) != PathKind::Folder) return false;
    at += Separator();
  }
  return true;
}

// Whether `path` begins with the folder `folder` (ending with its separator); on Windows "/"
// and "\" alike, as the host takes them.
bool StartsWithFolder(std::string_view path, std::string_view folder) {
  // As `folder` ends with its separator, "sim/" does not match "sim2/a".
  if (path.size() < folder.size()) return false;
  for (std::size_t k = 0; k < folder.size(); ++k) {
    const char a = path[k], b = folder[k];
#ifdef _WIN32
    if ((a == '/' || a == '\\') && (b == '/' || b == '\\')) continue;
#endif
    if (a != b) return false;
  }
  return true;
}

bool SameFolder(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithFolder(a, b);
}

// A missing folder will do, since the store may not have been made yet; a file or a link in its
// place will not.
bool UndoFolderUsable(const std::string& folder) {
  const PathKind kind = KindOf(folder + kUndoFolderName);
  return kind == PathKind::Folder || kind == PathKind::Missing;
}

}  // namespace

std::string TemporaryName(std::uint64_t id, int n) {
  static const char* const kDigits = "0123456789abcdef";
  std::string name = "trelin-";
  // Sixteen digits with leading zeros, so the parts stand at fixed positions: id 255 and n 2 give
  // "trelin-00000000000000ff-2.tmp".
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(id >> shift) & 0xF];
  return name + "-" + std::to_string(n) + ".tmp";
}

bool IsTemporaryName(std::string_view name) {
  // The shortest name has 29 characters: prefix 7, identifier 16, dash, one digit and ".tmp". The
  // length test comes first because name[23] is read after it.
  if (name.size() < 7 + 16 + 1 + 1 + 4 || name.substr(0, 7) != "trelin-" ||
      name.substr(name.size() - 4) != ".tmp" || name[23] != '-')
    return false;
  for (std::size_t i = 7; i < 23; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return Digits(name.substr(24, name.size() - 28));
}

bool IsTemporaryOf(std::string_view name, std::uint64_t id) {
  // The first 24 characters are the prefix, the identifier and the dash, so any n matches.
  // Upper-case hex digits pass IsTemporaryName but differ from what TemporaryName writes.
  return IsTemporaryName(name) && name.substr(0, 24) == TemporaryName(id, 0).substr(0, 24);
}

ChangePlaces::ChangePlaces(std::string programFolder, std::string simulatorFolder)
    : program_(std::move(programFolder)), simulator_(std::move(simulatorFolder)) {}

std::string ChangePlaces::UndoFolder() const {
  return program_ + kUndoFolderName + Separator();
}

// `kind` and `name` may be filled in even when the result is false; use them only on true.
bool ChangePlaces::Name(const std::string& path, PlaceKind& kind, std::string& name) const {
  const std::string folder = FolderOf(path);
  name = NameOf(path);
  // A scenery folder may be the program folder: its other files are scenery files.
  if (SameFolder(folder, program_) && ProgramFileName(name)) {
    kind = PlaceKind::ProgramFile;
    return true;
  }
  if (SameFolder(folder, UndoFolder())) {
    kind = PlaceKind::UndoEntry;
    // A path in the undo folder is settled here and does not go on to the scenery test.
    return UndoEntryName(name) && UndoFolderUsable(program_);
  }
  if (simulator_.empty() || path.size() <= simulator_.size() || !StartsWithFolder(path, simulator_))
    return false;
  kind = PlaceKind::SceneryFile;
  name = path.substr(simulator_.size());
  // Recorded names use "/". This must come before SceneryName, whose parts point into `name`.
  std::replace(name.begin(), name.end(), '\\', '/');
  std::vector<std::string_view> parts;
  return SceneryName(name, parts) && NoLinkOnTheWay(simulator_, parts);
}

bool ChangePlaces::Allows(const std::string& path) const {
  PlaceKind kind;
  std::string name;
  return Name(path, kind, name);
}

// `path` may be set before the checks are done, so it counts only when the result is true.
bool ChangePlaces::Path(PlaceKind kind, const std::string& name, std::string& path) const {
  switch (kind) {
    case PlaceKind::ProgramFile:
      path = program_ + name;
      return ProgramFileName(name);
    case PlaceKind::UndoEntry:
      path = UndoFolder() + name;
      return UndoEntryName(name) && UndoFolderUsable(program_);
    case PlaceKind::SceneryFile: {
      std::vector<std::string_view> parts;
      if (simulator_.empty() || !SceneryName(name, parts)) return false;
      path = simulator_ + name;
      // Only the part after the simulator folder is changed; the folder keeps its spelling.
      // `parts` stay valid because they point into `name`, not `path`.
      std::replace(path.begin() + static_cast<std::ptrdiff_t>(simulator_.size()), path.end(), '/',
                   Separator());
      return NoLinkOnTheWay(simulator_, parts);
    }
  }
  // Reached when `kind` holds a number that is none of the three kinds.
  return false;
}

}  // namespace trelin::platform
