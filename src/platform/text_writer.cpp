#include "platform/text_writer.h"

#include "platform/files.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace trelin::platform {
namespace {
constexpr std::size_t kBuffer = 1u << 20;

// A file opened for writing from its start, emptied. One that is empty already is not
// truncated again: ext4 flushes a file that was truncated to nothing to the disk when it is
// closed, which takes seconds after a write of a gigabyte.
std::FILE* OpenEmptied(const std::string& path) {
  if (FileLength(path) == 0) {
    if (std::FILE* f = std::fopen(path.c_str(), "r+b")) {
      if (std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) == 0) return f;
      std::fclose(f);
    }
  }
  return std::fopen(path.c_str(), "wb");
}

}  // namespace

TextWriter::~TextWriter() {
  Close();
}

bool TextWriter::Open(const std::string& path, Mode mode) {
  Close();
  file_ = mode == Mode::Append ? std::fopen(path.c_str(), "ab") : OpenEmptied(path);
  ok_ = file_ != nullptr;
  buffer_.clear();
  buffer_.reserve(kBuffer);
  return ok_;
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_) {
    ok_ = false;
    return;
  }
  if (buffer_.size() + bytes.size() > kBuffer) {
    Flush();
    if (bytes.size() > kBuffer) {
      if (ok_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ok_ = false;
      return;
    }
  }
  buffer_.append(bytes);
}

bool TextWriter::Flush(bool durable) {
  if (!file_) return false;
  if (!buffer_.empty()) {
    if (ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) ok_ = false;
    buffer_.clear();
  }
  if (std::fflush(file_) != 0) ok_ = false;
  if (durable && ok_) {
#ifdef _WIN32
    if (_commit(_fileno(file_)) != 0) ok_ = false;
#else
    if (::fsync(fileno(file_)) != 0) ok_ = false;
#endif
  }
  return ok_;
}

bool TextWriter::Close() {
  if (!file_) return ok_;
  Flush();
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

AtomicFile::AtomicFile(std::string target, std::string temporary)
    : target_(std::move(target)), temporary_(std::move(temporary)) {}

AtomicFile::~AtomicFile() {
  if (!committed_) Discard();
}

bool AtomicFile::Open() {
  return out_.Open(temporary_, TextWriter::Mode::Truncate);
}

bool AtomicFile::Finish() {
  if (finished_) return out_.Ok();
  finished_ = true;
  bool ok = out_.IsOpen() && out_.Flush(true);
  ok = out_.Close() && ok;
  return ok;
}

bool AtomicFile::Commit() {
  if (!Finish() || !ReplaceFile(temporary_, target_)) {
    Discard();
    return false;
  }
  committed_ = true;
  return true;
}

void AtomicFile::Discard() {
  out_.Close();
  if (!committed_) RemoveFile(temporary_);
  committed_ = true;
}

}  // namespace trelin::platform
