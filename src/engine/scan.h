#pragma once
// The scenery scan: the selected file and, breadth first, every file it includes, each once;
// every include entry of a configured pole model becomes a pole.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/pole_table.h"
#include "platform/line_reader.h"
#include "settings/feedback.h"
#include "settings/settings.h"

namespace trelin {

struct ScanStats {
  std::int64_t files = 0;    // files read
  std::int64_t bytesIn = 0;  // their sizes
};

class SceneryScan {
 public:
  static constexpr int kMaxFiles = 5000;

  SceneryScan(const Settings& settings, PoleTable& poles, Feedback& feedback);
  // Reads `selected` (a name relative to the scenery folder) and all it includes. Throws
  // RunFailure beyond 5000 distinct file names and on a Z rotation that does not fit 32 bits.
  void Run(const std::string& selected);
  const ScanStats& Stats() const { return stats_; }
  const std::vector<std::string>& Files() const { return files_; }

  // One line of a scenery file, as the scan treats it (public for the tests).
  void ScanLine(std::string_view line);

 private:
  void ScanSceneryFile(const std::string& name);
  void AddIncludedFile(const std::vector<std::string_view>& words);
  void ReadPoleEntry(const std::vector<std::string_view>& words, int type);
  int FindType(std::string_view model);

  const Settings& settings_;
  PoleTable& poles_;
  Feedback& feedback_;
  std::vector<std::string> files_;  // SceneryFileList, in the order met
  std::unordered_set<std::string> known_;  // the same names in lower case
  std::unordered_map<std::string, int> typeByName_;  // lower-case model name to first row
  std::string line_, lower_, status_;
  std::vector<std::string_view> words_;
  platform::LineReader reader_;  // one for all files: its buffer is made once
  ScanStats stats_;
};

}  // namespace trelin
