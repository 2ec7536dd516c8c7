#pragma once
// The scenery scan: the selected file and, breadth first, every file it includes, each once;
// every include entry of a configured pole model becomes a pole.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/feedback.h"
#include "engine/records/pole_table.h"
#include "platform/line_reader.h"
#include "settings/settings.h"

namespace trelin {

struct ScanStats {
  std::int64_t files = 0;    // files read
  std::int64_t bytesIn = 0;  // their sizes
};

class SceneryScan {
 public:
  static constexpr int kMaxFiles = 5000;

  // With `threads` above 0, that many threads read files ahead of the scan; the poles, the file
  // list, the progress texts and the failures are those of reading the files one by one.
  SceneryScan(const Settings& settings, PoleTable& poles, Feedback& feedback, int threads = 0);
  // Reads `selected` (a name relative to the scenery folder) and all it includes. Throws
  // RunFailure beyond 5000 distinct file names and on a Z rotation that does not fit 32 bits.
  void Run(const std::string& selected);
  const ScanStats& Stats() const { return stats_; }
  const std::vector<std::string>& Files() const { return files_; }

  // One line of a scenery file, as the scan treats it (public for the tests).
  void ScanLine(std::string_view line);

 private:
  struct FileScan;
  // The buffers of one reading thread.
  struct Scratch {
    std::string line, lower;
    std::vector<std::string_view> words;
    platform::LineReader reader;  // one for all files: its buffer is made once
  };
  enum class LineKind { Other, Include, Pole };

  LineKind ParseLine(std::string_view line, Scratch& scratch, Pole& pole,
                     std::string_view& include) const;
  void ReadFile(const std::string& name, Scratch& scratch, FileScan& file) const;
  // Takes a file into the run; `added` is called for every new file name.
  void Take(FileScan& file, const std::function<void()>& added);
  // Room in the pole table for `more` poles, grown once for the whole scenery where the files
  // read so far tell its size: growing by doubling touches the memory several times.
  void MakeRoom(std::size_t more);
  bool AddIncludedFile(std::string name);
  bool ReadPoleEntry(const std::vector<std::string_view>& words, int type, Pole& pole) const;
  int FindType(std::string_view model, std::string& lower) const;

  const Settings& settings_;
  PoleTable& poles_;
  Feedback& feedback_;
  int threads_;
  std::vector<std::string> files_;                   // SceneryFileList, in the order met
  std::unordered_set<std::string> known_;            // the same names in lower case
  std::unordered_map<std::string, int> typeByName_;  // lower-case model name to first row
  Scratch scratch_;
  ScanStats stats_;
};

}  // namespace trelin
