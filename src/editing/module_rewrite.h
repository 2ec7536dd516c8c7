#pragma once
// What the rewrites of trelin.scm share: reading a file line by line to its very end, and the
// messages of a rewrite that was given up.
#include <string>
#include <string_view>

#include "editing/result.h"
#include "engine/records/program_files.h"
#include "platform/line_reader.h"
#include "platform/transaction.h"

namespace trelin::editing {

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

// Ends a command whose change could not be made: refused (the file policy, an unusable
// journal) or failed (a write), its message saying that `unchanged` stayed as it was.
template <typename R = Result>
R ChangeEnded(const platform::Transaction& change, const char* unchanged, Feedback& feedback) {
  const platform::ChangeStatus& status = change.Status();
  return Ended<R>(IsRefusal(status) ? Outcome::Refused : Outcome::Failed,
                  ChangeMessage(status, unchanged), feedback);
}

}  // namespace trelin::editing
