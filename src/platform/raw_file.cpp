/*
 * Wraps one handle or descriptor to a regular file, with a Windows and a POSIX half that offer the
 * same methods. Open refuses anything but a regular file, and it checks the opened handle, not the
 * path, so the answer holds for the very file that is then used. The transfers loop until all
 * bytes are through, except ReadSome, which returns what one call gives. The object owns its
 * handle: moving hands it over, and the destructor closes it.
 */
#include "platform/raw_file.h"

#include <algorithm>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trelin::platform {

// In a build with TRELIN_PLAIN_FLUSH, Sync on an open file succeeds without asking the system to
// flush.
bool SyncIsDurable() {
#ifdef TRELIN_PLAIN_FLUSH
  return false;
#else
  return true;
#endif
}

RawFile::~RawFile() {
  Close();
}

RawFile::RawFile(RawFile&& other) noexcept {
  *this = std::move(other);
}

#ifdef _WIN32

// The source is left empty, so its destructor does not close the handle now held here. Without the
// test, assigning an object to itself would close its file.
RawFile& RawFile::operator=(RawFile&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

bool RawFile::Open(const std::string& path, Mode mode, Links links) {
  Close();
  DWORD access = GENERIC_READ, disposition = OPEN_EXISTING;
  switch (mode) {
    case Mode::Read:
      break;
    case Mode::Update:
      access |= GENERIC_WRITE;
      break;
    case Mode::CreateNew:
      access |= GENERIC_WRITE;
      disposition = CREATE_NEW;
      break;
    // An existing file is opened with its content intact and cut only further down, once it is
    // known to be a regular file.
    case Mode::Truncate:
    case Mode::Append:
      access |= GENERIC_WRITE;
      disposition = OPEN_ALWAYS;
      break;
  }
  DWORD flags = FILE_ATTRIBUTE_NORMAL;
  // With this flag the link itself is opened instead of its target, and the reparse attribute gets
  // it refused below.
  if (links == Links::Refuse) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  // Sharing deletion as well lets the file be renamed or deleted while it is open here.
  HANDLE h =
      CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, disposition, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool regular = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  if (!regular) {
    CloseHandle(h);
    return false;
  }
  handle_ = h;
  if (mode == Mode::Truncate && Size() > 0 && !Resize(0)) {
    Close();
    return false;
  }
  // The position is set to the end only once, here; later Write calls go on from wherever the
  // pointer stands.
  if (mode == Mode::Append) {
    LARGE_INTEGER zero{};
    SetFilePointerEx(h, zero, nullptr, FILE_END);
  }
  return true;
}

bool RawFile::IsOpen() const {
  return handle_ != nullptr;
}

bool RawFile::Close() {
  if (!handle_) return true;
  const bool ok = CloseHandle(handle_) != 0;
  handle_ = nullptr;
  return ok;
}

std::int64_t RawFile::Size() const {
  LARGE_INTEGER size;
  if (!handle_ || !GetFileSizeEx(handle_, &size)) return -1;
  return size.QuadPart;
}

// OVERLAPPED only carries the offset here: 5 GiB becomes OffsetHigh 1 and Offset 1073741824. The
// handle is a synchronous one, so the call also moves the file pointer that ReadSome and Write
// use, which pread on POSIX does not. The end of the file before `n` bytes is a failure.
bool RawFile::ReadAt(std::int64_t offset, void* out, std::size_t n) const {
  auto* p = static_cast<char*>(out);
  while (n > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!handle_ || !ReadFile(handle_, p, ask, &got, &at) || got == 0) return false;
    p += got;
    n -= got;
    offset += got;
  }
  return true;
}

std::int64_t RawFile::ReadSome(void* out, std::size_t n) {
  DWORD got = 0;
  // A DWORD holds 32 bits, so one call asks for at most 1 GiB; a caller that wants more must call
  // again. 0 means the end of the file, -1 an error.
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
  if (!handle_ || !ReadFile(handle_, out, ask, &got, nullptr)) return -1;
  return got;
}

bool RawFile::WriteAt(std::int64_t offset, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    DWORD put = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!handle_ || !WriteFile(handle_, p, ask, &put, &at) || put == 0) return false;
    p += put;
    n -= put;
    offset += put;
  }
  return true;
}

bool RawFile::Write(const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    DWORD put = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!handle_ || !WriteFile(handle_, p, ask, &put, nullptr) || put == 0) return false;
    p += put;
    n -= put;
  }
  return true;
}

// This leaves the file pointer at `length`, so a following Write starts there.
bool RawFile::Resize(std::int64_t length) {
  LARGE_INTEGER at;
  at.QuadPart = length;
  return handle_ && SetFilePointerEx(handle_, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle_);
}

