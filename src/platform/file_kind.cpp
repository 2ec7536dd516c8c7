// The kinds of names, and the folder side of durable changes.
#include <cerrno>

#include "platform/files.h"
#include "platform/raw_file.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trelin::platform {

#ifdef _WIN32

PathKind KindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Other errors, such as access denied, do not show that the name is free, so they must not
    // read as Missing.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PathKind::Missing
                                                                          : PathKind::Special;
  }
  // Tested before the folder bit, because a junction or a link to a folder carries both.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PathKind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Special;
  return PathKind::Regular;
}

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool CopyAttributes(const std::string&, const std::string&) {
  return true;
}

bool MakeFolder(const std::string& path) {
  CreateDirectoryA(path.c_str(), nullptr);
  return KindOf(path) == PathKind::Folder;
}

bool SyncFolder(const std::string&) {
  return true;
}

#else

PathKind KindOf(const std::string& path) {
  struct stat st;
  // lstat looks at the name itself, so a link is reported as a link even when its target is gone.
  // ENOTDIR means that a parent in the path is not a folder, so nothing can exist there.
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Special;
  if (S_ISLNK(st.st_mode)) return PathKind::Link;
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  if (S_ISREG(st.st_mode)) return PathKind::Regular;
  return PathKind::Special;
}

// Looks at the owner's write bit and not at what this process may do, so a privileged process sees
// the file as read-only too.
bool IsReadOnlyFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

bool CopyAttributes(const std::string& from, const std::string& to) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Another owner can only be given by a privileged process; the permissions in any case.
  // A group the process is not in is refused as well: the file then keeps the process's own.
  if (::lchown(to.c_str(), st.st_uid, st.st_gid) != 0 &&
      ::lchown(to.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0) {
  }
  // The mask drops the set-user, set-group and sticky bits: 04755 becomes 0755. Only this call
  // decides the result once the source has been read.
  return ::chmod(to.c_str(), st.st_mode & 0777) == 0;
}

bool MakeFolder(const std::string& path) {
  ::mkdir(path.c_str(), 0777);
  // The outcome is judged by what is there now, so a folder that already existed counts as
  // success, but a link to a folder does not.
  return KindOf(path) == PathKind::Folder;
}

bool SyncFolder(const std::string& folder) {
  if (!SyncIsDurable()) return true;
  // An empty name, as FolderOf gives for a bare file name, stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

#endif

bool MayReplace(const std::string& path) {
  const PathKind kind = KindOf(path);
  return kind == PathKind::Missing || (kind == PathKind::Regular && !IsReadOnlyFile(path));
}

// The separator stays with the folder, so FolderOf and NameOf joined give the path back: "a/b.txt"
// splits into "a/" and "b.txt".
std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace trelin::platform
