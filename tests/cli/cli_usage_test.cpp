// The command line itself: help and version, options before or after the command, the words
// after "--", wrong usage in the program's own words, and what each command prints when it
// did something and when there was nothing to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "base/version.h"
#include "cli/cli_test_support.h"
#include "core/editing_support.h"

namespace trelin::test {
namespace {

using Args = std::vector<std::string>;

class CliUsage : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole(), tmp / "copy.scm"));
    WriteFile(tmp / "dane.bin", DataBytes(PoleRow(10)));
    WriteFile(tmp / "trelin.scm", CrLf(Join({Declaration(2, 3), Declaration(5, 7)})));
  }
  // With the program folder given first; `args` may give options of their own anywhere.
  CliRun Run(Args args) {
    args.insert(args.begin(), {"--folder", tmp.Folder()});
    return RunCli(args, scratch.Path().string());
  }
  CliRun RunBare(const Args& args) { return RunCli(args, scratch.Path().string()); }

  TempFolder tmp, scratch;
};

struct Case {
  Args args;
  int status;
  std::string out, err;
};

TEST_F(CliUsage, HelpListsEveryCommandOnStdout) {
  const CliRun help = RunBare({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind(std::string("Trelin ") + kVersion + ": ", 0), 0u) << help.out;
  const std::size_t commands = help.out.find("\nPolecenia:\n");
  const std::size_t options = help.out.find("\nOpcje");
  ASSERT_NE(commands, std::string::npos);
  ASSERT_NE(options, std::string::npos);
  const std::string list = help.out.substr(commands, options - commands);
  for (const char* command :
       {"wire SCENERIA ", "link ID1 ID2 ", "unlink ID1 ID2 ", "prune ", "calc WPIS ", "scenes ",
        "problems TRYB ", "undo ", "plan PLIK.svg ", "install SCENERIA ", "check "}) {
    SCOPED_TRACE(command);
    EXPECT_NE(list.find("\n  " + std::string(command)), std::string::npos);
  }
  for (const char* word : {"--folder KATALOG", "--seed N", "--quiet", "-h, --help", "--version",
                           "Kody wyjścia:", "  3  błąd"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
  // The same text for -h, and with the options around it.
  EXPECT_EQ(RunBare({"-h"}).out, help.out);
  EXPECT_EQ(Run({"--quiet", "--help"}).out, help.out);
}

TEST_F(CliUsage, CommandHelpIsTheCommandsOwn) {
  // Before, `wire --help` looked for a scenery named so, and `plan --help` printed the argument
  // library's words.
  const std::pair<Args, std::string> cases[] = {
      {{"wire", "--help"}, "Użycie: trelin-cli wire SCENERIA\n\nDrutuje całą scenerię"},
      {{"plan", "--help"},
       "Użycie: trelin-cli plan PLIK.svg [--centre ID] [--radius M] [--no-tracks]\n\n"},
      {{"link", "2", "-h"}, "Użycie: trelin-cli link ID1 ID2\n\nŁączy przęsłem"},
      {{"check", "--help"}, "Użycie: trelin-cli check\n\nCzyta trelin.ini"},
  };
  const std::string module = ReadFile(tmp / "trelin.scm");
  for (const auto& [args, start] : cases) {
    SCOPED_TRACE(args[0]);
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, start.size()), start);
  }
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
}

TEST_F(CliUsage, VersionIsTheProjects) {
  for (const Args& args : {Args{"--version"}, Args{"scenes", "--version"}}) {
    const CliRun run = RunBare(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("trelin-cli ") + kVersion + "\n");
    EXPECT_EQ(run.err, "");
  }
}

// Every usage error in Polish, with where to look next; nothing of the argument library.
TEST_F(CliUsage, WrongUsageInTheProgramsWords) {
  const std::string help = "Pomoc: trelin-cli --help\n";
  const auto usage = [](const std::string& command, const std::string& arguments) {
    return "Użycie: trelin-cli " + command + (arguments.empty() ? "" : " " + arguments) +
           "\nPomoc: trelin-cli " + command + " --help\n";
  };
  const std::string plan = "PLIK.svg [--centre ID] [--radius M] [--no-tracks]";
  const Case cases[] = {
      {{}, 2, "", "Nie podano polecenia.\n" + help},
      {{"--frob"}, 2, "", "Nieznana opcja: --frob\n" + help},
      {{"--frob", "scenes"}, 2, "", "Nieznana opcja: --frob\n" + help},
      {{"frob"}, 2, "", "Nieznane polecenie: frob\n" + help},
      {{"scenes", "--frob"}, 2, "", "Nieznana opcja: --frob\n" + usage("scenes", "")},
      {{"scenes", "x"}, 2, "", "Za dużo argumentów: x\n" + usage("scenes", "")},
      {{"link", "2"}, 2, "", "Brakuje argumentu: ID2\n" + usage("link", "ID1 ID2")},
      {{"link", "2", "3", "4"}, 2, "", "Za dużo argumentów: 4\n" + usage("link", "ID1 ID2")},
      {{"wire"}, 2, "", "Brakuje argumentu: SCENERIA\n" + usage("wire", "SCENERIA")},
      {{"plan", "a.svg", "b.svg"}, 2, "", "Za dużo argumentów: b.svg\n" + usage("plan", plan)},
      {{"plan", "a.svg", "--zoom"}, 2, "", "Nieznana opcja: --zoom\n" + usage("plan", plan)},
      {{"plan"}, 2, "", "Brakuje argumentu: PLIK.svg\n" + usage("plan", plan)},
      {{"problems", "5"},
       2,
       "",
       "Tryb to 1, 2 albo 3 (tryby mapy) albo 4 (sprawdzenia sieci trakcyjnej), a podano: 5\n" +
           usage("problems", "TRYB")},
      {{"--quiet=1", "scenes"}, 2, "", "Opcja --quiet nie przyjmuje wartości.\n" + help},
      {{"scenes", "--folder"}, 2, "", "Opcja --folder wymaga wartości.\n" + help},
      {{"--seed", "1", "scenes", "--seed", "2"},
       2,
       "",
       "Opcja --seed podana więcej niż raz.\n" + help},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& a : c.args) name += "[" + a + "]";
    SCOPED_TRACE(name);
    const CliRun run = RunBare(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// The options of the whole program count before or after the command, up to a "--"; every
// other word is an argument as it stands.
TEST_F(CliUsage, OptionsBeforeOrAfterTheCommand) {
  const CliRun scenes = Run({"scenes"});
  EXPECT_EQ(scenes.status, 1);
  EXPECT_EQ(scenes.err, std::string(msg::kCliNoSimulatorFolder) + "\n");
  for (const Args& args : {Args{"--quiet", "scenes"}, Args{"scenes", "--quiet"},
                           Args{"scenes", "--folder", tmp.Folder()}}) {
    const CliRun run = args[1] == "--folder" ? RunBare(args) : Run(args);
    EXPECT_EQ(run.status, scenes.status);
    EXPECT_EQ(run.err, scenes.err);
  }
  const std::string entry = "include poles/mast.inc end 100 10 200 0";
  const std::string lines = "100.8 14.94 200\n99.2 14.94 200\n";
  const Case cases[] = {
      {{"calc", entry, "--folder", tmp.Folder()}, 0, lines, ""},
      {{"calc", "--folder", tmp.Folder(), entry}, 0, lines, ""},
      // Unquoted, the entry arrives as words: it is still one entry.
      {{"--folder", tmp.Folder(), "calc", "include", "poles/mast.inc", "end", "100", "10", "200",
        "0"},
       0,
       lines,
       ""},
      // Past "--", "--folder" is part of the entry: a model named x.
      {{"--folder", tmp.Folder(), "calc", "--", "--folder", "x"},
       1,
       "",
       msg::kCalcUnknownModel + std::string("x") + msg::kCalcUnknownModelSuffix + "\n"},
      // A word that begins with "-" is the command's to check.
      {{"--folder", tmp.Folder(), "unlink", "-5", "3"},
       1,
       "",
       msg::kBadPole1 + std::string("\nSłupy mają numery od 2 do 11.\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const CliRun run = RunBare(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// What each changing command prints when it did its work, and when it had nothing to do.
TEST_F(CliUsage, EachCommandSaysWhatItDidOrThatThereWasNothingToDo) {
  WriteFile(tmp / "copy.scm", CrLf(Join({Declaration(2, 3, "copy"), Declaration(8, 9)})));
  const Case cases[] = {
      {{"undo"}, 1, "", "Nie ma czego cofnąć.\n"},
      {{"link", "3", "2"}, 1, "", "Przęsło 2-3 już istnieje.\n"},
      {{"unlink", "42", "44"}, 1, "", "Zły numer ID słupa 1\nSłupy mają numery od 2 do 11.\n"},
      {{"unlink", "4", "6"}, 1, "", "Nie znaleziono przęsła 4-6.\n"},
      {{"unlink", "7", "5"}, 0, "Usunięto przęsło 5-7.\n", ""},
      {{"--seed", "1", "link", "7", "5"}, 0, "Dodano przęsło 5-7.\n", ""},
      {{"undo"}, 0, "Cofnięto: Drutuj.\n", ""},
      {{"prune"}, 0, "Zachowano 1 deklaracji, usunięto 1.\n", ""},
      {{"problems", "2"}, 1, "", "Brak wirtualnie odwróconych słupów.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace trelin::test