bool RawFile::Sync() {
  if (!handle_) return false;
  return !SyncIsDurable() || FlushFileBuffers(handle_) != 0;
}

// Locks the first byte, which works on an empty file too. If another handle holds it the call
// fails at once instead of waiting.
bool RawFile::TryLock() {
  OVERLAPPED at{};
  return handle_ &&
         LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

#else

RawFile& RawFile::operator=(RawFile&& other) noexcept {
  if (this != &other) {
    Close();
    // The empty value is -1, because 0 is a valid descriptor.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool RawFile::Open(const std::string& path, Mode mode, Links links) {
  Close();
  int flags = O_CLOEXEC | O_NONBLOCK;  // a FIFO opens at once (or fails), then is refused
  switch (mode) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::Update:
      flags |= O_RDWR;
      break;
    case Mode::CreateNew:
      flags |= O_RDWR | O_CREAT | O_EXCL;
      break;
    // O_TRUNC is left out: the cut comes after the fstat check, which also gives the length that
    // decides whether a cut is needed.
    case Mode::Truncate:
      flags |= O_WRONLY | O_CREAT;
      break;
    case Mode::Append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
  }
  // O_NOFOLLOW refuses a link only as the last component; links among the folders above it are
  // still followed.
  if (links == Links::Refuse) flags |= O_NOFOLLOW;
  int fd;
  do fd = ::open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  // An empty file is not truncated again: ext4 flushes a file cut to nothing when it is closed.
  if (mode == Mode::Truncate && st.st_size > 0 && !Resize(0)) {
    Close();
    return false;
  }
  return true;
}

bool RawFile::IsOpen() const {
  return fd_ >= 0;
}

bool RawFile::Close() {
  if (fd_ < 0) return true;
  const bool ok = ::close(fd_) == 0;
  // The descriptor is given up even when close reports an error: its number may already belong to
  // another file, so closing it again could hit that one.
  fd_ = -1;
  return ok;
}

std::int64_t RawFile::Size() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool RawFile::ReadAt(std::int64_t offset, void* out, std::size_t n) const {
  auto* p = static_cast<char*>(out);
  while (n > 0) {
    const ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
    // A signal that came before any byte was moved is no failure; the same request is made again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

std::int64_t RawFile::ReadSome(void* out, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd_, out, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// Not for a file opened with Mode::Append: on Linux, pwrite to an O_APPEND descriptor adds at the
// end whatever the offset.
bool RawFile::WriteAt(std::int64_t offset, const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t put = ::pwrite(fd_, p, n, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<std::size_t>(put);
    offset += put;
  }
  return true;
}

bool RawFile::Write(const void* data, std::size_t n) {
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t put = ::write(fd_, p, n);
    if (put < 0 && errno == EINTR) continue;
    // A file size limit (SIGXFSZ ignored) and a full disk end here, as a failed write.
    if (put <= 0) return false;
    // A write may take only part of the data; the loop goes on with the rest. After a failure the
    // part already written stays in the file.
    p += put;
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

bool RawFile::Resize(std::int64_t length) {
  return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(length)) == 0;
}

bool RawFile::Sync() {
  if (fd_ < 0) return false;
  return !SyncIsDurable() || ::fsync(fd_) == 0;
}

// The flock lock belongs to this opening of the file, so a second Open of the same file is refused
// the lock even within one process.
bool RawFile::TryLock() {
  return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

#endif

// False means different or not readable; the caller cannot tell which. Lengths are compared first,
// so files of unequal length are never read, and two empty files are equal.
bool SameBytes(const std::string& a, const std::string& b) {
  RawFile first, second;
  if (!first.Open(a, RawFile::Mode::Read) || !second.Open(b, RawFile::Mode::Read)) return false;
  const std::int64_t size = first.Size();
  if (size < 0 || size != second.Size()) return false;
  std::string x(kCopyChunk, '\0'), y(kCopyChunk, '\0');
  for (std::int64_t at = 0; at < size;) {
    // The last round takes only what is left: a file one byte longer than kCopyChunk needs a
    // second round with n = 1. Only the first `n` bytes are compared, as the rest of the buffers
    // is left from the round before.
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(size - at, kCopyChunk));
    if (!first.ReadAt(at, x.data(), n) || !second.ReadAt(at, y.data(), n) ||
        x.compare(0, n, y, 0, n) != 0)
      return false;
    at += static_cast<std::int64_t>(n);
  }
  return true;
}

}  // namespace trelin::platform
