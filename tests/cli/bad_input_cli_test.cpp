// Bad input through trelin-cli: arguments that are no usable identifiers, seeds, entries or
// scenery names, a missing program folder and folders where files should be, as the table of
// docs/zle-dane.md lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "core/editing_support.h"

namespace trelin::test {
namespace {

using Args = std::vector<std::string>;

class BadInputCli : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole(), tmp / "copy.scm"));
    WriteFile(tmp / "dane.bin", DataBytes(PoleRow(10)));
    WriteFile(tmp / "trelin.scm", CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
  }
  CliRun Run(Args args, const std::string& folder = "") {
    args.insert(args.begin(), {"--folder", folder.empty() ? tmp.Folder() : folder, "--quiet"});
    return RunCli(args, scratch.Path().string());
  }
  // Every file of the program folder with its content, the lock file aside.
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(tmp.Path()))
      if (e.path().filename() != "trelin.lock")  // the one file any command may create
        files.push_back(e.path().filename().string() + "=" +
                        (e.is_directory() ? "<folder>" : ReadFile(e.path().string())));
    std::sort(files.begin(), files.end());
    return files;
  }

  TempFolder tmp, scratch;
};

struct RefusalCase {
  Args args;
  int status;
  std::string err;
};

// Identifiers that name no record: refused with the message of the box that holds them, and the
// identifiers that dane.bin holds.
TEST_F(BadInputCli, Identifiers) {
  const std::string range = "Słupy mają numery od 2 do 11.\n";
  const std::string bad1 = std::string(msg::kBadPole1) + "\n" + range,
                    bad2 = std::string(msg::kBadPole2) + "\n" + range;
  const RefusalCase cases[] = {
      {{"link", "NaN", "3"}, 1, bad1},
      {{"link", "", "3"}, 1, bad1},
      {{"link", "abc", "def"}, 1, bad1},
      {{"link", "3", "-1"}, 1, bad2},
      {{"link", "2147483648", "3"}, 1, bad1},
      {{"link", "3", "4294967298"}, 1, bad2},
      {{"link", "9223372036854775808", "3"}, 1, bad1},
      {{"link", "1e30", "2"}, 1, bad1},
      {{"link", "1e400", "2"}, 1, bad1},
      {{"link", "-1e400", "2"}, 1, bad1},
      {{"link", "12", "2"}, 1, bad1},
      {{"unlink", "2", "1e30"}, 1, bad2},
      {{"unlink", "-2147483649", "3"}, 1, bad1},
      {{"unlink", "NaN", "NaN"}, 1, bad1},
      {{"unlink", "3", "3.99"}, 1, std::string(msg::kSamePoles) + "\n"},
  };
  const std::vector<std::string> before = Files();
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
    CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(Files(), before);
}

// A program folder that does not exist: every command says what it misses and where it looked,
// and creates nothing.
TEST_F(BadInputCli, MissingProgramFolder) {
  const std::string missing = tmp.Folder() + "missing/";
  const std::string noIni = std::string(msg::kNoIni) + "\nSzukano w katalogu programu: " + missing +
                            " (inny katalog programu wskaż opcją --folder).\n";
  const std::string noData = std::string(msg::kNoData) +
                             "\nSzukano w katalogu programu: " + missing +
                             ". Najpierw odrutuj scenerię (trelin-cli wire).\n";
  const RefusalCase cases[] = {
      {{"wire", "a.scn"}, 1, noIni},
      {{"link", "2", "3"}, 1, noIni + noData},
      {{"unlink", "2", "3"}, 1, noIni + noData},
      {{"prune"}, 1, ""},
      {{"calc", "include poles/mast.inc end 1 2 3 4"},
       1,
       noIni + msg::kCalcUnknownModel + "poles\\mast.inc" + msg::kCalcUnknownModelSuffix + "\n"},
      {{"scenes"}, 1, noIni},
      {{"check"}, 1, noIni},
      {{"problems", "1"}, 1, noData},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.args[0]);
    CliRun run = Run(c.args, missing);
    EXPECT_EQ(run.status, c.status);
    if (c.err.empty())
      EXPECT_EQ(run.err.substr(0, noIni.size()), noIni);
    else
      EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
}

