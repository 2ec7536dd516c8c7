/*
 * Gathers bytes in memory, hands them to a RawFile in large blocks and hashes them on their way
 * in. Once a failure clears ok_, nothing more reaches the file until Open sets it again.
 */
#include "platform/text_writer.h"

#include <memory>

namespace trelin::platform {
namespace {
constexpr std::size_t kBuffer = 1u << 20;

RawFile::Mode FileMode(TextWriter::Mode mode) {
  switch (mode) {
    case TextWriter::Mode::Append:
      return RawFile::Mode::Append;
    case TextWriter::Mode::CreateNew:
      return RawFile::Mode::CreateNew;
    default:
      return RawFile::Mode::Truncate;
  }
}

}  // namespace

TextWriter::~TextWriter() {
  Close();
}

bool TextWriter::Open(const std::string& path, Mode mode) {
  Close();
  ok_ = file_.Open(path, FileMode(mode));
  // The buffer grows as it fills, so that a small file costs no megabyte.
  buffer_.clear();
  hash_ = ContentHash();
  return ok_;
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_.IsOpen()) {
    ok_ = false;
    return;
  }
  hash_.Add(bytes);
  // The buffer is emptied first to keep the order. With 1,000,000 bytes held, 100,000 more would
  // pass 1,048,576, so the old ones are written and the new ones held; a block of 2,000,000 goes
  // straight to the file.
  if (buffer_.size() + bytes.size() > kBuffer) {
    Flush();
    if (bytes.size() > kBuffer) {
      if (ok_ && !file_.Write(bytes.data(), bytes.size())) ok_ = false;
      return;
    }
  }
  buffer_.append(bytes);
}

bool TextWriter::Flush(bool durable) {
  if (!file_.IsOpen()) return false;
  if (!buffer_.empty()) {
    if (ok_ && !file_.Write(buffer_.data(), buffer_.size())) ok_ = false;
    buffer_.clear();
  }
  if (durable && ok_ && !file_.Sync()) ok_ = false;
  return ok_;
}

bool TextWriter::Close() {
  // Closing again repeats the earlier outcome, so the destructor may follow an explicit Close.
  if (!file_.IsOpen()) return ok_;
  Flush();
  if (!file_.Close()) ok_ = false;
  return ok_;
}

bool AppendFile(const std::string& path, TextWriter& out) {
  RawFile in;
  if (!in.Open(path, RawFile::Mode::Read)) return false;
  std::unique_ptr<char[]> chunk(new char[kCopyChunk]);  // not zeroed: only filled
  for (;;) {
    const std::int64_t n = in.ReadSome(chunk.get(), kCopyChunk);
    if (n <= 0) return n == 0 && out.Ok();
    out.Write(std::string_view(chunk.get(), static_cast<std::size_t>(n)));
  }
}

}  // namespace trelin::platform
