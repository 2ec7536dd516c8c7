#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>

namespace trelin::platform {
namespace {
constexpr std::size_t kChunk = 1u << 20;
}

LineReader::~LineReader() {
  Close();
}

bool LineReader::Open(const std::string& path) {
  Close();
  // A regular file only: a folder would fail at the first read only, a FIFO block for ever.
  if (!file_.Open(path, RawFile::Mode::Read, RawFile::Links::Follow)) return false;
  // Only what a file fills is touched: a small file costs no megabyte of fresh memory.
  if (!buffer_) buffer_.reset(new char[kChunk]);
  start_ = end_ = 0;
  nextCr_ = nextLf_ = kUnknown;
  long_.clear();
  eof_ = failed_ = anyLine_ = pendingCr_ = done_ = false;
  return true;
}

void LineReader::Close() {
  file_.Close();
}

bool LineReader::Fill() {
  if (eof_ || !file_.IsOpen()) return false;
  const std::int64_t got = file_.ReadSome(buffer_.get(), kChunk);
  if (got <= 0) {
    eof_ = true;
    if (got < 0) failed_ = true;
    return false;
  }
  const auto n = static_cast<std::size_t>(got);
  start_ = 0;
  end_ = n;
  nextCr_ = nextLf_ = kUnknown;
  return true;
}

std::size_t LineReader::NextOf(char c, std::size_t& cache) {
  if (cache == kUnknown || cache < start_) {
    const void* hit = std::memchr(buffer_.get() + start_, c, end_ - start_);
    cache = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - buffer_.get()) : end_;
  }
  return cache;
}

LineReader::Result LineReader::Next(std::string_view& line) {
  if (done_ || !file_.IsOpen()) return Result::End;
  long_.clear();
  bool partial = false;  // part of the line is already in long_
  for (;;) {
    if (start_ == end_ && !Fill()) break;
    if (pendingCr_) {  // the LF of a CR LF that straddled two chunks
      pendingCr_ = false;
      if (buffer_[start_] == '\n' && ++start_ == end_) continue;
    }
    const char* base = buffer_.get() + start_;
    std::size_t avail = end_ - start_;
    const std::size_t end = std::min(NextOf('\r', nextCr_), NextOf('\n', nextLf_));
    const char* stop = end < end_ ? buffer_.get() + end : nullptr;
    if (!stop) {
      if (long_.size() + avail > kMaxLine) {
        done_ = true;
        return Result::TooLong;
      }
      long_.append(base, avail);
      partial = true;
      start_ = end_;
      continue;
    }
    std::size_t len = static_cast<std::size_t>(stop - base);
    start_ += len + 1;
    if (*stop == '\r') {
      if (start_ < end_) {
        if (buffer_[start_] == '\n') ++start_;
      } else {
        pendingCr_ = true;
      }
    }
    anyLine_ = true;
    if (!partial) {
      line = std::string_view(base, len);
      return Result::Line;
    }
    if (long_.size() + len > kMaxLine) {
      done_ = true;
      return Result::TooLong;
    }
    long_.append(base, len);
    line = long_;
    return Result::Line;
  }
  done_ = true;
  if (partial || !anyLine_) {
    anyLine_ = true;
    line = long_;
    return Result::Line;
  }
  return Result::End;
}

}  // namespace trelin::platform
