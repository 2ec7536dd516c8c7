// trelin-cli electrify: the tracks by the section or by --tracks, its summary, its refusals and
// the usage it checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_test_support.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

// A 1000 m line and a 300 m siding 100 m beside it, straight along +x.
const char* kScenery =
    "node -1 0 szlak track normal 1000 1.435 0.2 0.15 20 0 flat unvis 0 0 0 0 0 0 0 0 0 0 1000 0 "
    "0 0 0 endtrack\r\n"
    "node -1 0 bocznica track normal 300 1.435 0.2 0.15 20 0 flat unvis 0 0 100 0 0 0 0 0 0 0 300 "
    "0 100 0 0 endtrack\r\n";

// Each test gets a fresh fixture object, so also its own program folder with a newly written
// scenery and trelin.ini. Runs within one test share that folder: what one run writes is still
// there for the next.
class ElectrifyCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scenery must lie in scenery/ below the folder that Ini gives under [Sciezka dostepu];
    // the tests then name it by its bare file name.
    WriteFile(tmp / "sim/scenery/linia.scn", kScenery);
    // One left mast model is enough for a run. No anchor model is set here, yet the summaries
    // below still count anchors.
    Ini("maszt_lewy=maszt.inc");
  }
  // Rewrites the whole trelin.ini, so a later call replaces the earlier [Elektryfikacja] section
  // instead of adding to it. The text goes in as it stands: to give two keys, the caller puts
  // "\r\n" between them.
  void Ini(const std::string& electrify) {
    WriteFile(tmp / "trelin.ini", CrLf({"[Sciezka dostepu]",
                                        (tmp.Path() / "sim").string(),
                                        "",
                                        "[Maksymalna odleglosc miedzy slupami]",
                                        "115",
                                        "",
                                        "[Minimalna odleglosc miedzy slupami]",
                                        "10",
                                        "",
                                        "[Wartosc ugiecia]",
                                        "0.6",
                                        "",
                                        "[Maksymalny procent zmiany ugiecia]",
                                        "20",
                                        "",
                                        "[Ilosc krokow na jeden narysowny drut]",
                                        "8",
                                        "",
                                        "[Przedzial przy ktorym nastapi symulowany obrot slupa o "
                                        "180 stopni]",
                                        "170 190",
                                        "",
                                        "[Przedzial roznicy wysokosci identyfikacji krzyzowania "
                                        "drutow]",
                                        "0 0.2",
                                        "",
                                        "[Maksymalna ilosc linii w deklaracli LINE]",
                                        "40",
                                        "",
                                        "[Wartosc node]",
                                        "1000",
                                        "",
                                        "[Wartosc R]",
                                        "30",
                                        "",
                                        "[Wartosc G]",
                                        "30",
                                        "",
                                        "[Wartosc B]",
                                        "30",
                                        "",
                                        "[Grubosc linii]",
                                        "2",
                                        "",
                                        "[Dobor sasiadow wedlug torow]",
                                        "1.0",
                                        "",
                                        "[Elektryfikacja]",
                                        electrify,
                                        "",
                                        "[Konfiguracja slupow]",
                                        "maszt.inc 1 2 3 4",
                                        "-0.3 0 0",
                                        "0.3 0 0.6",
                                        "Obrot=X"}));
  }
  // Takes the arguments by value because it puts the global options before them: {"electrify",
  // "linia.scn"} becomes --folder, the folder, --seed 5, electrify, linia.scn. The table of cases
  // keeps its own lists unchanged.
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", tmp.Folder(), "--seed", "5"});
    return RunCli(args, tmp.Path().string());
  }
  TempFolder tmp;
};

