#pragma once
// A program folder for the tests that run trelin-cli many times on one large result: a straight
// line of poles in ten files, the state of trelin.scm and dane.bin, and trelin-cli in a child
// process.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "support/test_support.h"

extern char** environ;

namespace trelin::test {

using Args = std::vector<std::string>;

// `poles` line masts of the example configuration along both sides of a straight line, 50 m
// apart and facing each other, in ten files included by big.scn: each pole is wired to its two
// neighbours on its side, with about 1.1 kB of trelin.scm per span.
inline void WriteLineScenery(const std::filesystem::path& sim, int poles) {
  const int files = 10, perFile = poles / files;
  std::string main = "// a straight double-track line\r\n";
  for (int f = 0; f < files; ++f) {
    const std::string name = "line/part" + std::to_string(f) + ".scm";
    main += "include " + name + " end\r\n";
    std::string part;
    for (int k = 0; k < perFile; ++k) {
      const int n = f * perFile + k;
      const bool left = n % 2 == 0;
      part += "include poles/mast1.inc 1 " + std::to_string(50 * (n / 2)) + " 100 " +
              (left ? "0 90" : "12 270") + " 0 0 end\r\nnode -1 0 track normal 50 end\r\n";
    }
    WriteFile((sim / "scenery" / name).string(), part);
  }
  WriteFile((sim / "scenery" / "big.scn").string(), main);
}

// What a command may change in a program folder: trelin.scm and dane.bin, every other file the
// program keeps there (dane.rol, trelin.run, the undo store), and the files directly in the
// scenery folder of a simulator folder "sim" inside it (an install's scenery and module copy).
struct FolderState {
  std::string module, data;
  std::map<std::string, std::string> others;  // by name relative to the folder
  bool operator==(const FolderState&) const = default;
};

// The files a restore keeps: the configuration, the copy file, the lock, the simulator folder.
inline bool KeptByRestore(const std::string& name) {
  return name == "trelin.ini" || name == "copy.scm" || name == "trelin.lock" || name == "sim";
}

inline FolderState StateOf(const std::string& folder) {
  FolderState state{ReadFile(folder + "trelin.scm"), ReadFile(folder + "dane.bin"), {}};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
    const std::string top = name.substr(0, name.find('/'));
    if (entry.is_regular_file() && !KeptByRestore(top) && name != "trelin.scm" &&
        name != "dane.bin")
      state.others[name] = ReadFile(entry.path().string());
  }
  const std::filesystem::path scenery = std::filesystem::path(folder) / "sim" / "scenery";
  if (std::filesystem::is_directory(scenery))
    for (const auto& entry : std::filesystem::directory_iterator(scenery))
      if (entry.is_regular_file())
        state.others["sim/scenery/" + entry.path().filename().string()] =
            ReadFile(entry.path().string());
  return state;
}

// The folder as `state` holds it, and nothing else of the program's: no lock, journal or
// temporary of an earlier run; the scenery folder's own files as the state has them.
inline void Restore(const std::string& folder, const FolderState& state) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!KeptByRestore(name) || name == "trelin.lock") std::filesystem::remove_all(entry.path());
  }
  const std::filesystem::path scenery = std::filesystem::path(folder) / "sim" / "scenery";
  if (std::filesystem::is_directory(scenery))
    for (const auto& entry : std::filesystem::directory_iterator(scenery))
      if (entry.is_regular_file()) std::filesystem::remove(entry.path());
  WriteFile(folder + "trelin.scm", state.module);
  WriteFile(folder + "dane.bin", state.data);
  for (const auto& [name, bytes] : state.others) WriteFile(folder + name, bytes);
}

// trelin-cli with a fixed seed, its output thrown away or written to `out` and `err`; safe to
// start from several threads.
class Child {
 public:
  Child(const std::string& folder, const Args& args, const char* seed = "1",
        const std::string& out = "/dev/null", const std::string& err = "/dev/null") {
    std::vector<std::string> all = {TRELIN_CLI, "--folder", folder, "--quiet", "--seed", seed};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&pid_, TRELIN_CLI, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  void Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  pid_t Pid() const { return pid_; }
  int Wait() {  // the raw wait status
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    return status;
  }

 private:
  pid_t pid_ = -1;
};

// Exit status of a complete run, or -1 when it did not exit.
inline int RunToEnd(const std::string& folder, const Args& args, const char* seed = "1") {
  const int status = Child(folder, args, seed).Wait();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `problems 1` prints for the folder.
inline std::string Problems(const std::string& folder) {
  TempFolder scratch;
  return RunCli({"--folder", folder, "problems", "1"}, scratch.Path().string()).out;
}

}  // namespace trelin::test
