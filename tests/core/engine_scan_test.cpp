/*
 * Checks how a scenery scan follows include lines from a start file and turns some of them into
 * poles. The fixture writes small scenery files into a temporary folder, loads pole types into its
 * settings and runs SceneryScan over them. A test first writes its files, then calls Scan, which
 * returns the pole table and leaves the visited names in files and the read messages in feedback.
 * Slot 0 of the table holds no scanned pole, so expected sizes are one above the number of poles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/scenery/scan.h"
#include "engine/wiring_run.h"
#include "platform/files.h"
#include "support/test_support.h"

namespace trelin {
namespace {

// A simulator folder in a temporary folder, with settings whose pole types are `types`.
class ScanFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.SimulatorFolder = tmp.Folder();
    std::filesystem::create_directories(tmp.Path() / "scenery");
    Types({"poles/p1.inc 2 3 4 5", "0 0 5", "poles\\p2.inc 2 3 4 5 6 7", "0 0 5"});
  }
  // Replaces the pole types, so a test can call it again after SetUp. The order matters: Clear,
  // the lines in turn, then FinishRead once the last line is in.
  void Types(const std::vector<std::string>& lines) {
    settings.Poles.Clear();
    // A copy, because NormaliseLine changes its argument in place.
    for (std::string line : lines) {
      NormaliseLine(line);
      settings.Poles.HandleLine(line);
    }
    settings.Poles.FinishRead();
  }
  void Scenery(const std::string& name, const std::vector<std::string>& lines) {
    test::WriteFile(tmp / ("scenery/" + name), test::CrLf(lines));
  }
  // Builds a new table and scan on every call, while feedback is the same object for the whole
  // test. When Run throws, files is not assigned and still holds the names from the scan before.
  PoleTable Scan(const std::string& selected = "main.scn") {
    PoleTable poles;
    SceneryScan scan(settings, poles, feedback);
    scan.Run(selected);
    files = scan.Files();
    return poles;
  }
  std::vector<std::string> Read() const {
    std::vector<std::string> read;
    for (std::string s : feedback.statuses) {
      std::replace(s.begin(), s.end(), '\\', '/');  // Windows keeps the backslashes
      // Cuts after the last "scenery/", eight characters long: a status ending in
      // scenery/sub/b.scm gives sub/b.scm, free of the temporary folder's path.
      read.push_back(s.substr(s.rfind("scenery/") + 8));
    }
    return read;
  }

  test::TempFolder tmp;
  Settings settings;
  test::RecordingFeedback feedback;
  std::vector<std::string> files;
};

// The third name appears in the spelling of main.scn, not as the Sub\B.scm of a.scm, so main.scn's
// includes were queued before a.scm was followed. Names compare without regard to case or slash
// direction, which is why A.SCM and a file's include of itself add nothing.
TEST_F(ScanFixture, IncludesAreFollowedBreadthFirstEachOnce) {
  Scenery("main.scn",
          {"include a.scm", "include sub/b.scm end", "include A.SCM", "include main.scn"});
  Scenery("a.scm", {"include Sub\\B.scm", "include c.scm", "include A.scm"});
  Scenery("sub/b.scm", {"include c.scm"});
  Scenery("c.scm", {"// nothing but a comment"});
  Scan();
  EXPECT_EQ(files, (std::vector<std::string>{"main.scn", "a.scm", "sub\\b.scm", "c.scm"}));
  EXPECT_EQ(Read(), (std::vector<std::string>{"main.scn", "a.scm", "sub/b.scm", "c.scm"}));
  EXPECT_EQ(feedback.statuses[0],
            "Czytam plik: " + tmp.Folder() + "scenery" + platform::Separator() + "main.scn");
}

TEST_F(ScanFixture, WhichLinesAreIncludeLines) {
  // Semicolons and tabs separate words as blanks do, and include may sit inside a longer word in
  // other capitals: the fourth line gives the file tab. The lines here with four or five words
  // name no file to follow.
  Scenery("main.scn", {
                          "//include skipped1.scm",
                          "// include skipped2.scm",
                          "  //include indented.scm",
                          "xINCLUDEx  ;  tab\tstop.scm",
                          "include four words here",
                          "include a.scm end // x",
                          "include sub.inc 1 2 end",
                          "include",
                          "Include Short.scm",
                      });
  for (const char* name : {"skipped1.scm", "skipped2.scm", "indented.scm", "tab", "four", "a.scm",
                           "sub.inc", "short.scm"})
    Scenery(name, {"// file " + std::string(name)});
  Scan();
  // The indented comment is an include line: its slashes became a word of their own.
  EXPECT_EQ(files, (std::vector<std::string>{"main.scn", "indented.scm", "tab", "Short.scm"}));
}

// The positions in a type line count words after the path: for p1, 2 3 4 5 pick x 10.5, z 2.0, y
// 20.5 and rotation 90 from the first include. Type p2 adds 6 and 7 for the two tilts. Rotations
// come out rounded and wrapped, so -90 gives 270, and 359.6 rounds to 360 and ends as 0.
TEST_F(ScanFixture, PoleEntries) {
  Scenery("main.scn", {
                          "include poles\\p1.inc 1 10.5 2.0 20.5 90 end",  // pole 1
                          "include poles/P1.INC 1 1 2 3",                  // no z rotation
                          "include poles/p2.inc 1 1 2 3 -90 end",          // pole 2, no tilt words
                          "include poles/p2.inc 1 1 2 3 450 4.5 -6 end",   // pole 3
                          "include poles/p1.inc 1 1 2 3 359.6 end",        // pole 4
                          "include poles/other.inc 1 1 2 3 4 end",         // not a pole model
                          "include poles/p1.inc 1 1e400 2 3 4 end",        // pole 5, far away
                      });
  PoleTable poles = Scan();
  ASSERT_EQ(poles.size(), 6u);
  EXPECT_EQ(poles[1].x, 10.5);
  EXPECT_EQ(poles[1].z, 2.0);
  EXPECT_EQ(poles[1].y, 20.5);
  EXPECT_EQ(poles[1].rotZ, 90);
  EXPECT_EQ(poles[1].type, 1);
  EXPECT_EQ(poles[2].rotZ, 270);
  EXPECT_EQ(poles[2].rotX, 0);
  EXPECT_EQ(poles[2].type, 2);
  EXPECT_EQ(poles[3].rotZ, 90);
  EXPECT_EQ(poles[3].rotX, 4.5);
  EXPECT_EQ(poles[3].rotY, -6);
  EXPECT_EQ(poles[4].rotZ, 0);
  EXPECT_TRUE(std::isinf(poles[5].x));
}

TEST_F(ScanFixture, TypesWithoutFourPositionsPlaceNoPole) {
  // x, y and z are no numbers, which leaves two usable positions, so the table keeps nothing but
  // slot 0.
  Types({"poles/p1.inc 2 3 x y z", "0 0 5"});
  Scenery("main.scn", {"include poles/p1.inc 1 1 2 3 4 end"});
  EXPECT_EQ(Scan().size(), 1u);
}

TEST_F(ScanFixture, RotationBeyondThirtyTwoBitsFailsTheRun) {
  // 3e9 is above 2147483647, the largest signed 32-bit value.
  Scenery("main.scn", {"include poles/p1.inc 1 1 2 3 3e9 end"});
  EXPECT_THROW(Scan(), RunFailure);
}

TEST_F(ScanFixture, MoreThanFiveThousandFilesFailTheRun) {
  std::vector<std::string> lines;
  // These files are never written, yet they count: main.scn plus 4999 names makes the 5000 that
  // still pass, and one more name fails the run.
  for (int i = 0; i < 4999; ++i) lines.push_back("include f" + std::to_string(i) + ".scm");
  Scenery("main.scn", lines);
  EXPECT_NO_THROW(Scan());
  EXPECT_EQ(files.size(), 5000u);
  lines.push_back("include one-more.scm");
  Scenery("main.scn", lines);
  EXPECT_THROW(Scan(), RunFailure);
}

TEST_F(ScanFixture, TwentyThousandAndFivePoles) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20005; ++i)
    lines.push_back("include poles/p1.inc 1 " + std::to_string(i) + " 0 0 0 end");
  Scenery("main.scn", lines);
  PoleTable poles = Scan();
  ASSERT_EQ(poles.size(), 20006u);
  EXPECT_EQ(poles[20005].x, 20004);
}

TEST_F(ScanFixture, BadFilesAreSkippedOrReadSafely) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
  std::string nul = "include poles/p1.inc 1 5 0 0 0 end\r\n";
  // The length argument keeps what follows the NUL byte, where a plain conversion would stop after
  // "inc". The line must give no pole: x = 6 is absent below.
  nul += std::string("inc\0lude poles/p1.inc 1 6 0 0 0 end\r\n", 38);
  std::string longLine(1 << 20, 'x');
  Scenery("main.scn",
          {"include missing.scm", "include tiny.scm", "include folder.scm", "include binary.scm",
           "include nulbyte.scm", "include long.scm", "include main.scn"});
  test::WriteFile(tmp / "scenery/tiny.scm", "inc");
  std::filesystem::create_directories(tmp.Path() / "scenery/folder.scm");
  test::WriteFile(tmp / "scenery/binary.scm", binary);
  // Not "nul.scm": Windows takes that for its null device.
  test::WriteFile(tmp / "scenery/nulbyte.scm", nul);
  // A mebibyte of x runs straight into include, and the pole with x = 7 must still be found.
  test::WriteFile(tmp / "scenery/long.scm",
                  longLine + "include poles/p1.inc 1 7 0 0 0 end\r\n" + longLine + "\r\n");
  PoleTable poles;
  ASSERT_NO_THROW(poles = Scan());
  ASSERT_EQ(poles.size(), 3u);
  EXPECT_EQ(poles[1].x, 5);
  EXPECT_EQ(poles[2].x, 7);
  // The missing file, the three-byte file and the folder are not announced as read.
  EXPECT_EQ(Read(),
            (std::vector<std::string>{"main.scn", "binary.scm", "nulbyte.scm", "long.scm"}));
}

}  // namespace
}  // namespace trelin
