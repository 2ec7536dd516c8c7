/*
 * Replaces trelin.scm and dane.bin through complete temporaries. StageDataChange builds the new
 * data file, CommitChange renames the temporaries into place, and DiscardChange drops them.
 * RecoverInterruptedChange tells from the temporaries that exist how far a change got, so the
 * order in which they are removed or renamed matters.
 */
#include "engine/program_files.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/text_writer.h"

namespace trelin {

std::string ModulePath(const std::string& f) {
  return f + "trelin.scm";
}
std::string ModuleTempPath(const std::string& f) {
  return f + "temp.scm";
}
std::string DataTempPath(const std::string& f) {
  return f + "dane.tmp";
}

void RecoverInterruptedChange(const std::string& folder) {
  const std::string data = DataTempPath(folder);
  if (platform::FileExists(ModuleTempPath(folder))) {
    DiscardChange(folder);
  } else if (platform::FileExists(data)) {
    platform::ReplaceFile(data, PoleDataPath(folder));
  }
}

void DiscardChange(const std::string& folder) {
  // dane.tmp goes first: a kill after this line leaves temp.scm, and recovery discards again. In
  // the other order dane.tmp would stand alone and be taken for a change in effect.
  platform::RemoveFile(DataTempPath(folder));
  platform::RemoveFile(ModuleTempPath(folder));
}

bool StageDataChange(const std::string& folder,
                     const std::vector<std::pair<std::int64_t, PoleRecord>>& records) {
  const std::string temp = DataTempPath(folder);
  std::string bytes;
  std::FILE* in = std::fopen(PoleDataPath(folder).c_str(), "rb");
  if (!in) return false;
  char chunk[1 << 16];
  bool ok = true;
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, in)) bytes.append(chunk, n);
  ok = !std::ferror(in);
  std::fclose(in);
  for (const auto& [number, record] : records) {
    // Record 3 starts at byte 92 and ends before 138; a number outside the file is skipped, so the
    // length never changes.
    std::int64_t at = (number - 1) * kRecordSize;
    if (number < 1 || at + kRecordSize > static_cast<std::int64_t>(bytes.size())) continue;
    RecordBytes encoded = EncodeRecord(record);
    std::copy(encoded.begin(), encoded.end(), bytes.begin() + at);
  }
  platform::TextWriter out;
  ok = ok && out.Open(temp, platform::TextWriter::Mode::Truncate);
  if (ok) out.Write(bytes);
  ok = ok && out.Flush(true);
  // Close comes first in the condition so that it runs even after a failure.
  ok = out.Close() && ok;
  if (!ok) platform::RemoveFile(temp);
  return ok;
}

bool CommitChange(const std::string& folder, bool withData) {
  if (!platform::ReplaceFile(ModuleTempPath(folder), ModulePath(folder))) {
    DiscardChange(folder);
    return false;
  }
  if (withData) platform::ReplaceFile(DataTempPath(folder), PoleDataPath(folder));
  return true;
}

}  // namespace trelin
