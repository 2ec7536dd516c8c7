// The mistakes users make in trelin.ini, each on the example's configuration: what `check`
// warns of, that `wire` says the same once, and the poles and spans that the run then makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/messages.h"
#include "cli/cli_test_support.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

// Holds a fresh copy of the example for each test, so a test may overwrite trelin.ini or rename
// folders without touching another test's files. Tests derive their variants from the text in
// `ini`, write them back to tmp and then call Run.
class IniMistakesCli : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyExample(tmp);
    // Read back after CopyExample, so this is the text that the edits below search. It must
    // contain the path in `sim` spelled exactly as here, because two of the mistakes are made by
    // replacing that path.
    ini = ReadFile(tmp / "trelin.ini");
    sim = (tmp.Path() / "sim").string();
  }
  // Puts the global options before the command. The list is taken by value, so the caller's
  // arguments stay as they were. The seed is the same for every run, which lets a test compare the
  // modules of separate runs byte for byte.
  CliRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", tmp.Folder(), "--quiet", "--seed", "4"});
    return RunCli(args, scratch.Path().string());
  }
  TempFolder tmp, scratch;
  std::string ini, sim;
};

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // A text that is not found is reported as a failure but does not end the test: a gtest ASSERT
  // cannot be used in a function that returns a value. The check below then keeps replace() from
  // being called with npos, which would throw, and the text goes back unedited.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// "trelin.ini, wiersz N: " for the line of `ini` that holds `marker`, or `below` lines under
// it; "trelin.ini: " for no marker.
std::string Where(const std::string& ini, const std::string& marker, int below) {
  // Used for warnings that concern something absent from the file, which have no line to name.
  if (marker.empty()) return msg::kWarnFile;
  // The first occurrence counts, so a marker must be present in the text and must not appear
  // earlier than the line meant. Callers pass the edited text, since some markers exist only after
  // the edit.
  const std::size_t at = ini.find(marker);
  const auto line = std::count(ini.begin(), ini.begin() + static_cast<std::ptrdiff_t>(at), '\n');
  return "trelin.ini, wiersz " + std::to_string(line + 1 + below) + ": ";
}

// "słupy: N  przęsła: M  odwrócone: T  skrzyżowane: C" of the summary: what a setting changes.
std::string PolesAndSpans(const std::string& summary) {
  std::string out;
  // The later labels begin with the two spaces that separate the fields, so the pieces cut out
  // join up in the summary's own spacing.
  for (const std::string label : {"słupy: ", "  przęsła: ", "  odwrócone: ", "  skrzyżowane: "}) {
    const std::size_t at = summary.find(label);
    // A summary without one of the labels is returned whole, so the failed comparison shows what
    // the program really printed.
    if (at == std::string::npos) return summary;
    // The search for the closing space starts after the label, because the label holds spaces
    // itself. From "  przęsła: 50  " this keeps "  przęsła: 50".
    const std::size_t end = summary.find(' ', at + label.size());
    out += summary.substr(at, end - at);
  }
  return out;
}

// One row of the table: `edit` makes the faulty file from the good one, `marker` and `below` go to
// Where to build the start of the expected warning, and `result` is compared with what
// PolesAndSpans cuts from the output of `wire`.
struct Mistake {
  const char* name;
  // A std::function and not a plain function pointer, because some of the edits capture the
  // section title.
  std::function<std::string(const std::string& ini, const std::string& sim)> edit;
  std::string marker;   // a text of the line the warning names; "" for none
  int below;            // the line is that many under the marker's
  std::string warning;  // without the line; "" when the file reads as meant
  std::string result;   // "słupy: N  przęsła: M  odwrócone: T  skrzyżowane: C"
};

