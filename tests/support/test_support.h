#pragma once
// Shared pieces of the tests: a recording feedback, temporary folders, whole-file helpers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "editing/commands.h"

#ifdef _WIN32
#include <io.h>  // _mktemp
#endif

namespace trelin::test {

// Progress is recorded as the texts the window would show.
class RecordingFeedback : public Feedback {
 public:
  void Message(const std::string& text) override { messages.push_back(text); }
  void Status(const std::string& text) override { statuses.push_back(text); }
  void ShowProgress(const Progress& progress) override {
    statuses.push_back(ProgressText(progress));
  }
  void PumpEvents() override { ++pumps; }
  std::vector<std::string> messages, statuses;
  int pumps = 0;
};

// The calculator's lines, or nothing when it refused.
inline std::optional<std::string> CalcLines(const editing::CalcResult& result) {
  if (!result.Done()) return std::nullopt;
  return result.lines;
}

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trelin-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
#ifdef _WIN32
    path_ = std::filesystem::path(_mktemp(buf.data()));
    std::filesystem::create_directories(path_);
#else
    path_ = std::filesystem::path(mkdtemp(buf.data()));
#endif
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const {
    return path_;
  }
  // The folder with a trailing separator, as the core takes a program folder.
  std::string Folder() const {
    return (path_ / "").string();
  }
  std::string operator/(const std::string& name) const {
    return (path_ / name).string();
  }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The names a settled program folder of the tests may hold: the configuration, a copy file,
// the pair and the roles beside it, the record of the last whole-scenery run, the command lock
// and the undo store; no journal, no temporary.
inline bool IsSettledProgramFile(const std::string& name) {
  for (const char* kept : {"trelin.ini", "copy.scm", "trelin.scm", "dane.bin", "dane.rol",
                           "trelin.run", "trelin.lock", "trelin.undo"})
    if (name == kept) return true;
  return false;
}

// Joins lines with CR LF after each.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// `ini` without the section `title` (its title line and every line up to the next title).
inline std::string WithoutSection(const std::string& ini, const std::string& title) {
  const std::size_t at = ini.find(title);
  if (at == std::string::npos) return ini;
  const std::size_t next = ini.find("\n[", at);
  return ini.substr(0, at) + (next == std::string::npos ? "" : ini.substr(next + 1));
}

inline bool Exists(const std::string& path) {
  return std::filesystem::exists(path);
}

// The section of the track-guided rule, which the example configuration enables.
inline constexpr const char* kTrackSection = "[Dobor sasiadow wedlug torow]";

#ifdef TRELIN_EXAMPLES
// The example configuration as it ships, and without the track-guided section: the settings of
// the specified rules, whose outputs the tests check.
inline std::string ExampleTemplate(bool trackSection = false) {
  const std::string ini = ReadFile(std::string(TRELIN_EXAMPLES) + "/trelin.ini.in");
  return trackSection ? ini : WithoutSection(ini, kTrackSection);
}

// The example configuration with the example simulator folder and no sag variation, so that
// every run gives the module of tests/data/example.
inline std::string ExampleIni(const std::string& extra = "", bool trackSection = false) {
  std::string ini = ExampleTemplate(trackSection);
  std::string sim = std::string(TRELIN_EXAMPLES) + "/sim";
  ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, sim);
  std::size_t at = ini.find("[Maksymalny procent zmiany ugiecia]");
  ini.replace(ini.find("20", at), 2, "0");
  return ini + extra;
}
#endif

}  // namespace trelin::test
