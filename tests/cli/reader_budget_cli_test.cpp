// The reading of a scenery bounded in work and memory, through trelin-cli: copies of one pole
// and one track at one spot cost no more than scattered ones, includes within includes that
// would read a file a billion times are refused, a file of one huge line is read as a stream,
// and the installed wire module is read by neither reading of the scenery.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "base/messages.h"
#include "cli/line_folder.h"
#include "engine/scenery/scenery_reader.h"

namespace trelin::test {
namespace {

struct Measured {
  int status = -1;
  long peakKilobytes = 0;
  double seconds = 0;
  std::string out, err;
};

// AddressSanitizer sets freed memory aside for a while and keeps its own beside the program's,
// and runs it several times slower: its builds get that much more room.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kRoom = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kRoom = 4;
#else
constexpr long kRoom = 1;
#endif
#else
constexpr long kRoom = 1;
#endif

const std::string kPole = "include poles/mast1.inc 1 100 0 100 90 0 0 end\r\n";
const std::string kTrack =
    "node -1 0 t track normal 10 1.435 0.2 0.15 20 0 1 flat unvis 90 0 100 0  0 0 0  0 0 0  110 0 "
    "100 0 0 endtrack\r\n";

class ReaderBudgetCli : public ::testing::Test {
 protected:
  // The example configuration over sim/, by its tracks or by the nearest poles.
  void Configure(bool tracks) {
    std::string ini = ExampleTemplate(tracks);
    ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, tmp / "sim");
    WriteFile(tmp / "trelin.ini", ini);
  }
  void SetUp() override { Configure(true); }
  void Scenery(const std::string& name, const std::string& text) {
    WriteFile(tmp / ("sim/scenery/" + name), text);
  }
  // trelin-cli run to its end, with its time and the most memory it held.
  Measured Run(const Args& args) {
    const std::string out = scratch / "out", err = scratch / "err";
    const auto start = std::chrono::steady_clock::now();
    Child child(tmp.Folder(), args, "1", out, err);
    int raw = 0;
    rusage usage{};
    Measured m;
    if (wait4(child.Pid(), &raw, 0, &usage) < 0) return m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    m.peakKilobytes = usage.ru_maxrss;
    m.out = ReadFile(out);
    m.err = ReadFile(err);
    return m;
  }

  TempFolder tmp, scratch;
};

// 4,000 copies of one pole and one track at one spot: one track, the others dropped, in the
// memory of a small scenery (it took 26 s and 1.15 GB when each copy met every other).
TEST_F(ReaderBudgetCli, CopiesAtOneSpotCostNoMoreThanScatteredOnes) {
  std::string text;
  for (int k = 0; k < 4000; ++k) text += kPole + kTrack;
  Scenery("copies.scn", text);
  const Measured m = Run({"wire", "copies.scn"});
  ASSERT_EQ(m.status, 0) << m.err;
  EXPECT_NE(m.out.find("słupy: 4000 "), std::string::npos) << m.out;
  EXPECT_NE(m.out.find("tory: 1 "), std::string::npos) << m.out;
  EXPECT_NE(m.out.find("odrzucone węzły: 3999"), std::string::npos) << m.out;
  EXPECT_LT(m.peakKilobytes, kRoom * (100 << 10));
  EXPECT_LT(m.seconds, kRoom * 10);
}

// Nine levels of ten includes each: refused at the readings' limit with the message that names
// it, in seconds, nothing written.
TEST_F(ReaderBudgetCli, IncludesWithinIncludesAreRefusedNamingTheLimit) {
  Scenery("e.scn", "include l0.scm end\r\n");
  for (int level = 0; level < 9; ++level) {
    std::string text;
    for (int k = 0; k < 10; ++k) text += "include l" + std::to_string(level + 1) + ".scm end\r\n";
    Scenery("l" + std::to_string(level) + ".scm", text);
  }
  Scenery("l9.scm", kPole + kTrack);
  const Measured m = Run({"wire", "e.scn"});
  EXPECT_EQ(m.status, 3);
  EXPECT_EQ(m.err, msg::kSceneryTooLarge + std::to_string(ReaderBudget{}.readings) +
                       msg::kTooManyReadings + "\n");
  EXPECT_LT(m.seconds, kRoom * 20);
  EXPECT_LT(m.peakKilobytes, kRoom * (400 << 10));
  EXPECT_FALSE(std::filesystem::exists(tmp / "trelin.scm"));
}

// A file of one line of 256 MiB (the bytes after a pole entry are no disk: a sparse file) is
// read as a stream, by either reading: its pole is there, and the memory is not the file's.
TEST_F(ReaderBudgetCli, AFileOfOneHugeLineIsReadAsAStream) {
  Scenery("line.scn", "include poles/mast1.inc 1 100 0 100 90 0 0 end ");
  std::filesystem::resize_file(tmp / "sim/scenery/line.scn", 256u << 20);
  for (const bool tracks : {true, false}) {
    SCOPED_TRACE(tracks ? "by the tracks" : "by the nearest poles");
    Configure(tracks);
    const Measured m = Run({"wire", "line.scn"});
    ASSERT_EQ(m.status, 0) << m.err;
    // The pole scan keeps its rule: a line too long to hold ends the file's reading.
    EXPECT_NE(m.out.find(tracks ? "słupy: 1 " : "słupy: 0 "), std::string::npos) << m.out;
    EXPECT_LT(m.peakKilobytes, kRoom * (100 << 10));
  }
}

// The module that install puts into the scenery folder, included by the scenery, is no part of
// the scenery's poles and tracks: wiring after an install gives what it gave before, by either
// reading, whatever folder and letter case the include names it by.
TEST_F(ReaderBudgetCli, TheInstalledModuleIsNotReadAgain) {
  WriteLineScenery(tmp.Path() / "sim", 200);
  for (const bool tracks : {true, false}) {
    SCOPED_TRACE(tracks ? "by the tracks" : "by the nearest poles");
    Configure(tracks);
    Scenery("big.scn", "include line/part0.scm end\r\n");
    ASSERT_EQ(Run({"wire", "big.scn"}).status, 0);
    const std::string wired = ReadFile(tmp / "trelin.scm");
    ASSERT_EQ(Run({"install", "big.scn"}).status, 0);
    // The module read as a scenery would hold poles: a copy of the line's part in another name.
    WriteFile(tmp / "sim/scenery/line/TRELIN.SCM", ReadFile(tmp / "sim/scenery/line/part0.scm"));
    Scenery("big.scn", ReadFile(tmp / "sim/scenery/big.scn") + "include line\\Trelin.scm end\r\n");
    const Measured again = Run({"wire", "big.scn"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), wired);
  }
}

}  // namespace
}  // namespace trelin::test