TEST_F(ElectrifyCli, EveryRailTrackOrThoseThePatternsName) {
  // Without --tracks and without a tory key both tracks are wired. The mast total includes the
  // anchors: 15 + 2 on the line and 5 + 2 on the siding make 24, with 4 anchors. rfind from
  // position 0 can match only at the start, so it tests a prefix, and the number of spans stays
  // open.
  CliRun run = Run({"electrify", "linia.scn"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The line: 15 masts and 2 anchors; the siding: 25, 95, 165, 235 and 275 m with its anchors.
  EXPECT_EQ(run.out.rfind("maszty: 24  kotwy: 4  naprężenia: 2  bramki: 0  przęsła: ", 0), 0u)
      << run.out;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_TRUE(std::filesystem::exists(tmp / "trelin-maszty.scm"));
  // Three ways to pick the line alone, 15 + 2 = 17 masts: the plain name, a pattern in the other
  // letter case, and a list parted by semicolons whose first pattern fits neither track.
  for (const char* tracks : {"szlak", "SZ*", "x?;szl?k"}) {
    SCOPED_TRACE(tracks);
    // --quiet stands before the command, among the global options, and the summary is still
    // printed.
    run = Run({"--quiet", "electrify", "linia.scn", "--tracks", tracks});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("maszty: 17  kotwy: 2  naprężenia: 1  bramki: 0  ", 0), 0u) << run.out;
  }
  // The section's own patterns, when --tracks is not given.
  Ini("maszt_lewy=maszt.inc\r\ntory=bocz*");
  // bocz* picks only the siding: 5 masts and 2 anchors give 7.
  run = Run({"electrify", "linia.scn"});
  EXPECT_EQ(run.out.rfind("maszty: 7  kotwy: 2  ", 0), 0u) << run.out;
  // The section still says tory=bocz*, so a count of zero shows that --tracks replaces those
  // patterns and is not added to them. This is also the form with an equals sign.
  run = Run({"electrify", "linia.scn", "--tracks=nic"});
  EXPECT_EQ(run.out.rfind("maszty: 0  kotwy: 0  naprężenia: 0  bramki: 0  przęsła: 0", 0), 0u)
      << run.out;
}

TEST_F(ElectrifyCli, RefusedOrMisusedItChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // 2 for a command line that is itself wrong, 1 for a well-formed command that cannot be
    // carried out.
    int status;
    std::string err;  // its first line, when it matters
  } cases[] = {
      {"no scenery", {"electrify"}, 2, ""},
      {"two sceneries", {"electrify", "linia.scn", "inna.scn"}, 2, ""},
      {"--tracks without patterns", {"electrify", "linia.scn", "--tracks"}, 2, ""},
      {"an option it does not know", {"electrify", "linia.scn", "--wszystko"}, 2, ""},
      {"no such scenery",
       {"electrify", "brak.scn"},
       1,
       "Nie ma takiej scenerii w katalogu scenery: brak.scn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.err.empty()) {
      // If the message has no line break, find gives npos and substr takes the whole text.
      EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
    }
    // All cases share one folder and none may succeed, so a file left by one case would fail the
    // later ones too.
    EXPECT_FALSE(std::filesystem::exists(tmp / "trelin-maszty.scm"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "trelin.scm"));
  }
  // Now the section names an anchor model but no mast. The scenery exists, so the refusal comes
  // from the configuration alone.
  Ini("kotwa=maszt.inc");
  const CliRun run = Run({"electrify", "linia.scn"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Sekcja [Elektryfikacja] pliku trelin.ini nie podaje modelu masztu (maszt_lewy albo "
            "maszt_prawy): nie ma czego postawić. Nic nie zmieniono.\n");
  EXPECT_FALSE(std::filesystem::exists(tmp / "trelin.scm"));
  // Both help texts are asked for while the section still lacks a mast model, so they must not
  // depend on it.
  EXPECT_NE(Run({"--help"}).out.find("  electrify SCENERIA"), std::string::npos);
  EXPECT_EQ(Run({"electrify", "--help"})
                .out.rfind("Użycie: trelin-cli electrify SCENERIA [--tracks WZORCE]\n", 0),
            0u);
}

}  // namespace
}  // namespace trelin::test
