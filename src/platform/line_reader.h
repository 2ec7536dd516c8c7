#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/raw_file.h"

namespace trelin::platform {

// Reads a text file line by line as bytes. A line ends at CR LF, a lone CR or a lone LF; the
// line end is not part of the line. A last line without a line end is a line too, and an empty
// file gives one empty line, as the program has always read files.
class LineReader {
 public:
  enum class Result { Line, End, TooLong };

  // Longest line held; a longer one ends the reading of the file (Result::TooLong).
  static constexpr std::size_t kMaxLine = 64u << 20;

  LineReader() = default;
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens `path` for reading; false when it cannot be opened (missing, no access) or is no
  // regular file (a folder, a FIFO, a device). A symbolic link is followed.
  bool Open(const std::string& path);
  void Close();

  // The next line in `line`, valid until the next call. End after the last line.
  Result Next(std::string_view& line);
  // True when a read error (not the end of the file) stopped the reading.
  bool Failed() const { return failed_; }

 private:
  bool Fill();
  // Position of the next `c` in the buffer from start_, or end_ when there is none; `cache`
  // keeps the last answer so that every byte is searched once, whatever the line ends.
  std::size_t NextOf(char c, std::size_t& cache);

  RawFile file_;
  std::unique_ptr<char[]> buffer_;  // kChunk bytes, made at the first Open, never zeroed
  std::size_t start_ = 0, end_ = 0;
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::size_t nextCr_ = kUnknown, nextLf_ = kUnknown;
  std::string long_;
  bool eof_ = false, failed_ = false, anyLine_ = false, pendingCr_ = false, done_ = false;
};

}  // namespace trelin::platform
