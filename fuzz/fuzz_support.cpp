/*
 * Gives the harnesses a scratch folder, file access inside it, text splitting and the scenery
 * settings. The folder is made on the first call of Folder(), and the file helpers prefix their
 * names with it, so they share one place on disk that keeps its files from one input to the next.
 * Split and Lines copy nothing: their views point into the caller's bytes, which must outlive
 * them.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "fuzz_configs.h"
#include "support/module_grammar.h"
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
  // mkdtemp replaces the six X in place, so from here pattern is the real folder name.
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  FolderPath() = pattern;
  // Registered after FolderPath() has built its string, so at exit the handler runs before that
  // string is destroyed.
  std::atexit(RemoveFolder);
  return pattern + "/";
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
    // CR LF is one end, not two: "a", CR LF, LF, "b" gives "a", "" and "b".
    i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Text after the last end is a line of its own, but "a" with a final LF gives just "a".
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}

bool ModuleLooksWritten(std::string_view module, std::int64_t maxId) {
  return test::ModuleGrammarFault(module, maxId).empty();
}

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: expectation broken: %s\n", file, line, what);
  // abort skips the exit handlers, so the folder stays on disk after a broken expectation.
  std::abort();
}

const Settings& SceneryHarnessSettings(bool wide, bool traction) {
  auto load = [](bool w, bool t) {
    Settings s;
    QuietFeedback feedback;
    Put("trelin.ini", Configuration(w, Folder() + "sim", "", t));
    Put("sim/scenery/Sub/Inc.scm", "");
    ReadSettings(Folder(), s, feedback);
    if (!feedback.messages.empty() || s.SimulatorFolder.empty())
      Broken("the harness's configuration does not read", __FILE__, __LINE__);
    return s;
  };
  // The first call loads all four in this order, each over the same trelin.ini, which is left with
  // the wide traction configuration whichever entry is asked for.
  static const Settings kSettings[2][2] = {{load(false, false), load(false, true)},
                                           {load(true, false), load(true, true)}};
  return kSettings[wide][traction];
}

const Settings* PutSceneryInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return nullptr;
  // Must come before the files are written: the first call empties Sub/Inc.scm.
  const Settings& settings = SceneryHarnessSettings(data[0] & 1, data[0] & 2);
  auto [main, included] =
      Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "\n--8<--\n");
  Put("sim/scenery/main.scn", main);
  Put("sim/scenery/Sub/Inc.scm", included);
  return &settings;
}

}  // namespace trelin::fuzz
