/*
 * Runs trelin-cli on a temporary copy of the example and checks its exit status, its output and
 * the files it leaves. The status tells failures apart: 1 for a refused request, 2 for a wrong
 * number of arguments, 3 for a run or an output that failed. Wiring writes trelin.scm and dane.bin
 * into the program folder and install copies that module into the scenery folder, so a test of
 * install has to wire first.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

// A program folder whose configuration points at a copy of the example simulator folder.
class WireCli : public ::testing::Test {
 protected:
  void SetUp() override { CopyExample(tmp); }
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", tmp.Folder()});
    return RunCli(args, tmp.Path().string());
  }
  // Plants recognisable contents for ExpectUntouched to find again; 46 bytes is the length of one
  // pole's record in dane.bin.
  void Preexisting() {
    WriteFile(tmp / "trelin.scm", "old module\r\n");
    WriteFile(tmp / "dane.bin", std::string(46, 'x'));
  }
  void ExpectUntouched() {
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), "old module\r\n");
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), std::string(46, 'x'));
  }
  TempFolder tmp;
};

// A seed is read as decimal digits: 010 is ten (before, eight), 09 is nine (before, a failure
// after the check had passed it).
TEST_F(WireCli, SeedIsDecimal) {
  auto module = [&](const char* seed) {
    EXPECT_EQ(Run({"--quiet", "--seed", seed, "wire", "demo.scn"}).status, 0) << seed;
    return ReadFile(tmp / "trelin.scm");
  };
  EXPECT_EQ(module("010"), module("10"));
  // Read as octal, 010 would be 8 and these modules equal. The line also shows that the seed
  // counts at all, without which the equality above would prove nothing.
  EXPECT_NE(module("010"), module("8"));
  EXPECT_EQ(module("09"), module("9"));
}

// Output that cannot be written (stdout on /dev/full) is reported and ends with exit 3.
TEST_F(WireCli, FailingStdoutIsExitThree) {
  Run({"--quiet", "wire", "demo.scn"});
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"wire", "demo.scn"},
        {"scenes"},
        {"problems", "1"},
        {"calc", "include poles/mast1.inc 1 0 100 0 90 end"}}) {
    SCOPED_TRACE(args[0]);
    // Goes through the shell instead of Run, because stdout itself has to be the full device; the
    // quoting keeps the calc entry, with its spaces, one argument.
    std::string cmd = ShellQuote(TRELIN_CLI) + " --quiet --folder " + ShellQuote(tmp.Folder());
    for (const std::string& a : args) cmd += " " + ShellQuote(a);
    const int raw = std::system((cmd + " >/dev/full 2>" + ShellQuote(tmp / "err")).c_str());
    // std::system returns a wait status, not the exit code; a process ended by a signal gives -1
    // here and fails the comparison.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3);
    EXPECT_EQ(ReadFile(tmp / "err"), std::string(msg::kCannotWriteOutput) + "\n");
  }
}

TEST_F(WireCli, WiresTheExampleAndPrintsTheSummary) {
  CliRun run = Run({"--seed", "3", "wire", "demo.scn"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "słupy: 54  przęsła: 50  druty: 190  nieodrutowane z dwóch stron: 8  odwrócone: 2  "
            "skrzyżowane: 4  trakcja: 50  łańcuchy: 4  uskoki: 0  bez zasilania: 0\n");
  EXPECT_EQ(run.err, "");
  // One record of 46 bytes for each of the 54 poles in the summary, 2484 bytes in all.
  EXPECT_EQ(std::filesystem::file_size(tmp.Path() / "dane.bin"), 54u * 46);
  const std::string first = ReadFile(tmp / "trelin.scm");
  // The same seed gives the same module; another seed other sags.
  EXPECT_EQ(Run({"--quiet", "--seed", "3", "wire", "--", "demo.scn"}).status, 0);
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), first);
  EXPECT_EQ(Run({"--seed", "4", "wire", "DEMO.SCN"}).status, 0);
  EXPECT_NE(ReadFile(tmp / "trelin.scm"), first);
}

TEST_F(WireCli, RefusesWhatTheListCouldNotOffer) {
  Preexisting();
  WriteFile(tmp / "sim/scenery/Tracks/luk.scn.bak", "x");
  for (const char* name : {"missing.scn", "Tracks/Luk.scm", "../trelin.ini", ""}) {
    SCOPED_TRACE(name);
    // The empty name still counts as an argument, so it is refused as an unknown scenery with 1,
    // not as wrong usage with 2.
    CliRun run = Run({"wire", name});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("Nie ma takiej scenerii w katalogu scenery: ") + name +
                           "\nKatalog scenery: " + tmp.Folder() +
                           "sim/scenery/ (jego scenerie wypisuje trelin-cli scenes).\n");
    ExpectUntouched();
  }
}

TEST_F(WireCli, RefusesWithoutAUsableSceneryFolder) {
  Preexisting();
  std::filesystem::rename(tmp.Path() / "sim/scenery", tmp.Path() / "sim/other");
  CliRun run = Run({"wire", "demo.scn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("Brak podkatalogu SCENERY.\n", 0), 0u) << run.err;
  ExpectUntouched();
  // The scenery folder is still missing here, so the message expected below also shows that the
  // configuration is checked first.
  std::filesystem::remove(tmp.Path() / "trelin.ini");
  run = Run({"wire", "demo.scn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("Brak pliku trelin.ini\n", 0), 0u) << run.err;
  ExpectUntouched();
  EXPECT_EQ(Run({"scenes"}).status, 1);
}

TEST_F(WireCli, RunFailureExitsThree) {
  // The file exists under a valid name, so the refusal with 1 does not apply; the rotation of 3e9
  // makes the run itself fail.
  WriteFile(tmp / "sim/scenery/bad.scn", "include poles/mast1.inc 1 0 100 0 3e9 end\r\n");
  CliRun run = Run({"wire", "bad.scn"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "Wystąpił błąd. Dalsze działanie programu zostało przerwane.\n");
}

TEST_F(WireCli, InstallPutsTheModuleIntoTheScenery) {
  const std::string scenery = ReadFile(tmp / "sim/scenery/demo.scn");
  CliRun run = Run({"install", "demo.scn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Brak pliku: " + (tmp / "trelin.scm") + "\n");
  ASSERT_EQ(Run({"--quiet", "wire", "demo.scn"}).status, 0);

  run = Run({"install", "DEMO.SCN"});  // as the list names it
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Wstawiono trelin.scm do katalogu scenerii i dołączono go do scenerii demo.scn.\n");
  EXPECT_EQ(ReadFile(tmp / "sim/scenery/trelin.scm"), ReadFile(tmp / "trelin.scm"));
  EXPECT_EQ(ReadFile(tmp / "sim/scenery/demo.scn"), scenery + "include trelin.scm end\r\n");
  // A repeated install finds the include and adds no second line, yet it still counts as a change
  // to undo.
  run = Run({"install", "demo.scn"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Wstawiono trelin.scm do katalogu scenerii; dołącza go już sceneria demo.scn.\n");
  EXPECT_EQ(ReadFile(tmp / "sim/scenery/demo.scn"), scenery + "include trelin.scm end\r\n");

  // Undo takes each install back; a scenery that the list could not offer is refused.
  EXPECT_EQ(Run({"undo"}).status, 0);
  // Three changes were kept, the wiring and two installs; undo takes the newest first, so two
  // calls lead back to the state just after the wiring.
  EXPECT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(ReadFile(tmp / "sim/scenery/demo.scn"), scenery);
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "sim/scenery/trelin.scm"));
  run = Run({"install", "missing.scn"});
  EXPECT_EQ(run.status, 1);
  const std::string missing = "Nie ma takiej scenerii w katalogu scenery: missing.scn\n";
  EXPECT_EQ(run.err.substr(0, missing.size()), missing);
  EXPECT_EQ(Run({"install"}).status, 2);
}

TEST_F(WireCli, ScenesAndUsage) {
  WriteFile(tmp / "sim/scenery/Zima.SCN", "// winter\r\n");
  WriteFile(tmp /
                "sim/scenery/\xAF"
                "yrard\xF3w.scn",
            "// Windows-1250\r\n");
  WriteFile(tmp / "sim/scenery/Łódź.scn", "// UTF-8\r\n");
  WriteFile(tmp / "sim/scenery/aaa.scn", "// a\r\n");
  // By byte values Zima.SCN would lead the list, since capital Z comes before small a; the
  // expected order ignores case and puts Ż after Z.
  CliRun run = Run({"scenes"});
  EXPECT_EQ(run.status, 0);
  // The order of the Polish alphabet; each name in the console's UTF-8, whatever its bytes.
  EXPECT_EQ(run.out, "aaa.scn\ndemo.scn\nŁódź.scn\nZima.SCN\nŻyrardów.scn\n");
  // A name is taken back as it was printed, also one whose file is named in Windows-1250.
  for (const char* typed : {"Żyrardów.scn", "żyrardów.SCN", "\xAFyrard\xF3w.scn"}) {
    SCOPED_TRACE(typed);
    run = Run({"wire", typed});
    EXPECT_EQ(run.status, 0) << run.err;
    // These sceneries hold only a comment, so this also shows that a run without a single pole
    // succeeds.
    const std::string none = "słupy: 0  przęsła: 0";
    EXPECT_EQ(run.out.substr(0, none.size()), none);
  }
  EXPECT_EQ(Run({"wire"}).status, 2);
  EXPECT_EQ(Run({"wire", "a.scn", "b.scn"}).status, 2);
  EXPECT_EQ(Run({"scenes", "x"}).status, 2);
}

}  // namespace
}  // namespace trelin::test
