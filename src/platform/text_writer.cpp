#include "platform/text_writer.h"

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
  buffer_.clear();
  buffer_.reserve(kBuffer);
  hash_ = ContentHash();
  return ok_;
}

void TextWriter::Write(std::string_view bytes) {
  if (!file_.IsOpen()) {
    ok_ = false;
    return;
  }
  hash_.Add(bytes);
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
  if (!file_.IsOpen()) return ok_;
  Flush();
  if (!file_.Close()) ok_ = false;
  return ok_;
}

}  // namespace trelin::platform