// Every row goes through `check` and then `wire` with the same edited file. Each edit starts from
// the untouched `ini`, so mistakes do not add up and each row expects at most one warning.
TEST_F(IniMistakesCli, EachMistakeIsWarnedOfAndItsResultIsAsSaid) {
  const std::string maxTitle = "[Maksymalna odleglosc miedzy slupami]";
  // `wired` is the result when the mistake does not alter the counts. `noSpans` is what remains
  // when the largest distance is read as empty or 0: the 54 poles are still found, but none are
  // joined.
  const std::string wired = "słupy: 54  przęsła: 50  odwrócone: 2  skrzyżowane: 4",
                    noSpans = "słupy: 54  przęsła: 0  odwrócone: 0  skrzyżowane: 0";
  const Mistake mistakes[] = {
      {"a title with Polish letters, in Windows-1250",
       [](const std::string& i, const std::string&) {
         // The literal is split after \x8C because a hex escape takes every hex digit that
         // follows, and the next letter, c, is one.
         return Replaced(i, "[Sciezka dostepu]",
                         "[\x8C"
                         "cie\xBFka dost\xEApu]");
       },
       "", 0, "", wired},
      {"a misspelt title",
       [&](const std::string& i, const std::string&) {
         // The real section is now missing as well, yet only the warning about the unknown title
         // is expected, not a second one about the absence.
         return Replaced(i, maxTitle, "[Maksymalna odleglosc miedzy slupamy]");
       },
       "slupamy", 0,
       "Nieznana sekcja [Maksymalna odleglosc miedzy slupamy]: program ją pomija. Czy chodziło o "
       "[Maksymalna odleglosc miedzy slupami]?",
       noSpans},
      {"the value on the second line under its title",
       [&](const std::string& i, const std::string&) {
         // The warning names the empty line and not the one with the value, hence the title as
         // marker and 1 below it.
         return Replaced(i, maxTitle + "\n70", maxTitle + "\n\n70");
       },
       maxTitle, 1,
       "W sekcji [Maksymalna odleglosc miedzy slupami] wiersz pod tytułem jest pusty, a wartość "
       "\"70\" stoi niżej: program czyta tylko wiersz zaraz pod tytułem, więc przyjmuje wartość "
       "pustą. Usuń pusty wiersz.",
       noSpans},
      {"a decimal comma",
       [](const std::string& i, const std::string&) {
         return Replaced(i, "[Wartosc ugiecia]\n0.6", "[Wartosc ugiecia]\n0,6");
       },
       "0,6", 0,
       "W sekcji [Wartosc ugiecia] liczba jest zapisana z przecinkiem (\"0,6\"): program czyta "
       "przecinek jako kropkę dziesiętną (\"0.6\").",
       wired},
      {"a value that is no number",
       [](const std::string& i, const std::string&) {
         // The search text is only the end of the title together with its value, so it must not
         // occur earlier in the file.
         return Replaced(i, "drut]\n8", "drut]\nosiem");
       },
       "osiem", 0,
       "W sekcji [Ilosc krokow na jeden narysowny drut] wartość \"osiem\" nie jest liczbą: "
       "program przyjmuje 0.",
       wired},
      {"an empty value the output cannot do without",
       [](const std::string& i, const std::string&) {
         // Only the number is removed. Its line end stays, so an empty line stands under the title
         // and is the one the warning names.
         return Replaced(i, "[Wartosc R]\n30", "[Wartosc R]\n");
       },
       "[Wartosc R]", 1,
       "Sekcja [Wartosc R] ma pusty wiersz wartości: program przyjmuje wartość pustą. Wpisz "
       "wartość w wierszu zaraz pod tytułem.",
       wired},
      {"a section left out",
       [](const std::string& i, const std::string&) { return WithoutSection(i, "[Wartosc B]"); },
       "", 0,
       "Brak sekcji [Wartosc B]: program przyjmuje wartość pustą. Dodaj sekcję [Wartosc B] z "
       "wartością w wierszu zaraz pod tytułem, np. \"30\".",
       wired},
      // Sections whose defaults change the run without a word in it: the warning says how.
      {"the largest distance left out",
       [&](const std::string& i, const std::string&) { return WithoutSection(i, maxTitle); }, "", 0,
       "Brak sekcji [Maksymalna odleglosc miedzy slupami]: program przyjmuje 0, więc nie "
       "powstanie żadne przęsło. Dodaj sekcję [Maksymalna odleglosc miedzy slupami] z wartością "
       "w wierszu zaraz pod tytułem, np. \"70\".",
       noSpans},
      {"the turn interval left out",
       [](const std::string& i, const std::string&) {
         // Poles and spans stay at 54 and 50, but with the interval 0 0 the reversed poles go from
         // 2 to 30 and the crossed spans from 4 to 26.
         return WithoutSection(
             i, "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]");
       },
       "", 0,
       "Brak sekcji [Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]: program "
       "przyjmuje 0 0, więc słup obrócony tak samo jak jego sąsiad uznaje za wirtualnie "
       "odwrócony o 180 stopni. Dodaj sekcję [Przedzial przy ktorym nastapi symulowany obrot "
       "slupa o 180 stopni] z wartością w wierszu zaraz pod tytułem, np. \"170 190\".",
       "słupy: 54  przęsła: 50  odwrócone: 30  skrzyżowane: 26"},
      {"the crossing interval left out",
       [](const std::string& i, const std::string&) {
         // Only the crossings change, from 4 to 0: no wires in the example meet at exactly the
         // same height.
         return WithoutSection(i, "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]");
       },
       "", 0,
       "Brak sekcji [Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]: program "
       "przyjmuje 0 0, więc za skrzyżowane uznaje tylko druty na dokładnie tej samej wysokości. "
       "Dodaj sekcję [Przedzial roznicy wysokosci identyfikacji krzyzowania drutow] z wartością "
       "w wierszu zaraz pod tytułem, np. \"0 0.2\".",
       "słupy: 54  przęsła: 50  odwrócone: 2  skrzyżowane: 0"},
      {"a type line with too few parameter positions",
       [](const std::string& i, const std::string&) {
         // With its type line skipped, the second type is unknown: 12 of the 54 poles and 10 of
         // the 50 spans are lost. The warning shows the path with backslashes although the file
         // has a slash.
         return Replaced(i, "poles/mast2.inc 2 3 4 5", "poles/mast2.inc 2 3 4");
       },
       "mast2.inc", 0,
       "Wiersz typu słupa \"poles\\mast2.inc 2 3 4\" ma mniej niż cztery numery parametrów (x, "
       "wysokość, y, obrót Z): program go pomija, a wiersze izolatorów pod nim dopisuje do typu "
       "poles\\mast1.inc.",
       "słupy: 42  przęsła: 40  odwrócone: 2  skrzyżowane: 4"},
      {"an insulator row with a letter for a digit",
       [](const std::string& i, const std::string&) {
         // The misspelt word is taken as 0, which is the number it stood for, so the counts do not
         // change here.
         return Replaced(i, "-3.5 0.0 5.6", "-3.5 O.0 5.6");
       },
       "O.0", 0,
       "Wiersz izolatora \"-3.5 O.0 5.6 J\" ma słowo, które nie jest liczbą: program przyjmuje "
       "x y z = -3.5 0 5.6.",
       wired},
      {"no pole types",
       [](const std::string& i, const std::string&) {
         // Even with no types at all `wire` is expected to exit with 0 and report zero poles.
         return WithoutSection(i, "[Konfiguracja slupow]");
       },
       "", 0, msg::kWarnNoPoleTypes, "słupy: 0  przęsła: 0  odwrócone: 0  skrzyżowane: 0"},
      {"quotes around the simulator folder",
       [](const std::string& i, const std::string& s) { return Replaced(i, s, '"' + s + '"'); },
       "\"", 0,
       "W sekcji [Sciezka dostepu] ścieżka jest w cudzysłowie: program czyta ją bez cudzysłowu.",
       wired},
      {"the scenery folder given for the simulator's",
       [](const std::string& i, const std::string& s) { return Replaced(i, s, s + "/scenery"); },
       "/scenery", 0,
       "Sekcja [Sciezka dostepu] wskazuje katalog scenery, a nie główny katalog symulatora: "
       "program bierze katalog nad nim, " +
           sim + "/.",
       wired},
  };
  // The module made from the unedited file is the reference for the comparison at the end of the
  // test.
  WriteFile(tmp / "trelin.ini", ini);
  ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
  const std::string intended = ReadFile(tmp / "trelin.scm");
  for (const Mistake& m : mistakes) {
    SCOPED_TRACE(m.name);
    const std::string edited = m.edit(ini, sim);
    WriteFile(tmp / "trelin.ini", edited);
    // Stays empty for a row without a warning, which then also demands that `wire` writes nothing
    // to its error output.
    const std::string line =
        m.warning.empty() ? "" : Where(edited, m.marker, m.below) + m.warning + "\n";
    const CliRun check = Run({"check"});
    // `check` exits with 1 as soon as there is a warning, but prints it in its normal output.
    // `wire` below exits with 0 all the same and sends the warning to the error output.
    EXPECT_EQ(check.status, m.warning.empty() ? 0 : 1);
    EXPECT_EQ(check.err, "");
    // The count and the warning are searched as one text, so a second warning or another line
    // between them fails the row.
    const std::size_t listed =
        check.out.find(m.warning.empty() ? "Bez ostrzeżeń.\n" : "Ostrzeżenia: 1\n" + line);
    EXPECT_NE(listed, std::string::npos) << check.out;
    const CliRun wire = Run({"wire", "demo.scn"});
    EXPECT_EQ(wire.status, 0);
    // Compared whole, so a repeated or additional message fails as well.
    EXPECT_EQ(wire.err, line);
    EXPECT_EQ(PolesAndSpans(wire.out), m.result) << wire.out;
  }
  // What is mended reads as what was meant: the same module as the file without the mistake.
  for (const char* name : {"a decimal comma", "quotes around the simulator folder",
                           "the scenery folder given for the simulator's",
                           "a title with Polish letters, in Windows-1250"}) {
    SCOPED_TRACE(name);
    // The result is used without a check, so each name in the list above must match a row's name
    // exactly. The names are compared as std::string because == on two const char* would compare
    // addresses.
    const Mistake* m = std::find_if(std::begin(mistakes), std::end(mistakes),
                                    [&](const Mistake& x) { return std::string(x.name) == name; });
    WriteFile(tmp / "trelin.ini", m->edit(ini, sim));
    ASSERT_EQ(Run({"wire", "demo.scn"}).status, 0);
    // Stricter than the counts in the table: a value read slightly differently could leave the
    // counts alone and still change the module.
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), intended);
  }
}

