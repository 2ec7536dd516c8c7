#include "engine/records/last_scenery.h"

#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"

namespace trelin {
namespace {

constexpr std::string_view kKey = "scenery=";

}  // namespace

std::string WindowStatePath(const std::string& programFolder) {
  return programFolder + "trelin.state";
}

std::string ReadLastScenery(const std::string& programFolder) {
  platform::LineReader reader;
  if (!reader.Open(WindowStatePath(programFolder))) return "";
  std::string_view line;
  while (reader.Next(line) == platform::LineReader::Result::Line)
    if (line.substr(0, kKey.size()) == kKey) return std::string(line.substr(kKey.size()));
  return "";
}

bool WriteLastScenery(const std::string& programFolder, const std::string& name) {
  if (name.find_first_of("\r\n") != std::string::npos) return false;
  const std::string target = WindowStatePath(programFolder), temporary = target + ".tmp";
  platform::TextWriter out;
  if (!out.Open(temporary, platform::TextWriter::Mode::Truncate)) return false;
  out.WriteLine(std::string(kKey) + name);
  if (!out.Flush(true) || !out.Close() || !platform::ReplaceFile(temporary, target)) {
    platform::RemoveFile(temporary);
    return false;
  }
  return true;
}

}  // namespace trelin
