#include "platform/files.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <windows.h> maps ReplaceFile to the Win32 ReplaceFileA, which would rename ours.
#undef ReplaceFile
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trelin::platform {
namespace {

#ifdef _WIN32
// Paths are bytes in the ANSI code page, as fopen and the ...A calls take them. The narrow
// std::filesystem::path conversions differ between runtimes (MinGW's libstdc++ reads Latin-1
// and writes UTF-8), so both directions go through the code page explicitly.
std::filesystem::path Fs(const std::string& path) {
  int n = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
  return std::filesystem::path(wide);
}

// False when the name has a character the code page lacks: fopen could not open it, and a
// best-fit spelling might name another file.
bool Narrow(const std::filesystem::path& path, std::string& out) {
  const std::wstring& wide = path.native();
  BOOL lossy = FALSE;
  int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                              static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (lossy) return false;
  out.assign(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                      out.data(), n, nullptr, nullptr);
  return true;
}
#else
// Paths are bytes, which the narrow path constructor takes as they are.
std::filesystem::path Fs(const std::string& path) {
  return std::filesystem::path(path);
}

bool Narrow(const std::filesystem::path& path, std::string& out) {
  out = path.native();
  return true;
}
#endif

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

#ifndef _WIN32
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// One folder of a path being resolved, open by descriptor, so that each of its names is looked
// up on its own.
class Folder {
 public:
  explicit Folder(const char* start) : fd_(::open(start, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Folder() { Close(); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  bool Open() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool Has(const std::string& name) const {
    struct stat st;
    return ::fstatat(fd_, name.c_str(), &st, 0) == 0;
  }
  // The entry whose name equals `name` without regard to ASCII case, or "".
  std::string FindNoCase(const std::string& name) const {
    const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!d) {
      if (copy >= 0) ::close(copy);
      return {};
    }
    std::string found;
    while (dirent* e = ::readdir(d)) {
      if (EqualNoCase(e->d_name, name)) {
        found = e->d_name;
        break;
      }
    }
    ::closedir(d);
    return found;
  }
  // Moves into the sub-folder `name`; closed when it is none.
  void Enter(const std::string& name) {
    const int next = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Close();
    fd_ = next;
  }

 private:
  int fd_;
};
#endif

// Folders and regular files only: a link in a shipped folder could point anywhere.
bool CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::create_directory(to, ec)) return false;
  std::filesystem::directory_iterator it(from, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::filesystem::file_status status = it->symlink_status(ec);
    if (ec) return false;
    const std::filesystem::path entry = to / it->path().filename();
    if (std::filesystem::is_directory(status) && !CopyTree(it->path(), entry)) return false;
    if (std::filesystem::is_regular_file(status) &&
        !std::filesystem::copy_file(it->path(), entry, ec))
      return false;
  }
  return !ec;
}

// A folder renamed to a name that is free; no replacing, which Windows refuses for folders.
bool RenameFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
  return MoveFileW(from.c_str(), to.c_str()) != 0;
#else
  return ::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

char Separator() {
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}

std::string ResolvePath(const std::string& windowsPath) {
  if (windowsPath.size() > kLongestPath) return {};
#ifdef _WIN32
  return windowsPath;
#else
  std::string path = windowsPath;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || Exists(path)) return path;
  // Walk the components from an open folder to the next, keeping the exact ones and matching the
  // others by case: each look is at one name, so the walk is linear in the path's length.
  std::string result;
  std::size_t pos = 0;
  if (path[0] == '/') {
    result = "/";
    pos = 1;
  }
  Folder folder(path[0] == '/' ? "/" : ".");
  while (pos <= path.size()) {
    const std::size_t slash = path.find('/', pos);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    std::string part = path.substr(pos, end - pos);
    if (folder.Open() && !part.empty() && part != "." && part != ".." && !folder.Has(part)) {
      std::string real = folder.FindNoCase(part);
      if (real.empty())
        folder.Close();  // the rest is kept as written
      else
        part = std::move(real);
    }
    result += part;
    if (slash == std::string::npos) break;
    result += '/';
    if (folder.Open() && !part.empty()) folder.Enter(part);
    pos = slash + 1;
  }
  return result;
#endif
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(Fs(path), ec);
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(Fs(path), ec);
}

std::int64_t FileLength(const std::string& path) {
  std::error_code ec;
  auto p = Fs(path);
  if (!std::filesystem::is_regular_file(p, ec)) return -1;
  auto size = std::filesystem::file_size(p, ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

std::int64_t FileWriteTime(const std::string& path) {
#ifdef _WIN32
  // std::filesystem of MinGW reads whole seconds here.
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  return static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
#else
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
}

bool ReplaceFile(const std::string& source, const std::string& target) {
#ifdef _WIN32
  return MoveFileExA(source.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return ::rename(source.c_str(), target.c_str()) == 0;
#endif
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(Fs(path), ec);
  return !std::filesystem::exists(Fs(path), ec);
}

bool CopyFileBytes(const std::string& source, const std::string& target) {
  std::error_code ec;
  return std::filesystem::copy_file(Fs(source), Fs(target),
                                    std::filesystem::copy_options::overwrite_existing, ec) &&
         !ec;
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(Fs(path), ec);
  return FolderExists(path);
}

bool CopyFolder(const std::string& source, const std::string& target) {
  if (!FolderExists(source) || KindOf(target) != PathKind::Missing) return false;
  const std::filesystem::path temporary = Fs(target + ".new" + std::to_string(getpid()));
  std::error_code ec;
  std::filesystem::remove_all(temporary, ec);
  if (CopyTree(Fs(source), temporary) && RenameFolder(temporary, Fs(target))) return true;
  std::filesystem::remove_all(temporary, ec);
  return false;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(Fs(folder), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    std::string name;
    if (!Narrow(it->path().filename(), name)) continue;
    if (name.size() >= suffix.size() &&
        EqualNoCase(name.substr(name.size() - suffix.size()), suffix))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return LowerAscii(x) < LowerAscii(y);
    });
  });
  return names;
}

std::string ExecutableFolder() {
#ifdef _WIN32
  char buffer[MAX_PATH * 4];
  DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  std::string path(buffer, n);
#else
  std::error_code ec;
  std::string path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
#endif
  std::size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos) return std::string(".") + Separator();
  return path.substr(0, cut + 1);
}

std::uint32_t SecondsSinceMidnight() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace trelin::platform
