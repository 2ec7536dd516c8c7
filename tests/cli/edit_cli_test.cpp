/*
 * Runs the editing commands of trelin-cli as child processes on a temporary program folder and
 * compares exit status, stdout, stderr and the files left behind. The fixture writes the
 * configuration, the pole records and a module with spans 2-3 and 5-7 anew for each test. Within a
 * test the commands share that folder, so their order matters: each one starts from what the one
 * before left. The expected statuses are 1 for a refused command, 2 for wrong usage and 3 for a
 * run or a write that failed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "core/editing_support.h"

namespace trelin::test {
namespace {

using Lines = std::vector<std::string>;

class EditCli : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole(), tmp / "copy.scm"));
    WriteFile(tmp / "dane.bin", DataBytes(PoleRow(10)));
    WriteFile(tmp / "trelin.scm", CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
  }
  CliRun Run(Lines args) {
    // The options go in front of the command because some cases hold a "--", after which they
    // would count as arguments.
    args.insert(args.begin(), {"--folder", tmp.Folder(), "--quiet"});
    return RunCli(args, scratch.Path().string());
  }
  // trelin-cli in a child whose files may not grow beyond `limit` bytes (a full disk).
  CliRun RunWithFullDisk(const Lines& args, rlim_t limit) {
    const std::string out = scratch / "limited.out", err = scratch / "limited.err";
    int code = RunWithFileLimit(limit, [&] {
      std::vector<std::string> all = {TRELIN_CLI, "--folder", tmp.Folder(), "--quiet"};
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      // The pointers refer to the strings in `all`, so that list must be complete before the first
      // one is taken.
      for (std::string& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      execv(TRELIN_CLI, argv.data());
      // Reached only when execv fails; a successful execv never returns.
      return 127;
    });
    return CliRun{code, ReadFile(out), ReadFile(err)};
  }
  // Records are numbered one below the pole IDs: pole 5 is record 4 and pole 7 is record 6.
  std::int32_t Links(std::int64_t record) const {
    return RecordOf(ReadFile(tmp / "dane.bin"), record).LinkCount;
  }

  TempFolder tmp, scratch;
};

TEST_F(EditCli, WrongNumberOfArgumentsIsWrongUsage) {
  const Lines cases[] = {
      {"link", "2"}, {"link", "2", "3", "4"}, {"unlink"}, {"prune", "x"}, {"calc"}};
  // Compared after the loop to show that the arguments are refused before the module is touched.
  const std::string module = ReadFile(tmp / "trelin.scm");
  for (const Lines& args : cases) {
    SCOPED_TRACE(args.front() + " with " + std::to_string(args.size() - 1));
    EXPECT_EQ(Run(args).status, 2);
  }
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
}

TEST_F(EditCli, RefusalsPrintTheMessage) {
  const std::string module = tmp.Folder() + "trelin.scm";
  const std::string range = "Słupy mają numery od 2 do 11.\n";
  // IDs are cut to whole numbers, so 5 and 5.9 are the same pole. When both IDs are bad, as with
  // -5 and -7, only the first is reported. 12 lies just past the last pole, 11.
  struct Case {
    Lines args;
    std::string err;
  } cases[] = {
      {{"link", "-1", "3"}, msg::kBadPole1 + ("\n" + range)},
      {{"link", "--", "-1", "3"}, msg::kBadPole1 + ("\n" + range)},
      {{"link", "5", "5.9"}, std::string(msg::kSamePoles) + "\n"},
      {{"unlink", "3", "12"}, msg::kBadPole2 + ("\n" + range)},
      {{"unlink", "-5", "-7"}, msg::kBadPole1 + ("\n" + range)},
  };
  const std::string before = ReadFile(module), data = ReadFile(tmp / "dane.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadFile(module), before);
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  // Must follow the comparisons above, which still read the module. The IDs 5 and 7 are valid, so
  // the command gets as far as the absent file.
  std::filesystem::remove(module);
  CliRun run = Run({"unlink", "5", "7"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Brak pliku: " + module + "\n");
}

// Each says on stdout what it did; what finds nothing to do says so and is refused.
TEST_F(EditCli, LinkAndUnlinkSayWhatTheyDid) {
  const std::string module = ReadFile(tmp / "trelin.scm"), data = ReadFile(tmp / "dane.bin");
  // The poles are given in reverse order on purpose: a span is the same both ways, and messages
  // name the lower ID first.
  CliRun run = Run({"link", "7", "5"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Przęsło 5-7 już istnieje.\n");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  run = Run({"unlink", "7", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Usunięto przęsło 5-7.\n");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), CrLf(Declaration(2, 3)));
  EXPECT_EQ(Links(4), 1);
  EXPECT_EQ(Links(6), 1);
  run = Run({"--seed", "1", "link", "7", "5"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Dodano przęsło 5-7.\n");
  EXPECT_EQ(run.err, "");
  // Skips the declaration of 2-3 that stayed in front and reads the 12 bytes of the next header,
  // line end included. The new span is therefore appended, with its lower ID first.
  EXPECT_EQ(ReadFile(tmp / "trelin.scm").substr(CrLf(Declaration(2, 3)).size(), 12),
            "// 5-7 7-5\r\n");
  EXPECT_EQ(Links(4), 2);
  EXPECT_EQ(Links(6), 2);
  run = Run({"unlink", "5", "7"});
  EXPECT_EQ(run.out, "Usunięto przęsło 5-7.\n");
  run = Run({"unlink", "5", "7"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Nie znaleziono przęsła 5-7.\n");
  // Still 1 after the second unlink: a refused command must not lower the count again.
  EXPECT_EQ(Links(4), 1);
}

// A command that changes nothing keeps no undo generation, so that "undo" takes back the last
// real change.
TEST_F(EditCli, ANoOpKeepsNoUndoGeneration) {
  ASSERT_EQ(Run({"--seed", "1", "link", "2", "9"}).status, 0);
  const std::string linked = ReadFile(tmp / "trelin.scm");
  const CliRun run = Run({"unlink", "4", "8"});  // no such span: refused
  ASSERT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "Nie znaleziono przęsła 4-8.\n");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), linked);
  std::size_t generations = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.Path() / "trelin.undo"))
    generations += entry.path().extension() == ".gen";
  // The one generation is that of the link. Had the refused unlink kept another, the undo below
  // would bring back the linked module instead of the original one.
  EXPECT_EQ(generations, 1u);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
}

// Poles 2 and 4 exist, so the command passes the ID check and fails only in the run itself, hence
// 3 and not 1.
TEST_F(EditCli, EngineFailureIsExitThree) {
  WriteFile(tmp / "trelin.ini", EditingIni({}));  // record type 1 is not configured
  CliRun run = Run({"link", "2", "4"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, msg::kWarnFile +
                         (msg::kWarnNoPoleTypes + ("\n" + std::string(msg::kRunFailure))) + "\n");
}

TEST_F(EditCli, FailingWriteIsReportedAndChangesNothing) {
  // Big enough that temp.scm cannot be written within the limit.
  std::vector<std::vector<std::string>> parts = {Declaration(5, 7)};
  // Span 5-7 gives unlink something to remove, while the 200 others keep the rewritten module
  // large.
  for (int i = 0; i < 200; ++i) parts.push_back(Declaration(2, 3));
  const std::string module = CrLf(Join(parts)), data = ReadFile(tmp / "dane.bin");
  WriteFile(tmp / "trelin.scm", module);
  // The copy equals the module, so prune keeps every declaration and its output is just as large.
  WriteFile(tmp / "copy.scm", module);
  struct Case {
    Lines args;
    std::string err;
  } cases[] = {
      {{"unlink", "5", "7"}, std::string(msg::kCannotWrite) + msg::kFilesUnchanged + "\n"},
      {{"prune"}, std::string(msg::kCannotWrite) + msg::kModuleUnchanged + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    CliRun run = RunWithFullDisk(c.args, 4096);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
    // A partly written temporary file must not stay behind. The second case also relies on the
    // first leaving the folder as it was.
    EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "dane.tmp"));
  }
}

TEST_F(EditCli, Prune) {
  // Prune keeps the spans found in both files, with the text of the copy. Here 2-3 stays as
  // "edited", 5-7 goes because the copy lacks it, and 8-9 is not added because the module lacks
  // it.
  WriteFile(tmp / "copy.scm", CrLf(Join({Declaration(2, 3, "edited"), Declaration(8, 9)})));
  CliRun run = Run({"prune"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), CrLf(Declaration(2, 3, "edited")));
  // The window would end in silence; here the status says nothing was done.
  std::filesystem::remove(tmp / "copy.scm");
  run = Run({"prune"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err, "");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), CrLf(Declaration(2, 3, "edited")));
  // Over the key limit: refused.
  std::string many;
  // The same pair throughout, so repeats count towards the limit too.
  for (int i = 0; i < 50001; ++i) many += "// 2-3 3-2\r\n";
  WriteFile(tmp / "trelin.scm", many);
  WriteFile(tmp / "copy.scm", many);
  run = Run({"prune"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, std::string(msg::kTooManyPairs) + msg::kModuleUnchanged + "\n");
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), many);
}

TEST_F(EditCli, PruneReportsAConfigurationProblemOnce) {
  WriteFile(tmp / "trelin.ini", CrLf({"[Sciezka dostepu]", tmp.Folder() + "missing"}) +
                                    EditingIni(TwoWirePole(), tmp / "copy.scm"));
  WriteFile(tmp / "copy.scm", ReadFile(tmp / "trelin.scm"));
  CliRun run = Run({"prune"});
  EXPECT_EQ(run.status, 0);
  // Comparing the whole of stderr proves that the warning comes once; it does not stop the prune,
  // which still ends with 0.
  EXPECT_EQ(run.err, msg::kNoSceneryFolder + ("\nSzukano katalogu scenery w: " + tmp.Folder()) +
                         "missing/\n");
}

TEST_F(EditCli, CalcPrintsOneLinePerWire) {
  CliRun run = Run({"calc", "include poles/mast.inc end 100 10 200 0"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The wires lie 0.8 to either side of x = 100 and 4.94 above y = 10.
  EXPECT_EQ(run.out, "100.8 14.94 200\n99.2 14.94 200\n");
  // One number short: the entry is present as an argument but unusable, so the status is 1 and not
  // 2.
  run = Run({"calc", "include poles/mast.inc end 100 10 200"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace trelin::test
