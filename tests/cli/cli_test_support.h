#pragma once
// Runs trelin-cli as a child process and collects what it printed.
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/test_support.h"

namespace trelin::test {

struct CliRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out, err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs trelin-cli with `args`; stdout and stderr are collected through temporary files.
inline CliRun RunCli(const std::vector<std::string>& args, const std::string& scratch) {
  std::string cmd = ShellQuote(TRELIN_CLI);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  std::string outPath = scratch + "/cli.out", errPath = scratch + "/cli.err";
  cmd += " >" + ShellQuote(outPath) + " 2>" + ShellQuote(errPath) + " </dev/null";
  int raw = std::system(cmd.c_str());
  CliRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  auto slurp = [](const std::string& p) {
    std::string s;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
      char buf[4096];
      while (std::size_t n = std::fread(buf, 1, sizeof buf, f)) s.append(buf, n);
      std::fclose(f);
    }
    return s;
  };
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}

// Makes `tmp` a program folder whose configuration points at a copy of the example simulator
// folder: the example's configuration without the track-guided section unless asked for.
inline void CopyExample(const TempFolder& tmp, bool trackSection = false) {
  std::filesystem::copy(std::string(TRELIN_EXAMPLES) + "/sim", tmp.Path() / "sim",
                        std::filesystem::copy_options::recursive);
  std::string ini = ExampleTemplate(trackSection);
  ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, (tmp.Path() / "sim").string());
  WriteFile(tmp / "trelin.ini", ini);
}

}  // namespace trelin::test
