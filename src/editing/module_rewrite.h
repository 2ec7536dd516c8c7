#pragma once
// The new trelin.scm of an editing command. It is written as temp.scm and takes the place of
// trelin.scm only when complete and on the disk, so a full disk, a read-only folder or a
// crash leaves the old trelin.scm (and dane.bin) as they were.
#include <string>
#include <string_view>

#include "platform/line_reader.h"
#include "platform/text_writer.h"

namespace trelin::editing {

class ModuleRewrite {
 public:
  explicit ModuleRewrite(std::string programFolder);
  ~ModuleRewrite();  // a change not committed is given up: its temporaries are removed
  ModuleRewrite(const ModuleRewrite&) = delete;
  ModuleRewrite& operator=(const ModuleRewrite&) = delete;

  bool Open();
  void WriteLine(std::string_view line) { out_.WriteLine(line); }
  // Completes temp.scm; false when anything written since Open failed.
  bool Finish();
  // Puts temp.scm (and a staged dane.tmp with `withData`) in place; false when refused.
  bool Commit(bool withData);

 private:
  std::string folder_;
  platform::TextWriter out_;
  bool committed_ = false;
};

// Hands every line of `path` to `handle` (bool(std::string_view)) until it returns false.
// False when the file could not be read to the end that was asked for: it cannot be opened, a
// read fails, or a line is too long to hold. A rewrite must not stop short of such a line.
template <typename Handle>
bool ForEachLine(const std::string& path, Handle&& handle) {
  platform::LineReader reader;
  if (!reader.Open(path)) return false;
  std::string_view line;
  platform::LineReader::Result result;
  while ((result = reader.Next(line)) == platform::LineReader::Result::Line)
    if (!handle(line)) return true;
  return result == platform::LineReader::Result::End && !reader.Failed();
}

// The messages of a rewrite that was given up; `unchanged` says which files stayed as they were.
std::string ReadFailure(const std::string& path, const char* unchanged);
std::string WriteFailure(const char* unchanged);

}  // namespace trelin::editing
