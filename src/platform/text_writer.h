#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace trelin::platform {

// Buffered byte output to one file. Lines end with CR LF whatever the host. Every failure
// (cannot open, cannot write, cannot flush) is remembered: Ok() turns false and stays false.
class TextWriter {
 public:
  enum class Mode { Truncate, Append };

  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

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
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string buffer_;
  bool ok_ = false;
};

// A rewritten file: the new content goes to a temporary file beside the target and replaces
// the target in one atomic step at Commit(), so a crash or a full disk at any moment leaves
// either the old or the new file. Without Commit() the temporary file is removed.
class AtomicFile {
 public:
  // `target` is the file to replace; `temporary` the name to write first (same folder).
  AtomicFile(std::string target, std::string temporary);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open();  // creates or empties the temporary file
  TextWriter& Out() { return out_; }
  // Flushes to the disk, closes and renames over the target; false (target untouched) on any
  // failure, the temporary file removed.
  bool Commit();
  // Completes writing the temporary file but leaves the rename to the caller (for a change of
  // several files that commit in order); false on any failure.
  bool Finish();
  void Discard();
  const std::string& Temporary() const { return temporary_; }
  const std::string& Target() const { return target_; }

 private:
  std::string target_, temporary_;
  TextWriter out_;
  bool finished_ = false, committed_ = false;
};

}  // namespace trelin::platform
