// The track-guided mode from the command line: the roles of its poles kept in dane.rol in the
// same change as dane.bin, counted by every user of the map's first mode, removed by a run of
// the other rules, restored by undo, and never paired with another dane.bin.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "cli/cli_test_support.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

// Seven line masts 50 m apart whose wire points lie on one straight track: one wire, ended at
// both end poles, which have one span each by design.
const char* kLine =
    "node -1 0 t1 track normal 300 1.435 0.2 0.15 20 0 flat unvis 0 0 0 0 0 0 0 0 0 0 300 0 0 0 0 "
    "endtrack\n";

class TrackModeCli : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyExample(tmp);
    std::string scenery = kLine;
    for (int i = 0; i < 7; ++i)
      scenery += "include poles/mast1.inc 1 " + std::to_string(50 * i) + " 0 1.6 90 0 0 end\n";
    WriteFile(tmp / "sim/scenery/tory.scn", scenery);
    plain_ = ReadFile(tmp / "trelin.ini");
    tracks_ = plain_ + "\r\n[Dobor sasiadow wedlug torow]\r\n1.0\r\n";
  }
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", tmp.Folder(), "--seed", "5"});
    return RunCli(args, tmp.Path().string());
  }
  void ByTracks(bool on) { WriteFile(tmp / "trelin.ini", on ? tracks_ : plain_); }
  bool HasRoles() const { return std::filesystem::exists(tmp / "dane.rol"); }
  TempFolder tmp;
  std::string plain_, tracks_;
};

TEST_F(TrackModeCli, WireEndsAreSoundWhileTheRolesMatchTheirData) {
  const std::string allWired = "Wszystkie słupy są odrutowane z dwóch stron\n";
  ByTracks(true);
  CliRun run = Run({"wire", "tory.scn"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "słupy: 7  przęsła: 6  druty: 24  nieodrutowane z dwóch stron: 0  odwrócone: 0  "
            "skrzyżowane: 0  trakcja: 6  łańcuchy: 1  uskoki: 0  bez zasilania: 0  tory: 1  "
            "słupy przy torach: 7  słupy boczne: 0  konstrukcje: 0  "
            "słupy bez toru: 0  słupy podwójne: 0  odrzucone węzły: 0\n");
  EXPECT_TRUE(HasRoles());
  EXPECT_EQ(Run({"problems", "1"}).err, allWired);

  // The same poles by the nearest-pole rule: the same spans, but nothing says that the ends
  // are meant, and the run takes dane.rol away in its change.
  ByTracks(false);
  ASSERT_EQ(Run({"--quiet", "wire", "tory.scn"}).status, 0);
  EXPECT_FALSE(HasRoles());
  const std::string ends = Run({"problems", "1"}).out;
  EXPECT_EQ(ends, "2 0 1.6 0 1 0 0\n8 300 1.6 0 1 0 0\n");

  // Undo brings the track run back whole, its roles too.
  ASSERT_EQ(Run({"--quiet", "undo"}).status, 0);
  EXPECT_TRUE(HasRoles());
  EXPECT_EQ(Run({"problems", "1"}).err, allWired);

  // A dane.bin of as many records from elsewhere (one pole moved) does not take these roles;
  // a link only changes counts and marks, and keeps them.
  const std::string data = ReadFile(tmp / "dane.bin");
  std::string moved = data;
  moved[0] ^= 1;
  WriteFile(tmp / "dane.bin", moved);
  const std::string flagged = Run({"problems", "1"}).out;
  EXPECT_EQ(std::count(flagged.begin(), flagged.end(), '\n'), 2) << flagged;
  WriteFile(tmp / "dane.bin", data);
  // A pair farther apart than the distance window is refused, and changes nothing.
  const CliRun far = Run({"--quiet", "link", "2", "8"});
  EXPECT_EQ(far.status, 1);
  EXPECT_EQ(far.err.rfind("Słupy o ID 2 i 8 stoją 300 m od siebie, poza przedziałem odległości z "
                          "pliku trelin.ini (od 30 do 70 m)",
                          0),
            0u)
      << far.err;
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  // So is a pair wired already; wired again after its removal, it keeps the roles.
  const CliRun twice = Run({"--quiet", "link", "2", "3"});
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err, "Przęsło 2-3 już istnieje.\n");
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  ASSERT_EQ(Run({"--quiet", "unlink", "2", "3"}).status, 0);
  EXPECT_EQ(Run({"problems", "1"}).out, "2 0 1.6 0 0 0 0\n3 50 1.6 0 1 0 0\n");
  ASSERT_EQ(Run({"--quiet", "link", "2", "3"}).status, 0);
  EXPECT_EQ(Run({"problems", "1"}).err, allWired);
  ASSERT_EQ(Run({"--quiet", "undo"}).status, 0);
  ASSERT_EQ(Run({"--quiet", "undo"}).status, 0);
  EXPECT_EQ(Run({"problems", "1"}).err, allWired);
}

// A run that finds poles and makes no span (here the largest distance's title is misspelt, so
// it reads 0) wired nothing: the summary warns of it, and no role excuses a pole, though every
// one of them ended up where the rule would end a wire.
TEST_F(TrackModeCli, ARunWithoutSpansReportsEveryPoleUnwired) {
  std::string ini = tracks_;
  const std::string title = "[Maksymalna odleglosc miedzy slupami]";
  ini.replace(ini.find(title), title.size(), "[Maksymalna odleglosc miedzy slupamy]");
  WriteFile(tmp / "trelin.ini", ini);
  CliRun run = Run({"--quiet", "wire", "tory.scn"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "słupy: 7  przęsła: 0  druty: 0  nieodrutowane z dwóch stron: 7  odwrócone: 0  "
            "skrzyżowane: 0  trakcja: 0  łańcuchy: 0  uskoki: 0  bez zasilania: 0  tory: 1  "
            "słupy przy torach: 7  słupy boczne: 0  konstrukcje: 0  słupy bez toru: 0  "
            "słupy podwójne: 0  odrzucone węzły: 0\n"
            "Uwaga: nie powstało żadne przęsło. Sprawdź w trelin.ini odległości między słupami "
            "(teraz od 30 do 0 m).\n");
  EXPECT_NE(run.err.find("Czy chodziło o [Maksymalna odleglosc miedzy slupami]?"),
            std::string::npos)
      << run.err;
  run = Run({"problems", "1"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7) << run.out;
}

}  // namespace
}  // namespace trelin::test