// A folder where dane.bin should be: as if there were no dane.bin.
TEST_F(BadInputCli, PoleDataIsAFolder) {
  std::filesystem::remove(tmp / "dane.bin");
  std::filesystem::create_directory(tmp / "dane.bin");
  const std::string noData = std::string(msg::kNoData) +
                             "\nSzukano w katalogu programu: " + tmp.Folder() +
                             ". Najpierw odrutuj scenerię (trelin-cli wire).\n";
  const std::vector<std::string> before = Files();
  for (const Args& args :
       {Args{"link", "2", "3"}, Args{"unlink", "2", "3"}, Args{"problems", "1"}}) {
    SCOPED_TRACE(args[0]);
    CliRun run = Run(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, noData);
  }
  EXPECT_EQ(Files(), before);
}

// dane.bin of random bytes: the problem poles are listed as the records hold them, NaN and all,
// seven words a line.
TEST_F(BadInputCli, ProblemsOverRandomRecords) {
  std::string noise;
  for (int i = 0; i < 46 * 40 + 7; ++i) noise += static_cast<char>((i * 197 + 11) & 0xFF);
  WriteFile(tmp / "dane.bin", noise);
  for (const char* mode : {"1", "2", "3"}) {
    SCOPED_TRACE(mode);
    CliRun run = Run({"problems", mode});
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
    std::size_t lines = 0;
    for (std::size_t at = 0, end; at < run.out.size(); at = end + 1, ++lines) {
      end = run.out.find('\n', at);
      ASSERT_NE(end, std::string::npos);
      const std::string line = run.out.substr(at, end - at);
      EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 6) << line;
    }
    EXPECT_LE(lines, 40u);
  }
}

// The seed must be a whole number of 64 bits: anything else is wrong usage, not a seed that
// CLI11 would have made of it (-1 and 2^64 both as 18446744073709551615).
TEST_F(BadInputCli, Seed) {
  const std::string entry = "include poles/mast.inc end 100 10 200 0";
  for (const char* seed : {"-1", "18446744073709551616", "1e3", "0x10", "+5", " 5", "5x"}) {
    SCOPED_TRACE(seed);
    CliRun run = Run({"--seed", seed, "calc", entry});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(msg::kBadSeed) + seed + "\nPomoc: trelin-cli --help\n");
    EXPECT_EQ(run.out, "");
  }
  CliRun empty = Run({"--seed", "", "calc", entry});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.err, "Opcja --seed wymaga wartości.\nPomoc: trelin-cli --help\n");
  for (const char* seed : {"0", "18446744073709551615", "007"}) {
    SCOPED_TRACE(seed);
    CliRun run = Run({"--seed", seed, "calc", entry});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "100.8 14.94 200\n99.2 14.94 200\n");
  }
}

// Entries of the calculator that give nothing: exit 1 and no output.
// Entries that give no result: exit 1, no output, and why on stderr, as the window's status
// line says it.
TEST_F(BadInputCli, CalculatorEntries) {
  const std::string mast = "include poles/mast.inc end ";
  const std::string longModel(100000, 'm');
  const std::string badNumber = std::string(msg::kCalcBadNumber) + "\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", std::string(msg::kCalcEmpty) + "\n"},
      {"   ", std::string(msg::kCalcEmpty) + "\n"},
      // The model's bytes in the sceneries' code page, shown in the console's UTF-8.
      {"\xff\xfe\x80",
       msg::kCalcUnknownModel + std::string("˙ţ€") + msg::kCalcUnknownModelSuffix + "\n"},
      {mast + "1e400 10 200 0", badNumber},
      {mast + "100 10 200 0 1e308", badNumber},
      {mast + "100 10 200 2147483648", badNumber},
      {mast + "1e12 10 200 0", badNumber},
      {"include " + longModel + " 1 2 3 4",
       msg::kCalcUnknownModel + longModel + msg::kCalcUnknownModelSuffix + "\n"},
  };
  for (const auto& [entry, why] : cases) {
    SCOPED_TRACE(entry.substr(0, 60));
    CliRun run = Run({"calc", entry});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, why);
  }
}

// A scenery name that names a folder of the scenery folder: the list could not offer it.
TEST_F(BadInputCli, SceneryThatIsAFolder) {
  std::filesystem::create_directories(tmp.Path() / "sim" / "scenery" / "dir.scn");
  WriteFile(tmp / "trelin.ini",
            EditingIni(TwoWirePole()) + CrLf({"[Sciezka dostepu]", tmp.Folder() + "sim"}));
  const std::vector<std::string> before = Files();
  CliRun run = Run({"wire", "dir.scn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Nie ma takiej scenerii w katalogu scenery: dir.scn\nKatalog scenery: " + tmp.Folder() +
                "sim/scenery/ (jego scenerie wypisuje trelin-cli scenes).\n");
  EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace trelin::test