// Each section as the program takes it, the pole types a line each, and the sections the file
// lacks marked.
TEST_F(IniMistakesCli, CheckPrintsEachSectionAsRead) {
  const CliRun run = Run({"check"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // `check` prints the simulator folder with a slash added at the end and every slash turned into
  // a backslash, so the expected path is built the same way.
  std::string path = sim + "/";
  std::replace(path.begin(), path.end(), '/', '\\');
  // The whole output is compared, so a new section or a changed default must be entered here too.
  // Numbers appear as the program writes them, for example 0.6 as .6. The three sections marked as
  // absent show their defaults and cause no warning, unlike the required ones in the table above.
  EXPECT_EQ(run.out,
            "Plik: " + tmp.Folder() + "trelin.ini (Windows-1250)\n" + "[Sciezka dostepu] " + path +
                "\n" +
                "[Maksymalna odleglosc miedzy slupami] 70\n"
                "[Minimalna odleglosc miedzy slupami] 30\n"
                "[Wartosc ugiecia] .6\n"
                "[Maksymalny procent zmiany ugiecia] zmiana ugięcia do .12 m\n"
                "[Ilosc krokow na jeden narysowny drut] 8\n"
                "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni] 170 190\n"
                "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow] 0 .2\n"
                "[Maksymalna ilosc linii w deklaracli LINE] 40\n"
                "[Wartosc node] 1000\n"
                "[Wartosc R] 30\n"
                "[Wartosc G] 30\n"
                "[Wartosc B] 30\n"
                "[Grubosc linii] 2\n"
                "[Konfiguracja slupow] typy słupów: 2\n"
                "  poles\\mast1.inc: parametry 2 3 4 5 6 7, izolatory: 4, obrót: Y\n"
                "  poles\\mast2.inc: parametry 2 3 4 5, izolatory: 3\n"
                "[Kopiowanie pliku] (pusta)\n"
                "[Dobor sasiadow wzdluz toru] 0 (wyłączone) (brak w pliku)\n"
                "[Dobor sasiadow wedlug torow] 0 (wyłączone) (brak w pliku)\n"
                "[Ilosc zmian do cofniecia] 3 (brak w pliku)\n"
                "[Siec trakcyjna] zasilanie=trelin zrodlo=tak napiecie=3000 prad=4500 druty=2 "
                "widocznosc=unvis\n"
                "[Elektryfikacja] maszt_lewy=poles\\mast1.inc maszt_prawy=- kotwa=- "
                "maszt_podniesiony=- bramka=- zwis=poles\\mast2.inc tory=* przeslo=70 "
                "przeslo_max=80 odchylenie=.5 naprezenie=3000 zygzak=.2 wysokosc=5.6 bramki=tak\n"
                "Bez ostrzeżeń.\n");
  EXPECT_EQ(run.err, "");
  // A missing scenery folder is among the warnings too, with the folder looked in.
  std::filesystem::rename(tmp.Path() / "sim/scenery", tmp.Path() / "sim/other");
  // This warning concerns the folder and not a line of the file, so it starts with the file name
  // alone. Its path keeps forward slashes, unlike the listing.
  const CliRun missing = Run({"check"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("Ostrzeżenia: 1\ntrelin.ini: Brak podkatalogu SCENERY. Szukano "
                             "katalogu scenery w: " +
                             sim + "/\n"),
            std::string::npos)
      << missing.out;
}

// A trelin.ini saved as UTF-8 (with or without its mark) names the models of a Windows-1250
// scenery with Polish letters: read as UTF-8 and turned into the sceneries' code page, every
// pole is found, as with the file saved in Windows-1250 (before, 16 of the 28 were lost).
TEST_F(IniMistakesCli, Utf8ConfigurationFindsThePolesOfAWindows1250Scenery) {
  // The 28 poles stand 50 m apart in one row. The first 16 have a name with Polish letters and a
  // backslash, the other 12 a plain name with a slash, so a failure to match the letters would
  // lose only the first group.
  std::string scenery;
  for (int i = 0; i < 28; ++i)
    scenery += std::string("include ") +
               (i < 16 ? "s\xB3upy\\s\xB3up_sieci.inc" : "maszty/maszt.inc") + " " +
               std::to_string(50 * i) + " 0 5 90 end\r\n";
  WriteFile(tmp / "sim/scenery/polskie.scn", scenery);
  // Two insulator rows under each type give the "izolatory: 2" expected below. The paths have
  // slashes here, while the scenery writes the first one with a backslash.
  const std::string types =
      "[Konfiguracja slupow]\n"
      "słupy/słup_sieci.inc 1 2 3 4\n-1 0 5\n1 0 5\n"
      "maszty/maszt.inc 1 2 3 4\n-1 0 5\n1 0 5\n";
  // The example's own types are taken out first, then the new section is put in front of
  // [Kopiowanie pliku], so the file holds one list of types.
  const std::string utf8 = Replaced(WithoutSection(ini, "[Konfiguracja slupow]"),
                                    "[Kopiowanie pliku]", types + "[Kopiowanie pliku]");
  // One replacement covers both letters of the path because they lie in the same stretch of text.
  // A byte B3 right after a plain ASCII character is not valid UTF-8, so neither the path nor the
  // added comment line can be read as such.
  std::string cp1250 = Replaced(Replaced(utf8, "słupy/słup", "s\xB3upy/s\xB3up"), "[Sciezka",
                                "// Windows-1250: \xB3\n[Sciezka");
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8", utf8}, {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8}, {"Windows-1250", cp1250}};
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    WriteFile(tmp / "trelin.ini", text);
    const CliRun check = Run({"check"});
    EXPECT_EQ(check.status, 0) << check.out;
    // Both UTF-8 variants have names that begin with U and must be reported alike, with or without
    // the mark.
    EXPECT_NE(
        check.out.find(std::string(" (") + (name[0] == 'U' ? "UTF-8" : "Windows-1250") + ")\n"),
        std::string::npos);
    // The type is printed in UTF-8 whatever the encoding of the file.
    EXPECT_NE(check.out.find("  słupy\\słup_sieci.inc: parametry 1 2 3 4, izolatory: 2\n"),
              std::string::npos)
        << check.out;
    const CliRun wire = Run({"wire", "polskie.scn"});
    EXPECT_EQ(wire.err, "");
    // Neighbours are 50 m apart, between the limits 30 and 70 of the example, and the next but one
    // is 100 m away, so 28 poles give 27 spans.
    EXPECT_EQ(PolesAndSpans(wire.out), "słupy: 28  przęsła: 27  odwrócone: 0  skrzyżowane: 0");
  }
}

// The packages' trelin.ini has one empty line under its comment for the simulator folder: the
// path typed there is read, and the file says nothing else is wrong (before, a second empty
// line invited the path where the program never looks).
TEST_F(IniMistakesCli, PackagedTemplateTakesThePathWhereItsCommentPoints) {
  const std::string comment = "// Wpisz w pustym wierszu ponizej";
  // This local text hides the fixture's `ini`: the test starts from the packaged template, not
  // from the example's file.
  std::string ini = ReadFile(TRELIN_PACKAGE_INI);
  // The position just past the line end of the comment, which is the start of the line where the
  // user is to type.
  const std::size_t line = ini.find("\r\n", ini.find(comment)) + 2;
  // An immediate line end shows that this line is empty, and the bracket after it that the next
  // section follows at once. A second empty line would give another line end in place of the
  // bracket.
  ASSERT_EQ(ini.substr(line, 3), "\r\n[");
  WriteFile(tmp / "trelin.ini", ini);
  // With the path still empty, only warnings that name a line are ruled out. The exit status is
  // not examined at this point.
  EXPECT_EQ(Run({"check"}).out.find("trelin.ini, wiersz"), std::string::npos);
  // `line` is still valid because the text has not changed since. The path goes in before the line
  // end already there, so no line is added.
  ini.insert(line, sim);
  WriteFile(tmp / "trelin.ini", ini);
  const CliRun check = Run({"check"});
  EXPECT_EQ(check.status, 0) << check.out;
  const CliRun wire = Run({"wire", "demo.scn"});
  // The same counts as with the example's own file, so the template's other settings must suit the
  // example scenery too.
  EXPECT_EQ(PolesAndSpans(wire.out), "słupy: 54  przęsła: 50  odwrócone: 2  skrzyżowane: 4")
      << wire.err;
}

}  // namespace
}  // namespace trelin::test
