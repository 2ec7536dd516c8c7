#pragma once
// Program folders for the tests of the editing commands: a small trelin.ini, dane.bin records,
// trelin.scm declarations, and running a piece of code with a file size limit.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/records/pole_data.h"
#include "support/test_support.h"

namespace trelin::test {

// A trelin.ini without a simulator folder (so that reading it reports nothing): straight
// wires, no sag, at most 40 lines a declaration, and the given pole configuration lines.
inline std::string EditingIni(const std::vector<std::string>& poleLines,
                              const std::string& copyPath = "") {
  std::vector<std::string> lines = {
      "[Maksymalna odleglosc miedzy slupami]",
      "70",
      "[Minimalna odleglosc miedzy slupami]",
      "1",
      "[Wartosc ugiecia]",
      "0",
      "[Maksymalny procent zmiany ugiecia]",
      "0",
      "[Ilosc krokow na jeden narysowny drut]",
      "1",
      "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]",
      "10000 10000",
      "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]",
      "0 0",
      "[Maksymalna ilosc linii w deklaracli LINE]",
      "40",
      "[Wartosc node]",
      "300",
      "[Wartosc R]",
      "0",
      "[Wartosc G]",
      "0",
      "[Wartosc B]",
      "0",
      "[Grubosc linii]",
      "2",
      "[Konfiguracja slupow]"};
  lines.insert(lines.end(), poleLines.begin(), poleLines.end());
  if (!copyPath.empty()) {
    lines.push_back("[Kopiowanie pliku]");
    lines.push_back(copyPath);
  }
  return CrLf(lines);
}

// One pole type (row 1) with two wires: the configuration the record fixtures refer to.
inline std::vector<std::string> TwoWirePole() {
  return {"poles/mast.inc 2 3 4 5 6 7", "-0.8 0 4.94", "0.8 0 4.94"};
}

// Records of type 1, 10 m apart along x, each with `links` spans.
inline std::vector<PoleRecord> PoleRow(int count, std::int32_t links = 2) {
  std::vector<PoleRecord> records;
  for (int i = 0; i < count; ++i) {
    PoleRecord r;
    r.PosX = 10.0 * i;
    r.PosY = 5;
    r.PosZ = 1;
    r.RotZ = 90;
    r.TypeIndex = 1;
    r.LinkCount = links;
    records.push_back(r);
  }
  return records;
}

// A record at (x, y) with the given count and marks.
inline PoleRecord PoleAt(double x, double y, std::int32_t links = 2, int turned = 0,
                         int crossed = 0) {
  PoleRecord r;
  r.PosX = x;
  r.PosY = y;
  r.LinkCount = links;
  r.Turned = static_cast<std::uint8_t>(turned);
  r.Crossed = static_cast<std::uint8_t>(crossed);
  return r;
}

// A straight rail track from (x0, y0) to (x1, y1) at height 0, as the simulator writes one
// (whole coordinates).
inline std::string RailTrack(int x0, int y0, int x1, int y1) {
  auto n = [](int v) { return std::to_string(v); };
  return "node -1 0 tor track normal 10 1.435 0.2 0.15 20 0 1 flat unvis " + n(x0) + " 0 " + n(y0) +
         " 0  0 0 0  0 0 0  " + n(x1) + " 0 " + n(y1) + " 0 0 endtrack\r\n";
}

inline std::string DataBytes(const std::vector<PoleRecord>& records) {
  std::string bytes;
  for (const PoleRecord& r : records) {
    RecordBytes b = EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

inline PoleRecord RecordOf(const std::string& bytes, std::int64_t n) {
  return DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + (n - 1) * kRecordSize);
}

// The lines of one declaration between the poles `a` and `b` (as PoleIDs), ending with its
// "endline" and empty line; `tag` marks its segment line.
inline std::vector<std::string> Declaration(int a, int b, const std::string& tag = "1 2 3 4 5 6") {
  std::string ta = std::to_string(a), tb = std::to_string(b);
  return {"// " + ta + "-" + tb + " " + tb + "-" + ta, "node 300 0 none lines 0 0 0 2 ", tag,
          "endline", ""};
}

inline std::vector<std::string> Join(const std::vector<std::vector<std::string>>& parts) {
  std::vector<std::string> lines;
  for (const auto& p : parts) lines.insert(lines.end(), p.begin(), p.end());
  return lines;
}

#ifndef _WIN32  // Windows has no file size limit for a process
// Runs `body` in a child process whose files may not grow beyond `limit` bytes (a full disk,
// as the program meets it: writes fail, SIGXFSZ does not kill, or with `ignoreSignal` false as
// `ulimit -f` leaves it). Returns the child's exit code, or -1 when it did not exit normally.
inline int RunWithFileLimit(rlim_t limit, const std::function<int()>& body,
                            bool ignoreSignal = true) {
  pid_t pid = fork();
  if (pid == 0) {
    // Left as it is, SIGXFSZ kills a process whose write goes beyond the limit, unless the
    // process itself ignores it.
    std::signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &rl) != 0) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file size limit on this process for the life of the object (SIGXFSZ ignored, so that a
// write beyond it fails as on a full disk).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit rl{limit, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &rl);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};
#endif

}  // namespace trelin::test
