/*
 * Keeps one "scenery=" line in trelin.state. ReadLastScenery loads the file in one piece and
 * returns the first line with that key; WriteLastScenery writes a fresh file holding nothing but
 * that line and renames it over the old one.
 */
#include "engine/records/last_scenery.h"

#include "platform/files.h"
#include "platform/raw_file.h"
#include "platform/text_writer.h"

namespace trelin {
namespace {

constexpr std::string_view kKey = "scenery=";

}  // namespace

std::string WindowStatePath(const std::string& programFolder) {
  return programFolder + "trelin.state";
}

std::string ReadLastScenery(const std::string& programFolder) {
  platform::RawFile file;
  if (!file.Open(WindowStatePath(programFolder), platform::RawFile::Mode::Read)) return "";
  const std::int64_t size = file.Size();
  if (size < 0 || size > kLargestState) return "";
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!file.ReadAt(0, bytes.data(), bytes.size())) return "";
  for (std::size_t start = 0; start < bytes.size();) {
    // A CR LF pair gives an empty line between its two bytes, which cannot match the key.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line = std::string_view(bytes).substr(start, end - start);
    if (line.substr(0, kKey.size()) == kKey) return std::string(line.substr(kKey.size()));
    start = end + 1;
  }
  return "";
}

bool WriteLastScenery(const std::string& programFolder, const std::string& name) {
  // A line end would cut the name short on reading. Half of kLargestState, 32768 bytes, leaves
  // ample room for the key and line end.
  if (name.find_first_of("\r\n") != std::string::npos ||
      static_cast<std::int64_t>(name.size()) > kLargestState / 2)
    return false;
  const std::string target = WindowStatePath(programFolder);
  platform::TextWriter out;
  std::string temporary;
  // CreateNew fails on a name already taken, so the next number is tried.
  for (int n = 0; n < 100 && !out.IsOpen(); ++n) {
    temporary = target + "." + std::to_string(n) + ".tmp";
    out.Open(temporary, platform::TextWriter::Mode::CreateNew);
  }
  if (!out.IsOpen()) return false;
  out.WriteLine(std::string(kKey) + name);
  if (!out.Flush(true) || !out.Close() || !platform::ReplaceFile(temporary, target)) {
    platform::RemoveFile(temporary);
    return false;
  }
  return true;
}

}  // namespace trelin
