#include "fuzz_support.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "fuzz_configs.h"
#include "support/test_support.h"

namespace trelin::fuzz {
namespace {

std::string& FolderPath() {
  static std::string path;
  return path;
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(FolderPath(), ec);
}

std::string MakeFolder() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
    base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "trelin-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  FolderPath() = pattern;
  std::atexit(RemoveFolder);
  return pattern + "/";
}

bool IsNumberWord(std::string_view word) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

bool IsWholeWord(std::string_view word, std::int64_t& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

// "// a-b b-a" with 2 <= a < b (<= maxId when given).
bool IsPairComment(std::string_view line, std::int64_t maxId) {
  if (line.substr(0, 3) != "// ") return false;
  line.remove_prefix(3);
  std::size_t dash = line.find('-'), blank = line.find(' ');
  if (dash == std::string_view::npos || blank == std::string_view::npos || dash > blank)
    return false;
  std::int64_t a = 0, b = 0;
  if (!IsWholeWord(line.substr(0, dash), a) ||
      !IsWholeWord(line.substr(dash + 1, blank - dash - 1), b))
    return false;
  if (!(2 <= a && a < b && (maxId == 0 || b <= maxId))) return false;
  return line.substr(blank + 1) == std::to_string(b) + "-" + std::to_string(a);
}

bool IsSegment(std::string_view line) {
  int words = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = line.find(' ', start);
    std::string_view word =
        line.substr(start, blank == std::string_view::npos ? blank : blank - start);
    if (!IsNumberWord(word)) return false;
    ++words;
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  return words == 6;
}

}  // namespace

const std::string& Folder() {
  static const std::string folder = MakeFolder();
  return folder;
}

void Put(const std::string& name, std::string_view bytes) {
  test::WriteFile(Folder() + name, std::string(bytes));
}

std::string Get(const std::string& name) {
  return test::ReadFile(Folder() + name);
}

bool Exists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(Folder() + name, ec);
}

void Remove(const std::string& name) {
  std::error_code ec;
  std::filesystem::remove_all(Folder() + name, ec);
}

std::pair<std::string_view, std::string_view> Split(std::string_view data,
                                                    std::string_view separator) {
  std::size_t at = data.find(separator);
  if (at == std::string_view::npos) return {data, {}};
  return {data.substr(0, at), data.substr(at + separator.size())};
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0, i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}

bool ModuleLooksWritten(std::string_view module, std::int64_t maxId) {
  if (module.empty()) return true;
  // comment, node, one segment or more, endline, empty line; again for every declaration
  enum { Comment, Node, FirstSegment, Segment, Empty } expect = Comment;
  for (std::string_view line : Lines(module)) {
    switch (expect) {
      case Comment:
        if (!IsPairComment(line, maxId)) return false;
        expect = Node;
        break;
      case Node:
        if (line.substr(0, 5) != "node ") return false;
        expect = FirstSegment;
        break;
      case FirstSegment:
      case Segment:
        if (expect == Segment && line == "endline") {
          expect = Empty;
          break;
        }
        if (!IsSegment(line)) return false;
        expect = Segment;
        break;
      case Empty:
        if (!line.empty()) return false;
        expect = Comment;
        break;
    }
  }
  return expect == Comment;
}

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: expectation broken: %s\n", file, line, what);
  std::abort();
}

const Settings& SceneryHarnessSettings(bool wide) {
  auto load = [](bool w) {
    Settings s;
    QuietFeedback feedback;
    Put("trelin.ini", Configuration(w, Folder() + "sim", ""));
    Put("sim/scenery/Sub/Inc.scm", "");
    ReadSettings(Folder(), s, feedback);
    if (!feedback.messages.empty() || s.SimulatorFolder.empty())
      Broken("the harness's configuration does not read", __FILE__, __LINE__);
    return s;
  };
  static const Settings narrow = load(false), broad = load(true);
  return wide ? broad : narrow;
}

const Settings* PutSceneryInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return nullptr;
  const Settings& settings = SceneryHarnessSettings(data[0] & 1);
  auto [main, included] =
      Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "\n--8<--\n");
  Put("sim/scenery/main.scn", main);
  Put("sim/scenery/Sub/Inc.scm", included);
  return &settings;
}

}  // namespace trelin::fuzz
