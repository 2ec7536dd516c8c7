#include "platform/line_reader.h"

#include <algorithm>
#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace trelin::platform {
namespace {
constexpr std::size_t kChunk = 1u << 20;
}

LineReader::~LineReader() {
  Close();
}

bool LineReader::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
#ifndef _WIN32
  // A folder opens for reading here and would only fail at the first read, as an empty line.
  struct stat st;
  if (::fstat(fileno(file_), &st) != 0 || S_ISDIR(st.st_mode)) {
    Close();
    return false;
  }
#endif
  // Only what a file fills is touched: a small file costs no megabyte of fresh memory.
  if (!buffer_) buffer_.reset(new char[kChunk]);
  start_ = end_ = 0;
  nextCr_ = nextLf_ = kUnknown;
  long_.clear();
  eof_ = failed_ = anyLine_ = pendingCr_ = done_ = false;
  return true;
}

void LineReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool LineReader::Fill() {
  if (eof_ || !file_) return false;
  std::size_t n = std::fread(buffer_.get(), 1, kChunk, file_);
  if (n == 0) {
    eof_ = true;
    if (std::ferror(file_)) failed_ = true;
    return false;
  }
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
  if (done_ || !file_) return Result::End;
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
