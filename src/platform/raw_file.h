#pragma once
// One open file of the host, by descriptor (POSIX) or handle (Windows), unbuffered. It opens
// regular files only: a FIFO, a device or a folder in a file's place is refused at once instead
// of blocking or feeding the program for ever, and unless the caller allows it a symbolic link
// is refused too, so that nothing outside the folder is reached through one.
#include <cstddef>
#include <cstdint>
#include <string>

namespace trelin::platform {

class RawFile {
 public:
  enum class Mode {
    Read,       // an existing file, read only
    Update,     // an existing file, read and written in place
    CreateNew,  // a new file; fails when the name exists in any form (exclusive creation)
    Truncate,   // created or emptied
    Append,     // created when missing, written at its end
  };
  enum class Links { Refuse, Follow };

  RawFile() = default;
  ~RawFile();
  RawFile(RawFile&& other) noexcept;
  RawFile& operator=(RawFile&& other) noexcept;
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // False when the file cannot be opened as asked, or is not a regular file.
  bool Open(const std::string& path, Mode mode, Links links = Links::Refuse);
  bool IsOpen() const;
  // Closes; false when the host reported a failure of the written data.
  bool Close();

  // Length in bytes; -1 on failure.
  std::int64_t Size() const;
  // Exactly `n` bytes at `offset`; false on a short read or an error.
  bool ReadAt(std::int64_t offset, void* out, std::size_t n) const;
  // Up to `n` bytes from the current position; the count read, 0 at the end, -1 on an error.
  std::int64_t ReadSome(void* out, std::size_t n);
  // All `n` bytes at `offset`, or at the current position (Append: at the end).
  bool WriteAt(std::int64_t offset, const void* data, std::size_t n);
  bool Write(const void* data, std::size_t n);
  // Cuts or extends the file to `length` bytes.
  bool Resize(std::int64_t length);
  // Puts what was written on the disk (a plain flush in the fuzz build, see SyncIsDurable).
  bool Sync();
  // Takes the host's exclusive advisory lock of the whole file without waiting; false while
  // another holder has it. Closing the file releases it.
  bool TryLock();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// Bytes read at a time where a whole file is read through.
inline constexpr std::size_t kCopyChunk = 1u << 20;

// True when the regular files at `a` and `b` (never through a link) hold the same bytes; false
// also when either cannot be read.
bool SameBytes(const std::string& a, const std::string& b);

// False in the fuzz build, whose durable flushes are plain flushes so that a harness is not
// paced by the disk; the product always syncs.
bool SyncIsDurable();

}  // namespace trelin::platform
