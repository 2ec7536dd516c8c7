#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/content_hash.h"
#include "platform/raw_file.h"

namespace trelin::platform {

// Buffered byte output to one regular file, never through a symbolic link. Lines end with CR LF
// whatever the host. Every failure (cannot open, cannot write, cannot flush) is remembered: Ok()
// turns false and stays false. The count and checksum of the bytes written are kept, for the
// journal of a change.
class TextWriter {
 public:
  enum class Mode { Truncate, Append, CreateNew };

  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // CreateNew fails when the name exists in any form (see RawFile).
  bool Open(const std::string& path, Mode mode);
  void Write(std::string_view bytes);
  void WriteLine(std::string_view line) {
    Write(line);
    Write("\r\n");
  }
  // Writes the buffer out; with `durable` also asks the host to put it on the disk.
  bool Flush(bool durable = false);
  // Flushes and closes; false when anything failed since Open.
  bool Close();
  bool Ok() const { return ok_; }
  bool IsOpen() const { return file_.IsOpen(); }
  // The bytes handed to Write since Open, and their checksum (ContentHash).
  std::uint64_t Written() const { return hash_.Length(); }
  std::uint64_t Checksum() const { return hash_.Value(); }

 private:
  RawFile file_;
  std::string buffer_;
  ContentHash hash_;
  bool ok_ = false;
};

// Writes the whole content of the regular file at `path` (never through a link) to `out`;
// false when it cannot be read to its end or `out` has failed.
bool AppendFile(const std::string& path, TextWriter& out);

}  // namespace trelin::platform
