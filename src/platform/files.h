#pragma once
// The file-system side of the platform: Windows paths from the configuration and the
// sceneries made usable on any host, existence tests, sizes and atomic replacement.
#include <cstdint>
#include <string>
#include <vector>

namespace trelin::platform {

// The host's path separator ("\" on Windows, "/" elsewhere).
char Separator();

// Turns a path written the Windows way (backslashes, as the configuration and the include lines
// hold it) into a path that opens on this host. On POSIX a backslash becomes a slash and a
// component that does not exist with its exact case is matched case-insensitively against its
// directory (the sceneries were made on a case-insensitive file system). On Windows the path is
// returned unchanged. A path that matches nothing is returned with the separators converted.
// The time taken is linear in the path's length. A path longer than kLongestPath, which no file
// system takes, gives "" at once (a name that opens nothing).
inline constexpr std::size_t kLongestPath = 32767;  // characters, as on Windows
std::string ResolvePath(const std::string& windowsPath);

// True when `path` names an existing regular file (not a folder).
bool FileExists(const std::string& path);
// True when `path` names an existing folder.
bool FolderExists(const std::string& path);
// Length in bytes of the regular file at `path`; -1 when there is none.
std::int64_t FileLength(const std::string& path);
// The last write time of the file at `path` in the finest steps the host keeps (100 ns on
// Windows, nanoseconds elsewhere), counted from an epoch of the host's; -1 when there is none.
// Comparable only with itself: for telling whether a file has changed.
std::int64_t FileWriteTime(const std::string& path);

// What a name is, without following a symbolic link.
enum class PathKind { Missing, Regular, Folder, Link, Special };
PathKind KindOf(const std::string& path);
// True for a regular file that may not be written: no owner write permission on POSIX (whoever
// runs the program, root too), the read-only attribute on Windows.
bool IsReadOnlyFile(const std::string& path);
// Creates the folder `path` (its parent must exist); true when a real folder is there after.
bool MakeFolder(const std::string& path);
// Puts a folder's entries (renamed, created, deleted names) on the disk. POSIX only; nothing
// on Windows, whose renames are written through, nor in the fuzz build.
bool SyncFolder(const std::string& folder);
// The folder part of `path` with its separator ("" for a bare name), and the name after it.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Replaces `target` by `source` in one atomic step (rename over it); the source must be a
// complete, flushed file in the same folder. Returns false when the host refused.
bool ReplaceFile(const std::string& source, const std::string& target);
// Deletes a file; true when it is gone afterwards.
bool RemoveFile(const std::string& path);
// Copies the bytes of the regular file `source` to `target`, replacing it; false on any failure.
bool CopyFileBytes(const std::string& source, const std::string& target);
// Creates `path` and the folders above it that are missing; true when it is a folder afterwards.
bool MakeFolders(const std::string& path);
// Copies the folder `source` with its folders and regular files (links and special files are
// passed over) to `target`, which must not exist. The copy is made under a temporary name beside
// `target` and renamed at the end, so that `target` appears whole or not at all. False on any
// failure, with nothing left behind.
bool CopyFolder(const std::string& source, const std::string& target);

// The names of the regular files in `folder` whose name ends with `suffix` (any letter case),
// sorted case-insensitively. Empty when the folder cannot be read.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix);

// The folder of the running executable, with a trailing separator.
std::string ExecutableFolder();

// Seconds since local midnight: the default seed of the sag generator.
std::uint32_t SecondsSinceMidnight();

}  // namespace trelin::platform
