// What the configuration reader warns of, line by line, and the readings that users meet daily:
// titles with Polish letters, decimal commas, files saved as UTF-8, quoted paths, the scenery
// folder given for the simulator's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "settings/ini_checks.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::CrLf;
using test::RecordingFeedback;
using test::TempFolder;
using test::WriteFile;
using Warnings = std::vector<std::pair<int, std::string>>;

// Each test gets its own temporary folder, writes a trelin.ini there, runs the real reader on it
// and inspects the Settings that come back. The simulator folder lies inside the same temporary
// folder, so no test depends on what is installed on the host.
class SettingsWarnings : public ::testing::Test {
 protected:
  // The scenery subfolder is what makes sim acceptable as a simulator folder. The members are
  // declared further down, but they are constructed before this body runs, so tmp can be used
  // here.
  SettingsWarnings() { std::filesystem::create_directories(tmp.Path() / "sim" / "scenery"); }
  // Writes the file and reads it at once; a test may call it many times. The start text goes
  // straight before the first title with no line end of its own, which lets a test put a byte
  // order mark there without shifting the line numbers.
  void Read(const std::vector<std::string>& lines, const std::string& start = "") {
    WriteFile(tmp / "trelin.ini", start + CrLf(lines));
    // Without a fresh Settings, the warnings and pole types of one table case would still be there
    // for the next. The feedback is not reset, so a message from one case also fails the message
    // checks of the cases after it.
    settings = Settings{};
    ReadSettings(tmp.Folder(), settings, feedback);
  }
  // The warnings of a line; those of the whole file (line 0) are another test's.
  Warnings OfLines() const {
    // Keeps the reader's order, so comparing the result checks the sequence as well as the texts,
    // including two warnings on the same line.
    Warnings out;
    for (const SettingsWarning& w : settings.warnings)
      if (w.line > 0) out.emplace_back(w.line, w.text);
    return out;
  }
  // The generic form has forward slashes on every host, so a test can derive the expected
  // backslashes by plain replacement.
  std::string Sim() const { return (tmp.Path() / "sim").generic_string(); }

  TempFolder tmp;
  Settings settings;
  RecordingFeedback feedback;
};

TEST_F(SettingsWarnings, ValueLines) {
  const std::string below =
      " stoi niżej: program czyta tylko wiersz zaraz pod tytułem, więc "
      "przyjmuje wartość pustą. Usuń pusty wiersz.";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Warnings warnings;
  } cases[] = {
      {"a value below empty lines and comments",
       {"[Wartosc ugiecia]", "", "// komentarz", "", "0.5"},
       {{2,
         "W sekcji [Wartosc ugiecia] wiersz pod tytułem jest pusty, a wartość \"0.5\"" + below}}},
      {"an empty value the output needs, at the end of the file",
       {"[Wartosc node]", ""},
       {{2,
         "Sekcja [Wartosc node] ma pusty wiersz wartości: program przyjmuje wartość pustą. "
         "Wpisz wartość w wierszu zaraz pod tytułem."}}},
      {"an empty optional value is meant",
       {"[Kopiowanie pliku]", "", "[Wartosc ugiecia]", "1"},
       {}},
      {"two numbers read as one",
       {"[Minimalna odleglosc miedzy slupami]", "12 5"},
       {{2,
         "W sekcji [Minimalna odleglosc miedzy slupami] wiersz \"12 5\" ma więcej niż jedną "
         "liczbę: program czyta go jako 125."}}},
      {"a unit apart from the number", {"[Wartosc ugiecia]", "0.35 m"}, {}},
      {"a unit joined to the number",
       {"[Wartosc ugiecia]", "0.35m"},
       {{2,
         "W sekcji [Wartosc ugiecia] wartość \"0.35m\" nie jest liczbą: program przyjmuje .35."}}},
      {"an interval of one number",
       {"[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", "5"},
       {{2,
         "Sekcja [Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni] "
         "potrzebuje dwóch liczb (od i do), a wiersz \"5\" ich nie ma: program przyjmuje 10000 "
         "10000, czyli przedział wyłączony."}}},
      {"an interval with a comma and a letter",
       {"[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", "0,1 x"},
       {{2,
         "W sekcji [Przedzial roznicy wysokosci identyfikacji krzyzowania drutow] liczba jest "
         "zapisana z przecinkiem (\"0,1 x\"): program czyta przecinek jako kropkę dziesiętną "
         "(\"0.1 x\")."},
        {2,
         "W sekcji [Przedzial roznicy wysokosci identyfikacji krzyzowania drutow] wartość \"x\" "
         "nie jest liczbą: program przyjmuje 0."}}},
      {"a title like none",
       {"[Cos innego]", "5"},
       {{1, "Nieznana sekcja [Cos innego]: program ją pomija."}}},
      {"the track rule's first line empty",
       {"[Dobor sasiadow wedlug torow]", "", "1.0"},
       {{2,
         "W sekcji [Dobor sasiadow wedlug torow] wiersz pod tytułem jest pusty, a wartość "
         "\"1.0\"" +
             below}}},
      {"the track rule's lines checked as numbers",
       {"[Dobor sasiadow wedlug torow]", "1,5", "abc"},
       {{2,
         "W sekcji [Dobor sasiadow wedlug torow] liczba jest zapisana z przecinkiem (\"1,5\"): "
         "program czyta przecinek jako kropkę dziesiętną (\"1.5\")."},
        {3,
         "W sekcji [Dobor sasiadow wedlug torow] wartość \"abc\" nie jest liczbą: program "
         "przyjmuje 0."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read(c.lines);
    EXPECT_EQ(OfLines(), c.warnings);
    // Doubtful values are reported only through the settings' warnings; the reader must not also
    // raise a message through the feedback.
    EXPECT_TRUE(feedback.messages.empty());
  }
}

TEST_F(SettingsWarnings, PoleTypeLines) {
  Read({"[Konfiguracja slupow]", "1 2 3", "Obrot=X", "a.inc 1 2 3 4", "b.inc 1 2 x 3 4", "0 0 5",
        "Obrót=Y", "Obrot=Z", "x 1", "c d.inc 1 2 3 4", "c.inc 1 2 3", "0 a 5", "B.INC 1 2 3 4",
        "c.inc 1 2 x y", "1 2 3", "-2,8 0 5"});
  const Warnings expected = {
      {2,
       "Wiersz izolatora \"1 2 3\" stoi przed pierwszym typem słupa: nie należy do żadnego typu."},
      {3, "Wiersz obrotu \"Obrot=X\" stoi przed pierwszym typem słupa: program go pomija."},
      {4, "Typ słupa a.inc nie ma wierszy izolatorów: jego słupy nie dostaną drutów."},
      {5,
       "Wiersz typu słupa \"b.inc 1 2 x 3 4\" ma słowa, które nie są liczbami: program je "
       "pomija i bierze numery parametrów 1 2 3 4."},
      // The file is UTF-8 (this line is), so its texts are held in Windows-1250.
      {7,
       "Wiersz \"Obr\xF3t=Y\" ma polską literę: program rozumie tylko Obrot=X, Obrot=Y albo "
       "Obrot=XY i go pomija."},
      {8, "Wiersz obrotu \"Obrot=Z\" nie podaje osi X, Y ani XY (np. Obrot=Y): program go pomija."},
      {9,
       "Wiersz \"x 1\" w sekcji [Konfiguracja slupow] nie jest ani typem słupa (model.inc i "
       "numery parametrów), ani wierszem izolatora (x y z): program go pomija."},
      {10,
       "Wiersz \"c d.inc 1 2 3 4\" zawiera \".inc\", ale nie zaczyna się nazwą modelu słupa: "
       "program go pomija."},
      {11,
       "Wiersz typu słupa \"c.inc 1 2 3\" ma mniej niż cztery numery parametrów (x, wysokość, "
       "y, obrót Z): program go pomija, a wiersze izolatorów pod nim dopisuje do typu b.inc."},
      {12,
       "Wiersz izolatora \"0 a 5\" ma słowo, które nie jest liczbą: program przyjmuje x y z = "
       "0 0 5."},
      {13,
       "Typ słupa B.INC jest już wyżej w sekcji [Konfiguracja slupow]: program używa tylko "
       "pierwszego."},
      {14,
       "Typ słupa c.inc ma mniej niż cztery liczbowe numery parametrów (x, wysokość, y, obrót "
       "Z): program nie rozpozna jego słupów."},
      {16,
       "W sekcji [Konfiguracja slupow] liczba jest zapisana z przecinkiem (\"-2,8 0 5\"): "
       "program czyta przecinek jako kropkę dziesiętną (\"-2.8 0 5\")."},
  };
  EXPECT_EQ(OfLines(), expected);
  // The reading itself is the specified one: b.inc has the rows up to the next type.
  ASSERT_EQ(settings.Poles.PoleTypeCount(), 4);
  EXPECT_EQ(settings.Poles.Type(2).FirstWire, "2");
  EXPECT_EQ(settings.Poles.Type(2).LastWire, "3");
  EXPECT_EQ(settings.Poles.Wire(5).OffsetX, -2.8);
}

// What no line holds: sections the output needs, absent (unless a misspelt title was taken for
// one), and no pole type at all.
TEST_F(SettingsWarnings, WholeFile) {
  // The first title lacks one letter of [Wartosc node], and [Wartosc B] and the pole types are
  // left out; the other sections the output needs are present. That must give exactly three
  // warnings: the misspelt title accounts for the missing node section, which is not reported a
  // second time.
  Read({"[Wartosc nod]", "1000", "[Maksymalna odleglosc miedzy slupami]", "70",
        "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", "170 190",
        "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", "0 0.2", "[Wartosc R]",
        "1", "[Wartosc G]", "1", "[Grubosc linii]", "1"});
  const std::vector<SettingsWarning>& w = settings.warnings;
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].line, 1);
  EXPECT_EQ(w[0].text,
            "Nieznana sekcja [Wartosc nod]: program ją pomija. Czy chodziło o [Wartosc node]?");
  EXPECT_EQ(w[1].line, 0);
  EXPECT_EQ(w[1].text,
            "Brak sekcji [Wartosc B]: program przyjmuje wartość pustą. Dodaj sekcję [Wartosc B] z "
            "wartością w wierszu zaraz pod tytułem, np. \"30\".");
  EXPECT_EQ(w[2].text,
            "W pliku nie ma żadnego typu słupa (sekcja [Konfiguracja slupow]): program nie "
            "rozpozna żadnego słupa.");
  EXPECT_EQ(WarningsText(settings), "trelin.ini, wiersz 1: " + w[0].text + "\ntrelin.ini: " +
                                        w[1].text + "\ntrelin.ini: " + w[2].text);
}

TEST_F(SettingsWarnings, TitlesWithPolishLettersAreTheSameSection) {
  struct Case {
    const char* name;
    // The title's bytes as they stand in the file. The Windows-1250 literal is split after \xEA
    // because the following c is a hex digit and would otherwise be read as part of the escape.
    std::string title;
    // A pointer to member lets one table check sections that fill different fields.
    double Settings::*value;
  } cases[] = {
      {"UTF-8", "[Maksymalna odległość między słupami]", &Settings::MaxPoleDistance},
      {"Windows-1250",
       "[Warto\x9C\xE6 ugi\xEA"
       "cia]",
       &Settings::WireSag},
      {"capitals", "[WARTOŚĆ UGIĘCIA]", &Settings::WireSag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read({c.title, "65"});
    EXPECT_EQ(settings.*c.value, 65);
    EXPECT_EQ(OfLines(), Warnings{});
  }
  Read({"[Konfiguracja słupów]", "a.inc 1 2 3 4", "0 0 1"});
  EXPECT_EQ(settings.Poles.PoleTypeCount(), 1);
  // The section is recorded under its plain spelling, not as the file writes it, so code that
  // looks a section up needs one name only.
  EXPECT_EQ(settings.sectionsRead, std::vector<std::string>{"[Konfiguracja slupow]"});
}

TEST_F(SettingsWarnings, DecimalCommaIsAPoint) {
  // Mixes numbers with commas that must survive: a folder named a,5 and a model named a,1.inc. In
  // the last row 0,0 becomes 0, and the P after the three numbers sets Straight.
  Read({"[Wartosc ugiecia]", "0,6", "[Grubosc linii]", "0,5",
        "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", "0,1 0,2",
        "[Kopiowanie pliku]", "C:/a,5/b.scm", "[Konfiguracja slupow]", "a,1.inc 1 2 3 4",
        "-2,8 0,0 5,5 P"});
  EXPECT_EQ(settings.WireSag, 0.6);
  EXPECT_EQ(settings.LineThickness, "0.5");
  EXPECT_EQ(settings.CrossingHeightFrom, 0.1);
  EXPECT_EQ(settings.CrossingHeightTo, 0.2);
  EXPECT_EQ(settings.CopyFilePath, "C:\\a,5\\b.scm");
  EXPECT_EQ(settings.Poles.FindPoleType("a,1.inc"), 1);
  const WireOffset& row = settings.Poles.Wire(1);
  EXPECT_EQ(NumberText(row.OffsetX) + " " + NumberText(row.OffsetY) + " " + NumberText(row.OffsetZ),
            "-2.8 0 5.5");
  EXPECT_TRUE(row.Straight);
}

// A word is mended only if it becomes a number by turning its single comma into a point. The comma
// needs a digit after it, so 170, 190 stays two numbers, and 1,2,3 or 1.5,2 is left alone because
// the result would have two points.
TEST(MendDecimalCommas, OnlyNumberWords) {
  const std::pair<std::string, std::string> cases[] = {
      {"0,6", "0.6"},
      {"-2,8 0,0 5,5 P", "-2.8 0.0 5.5 P"},
      {",5", ".5"},
      {"1,5e3", "1.5e3"},
      {"1,", "1,"},
      {"1,2,3", "1,2,3"},
      {"a,5", "a,5"},
      {"1.5,2", "1.5,2"},
      {"170, 190", "170, 190"},
      {"model,1.inc 2", "model,1.inc 2"},
      {"", ""},
  };
  for (const auto& [line, mended] : cases) {
    SCOPED_TRACE(line);
    std::string text = line;
    // The call edits text in place and returns whether it changed anything. The two arguments may
    // be evaluated in either order, so text may still be unedited when it is compared; mended !=
    // line gives the right expectation in that case too.
    EXPECT_EQ(ini::MendDecimalCommas(text), text != line || mended != line);
    EXPECT_EQ(text, mended);
  }
}

TEST_F(SettingsWarnings, PathsAsUsersCopyThem) {
  // The expected folder ends with a separator even where the line in the file has none.
  std::string sim = Sim() + "/";
  // Gives nested/scenery a scenery subfolder of its own, so the last case can show that the name
  // alone does not make the reader step up to the parent.
  std::filesystem::create_directories(tmp.Path() / "nested" / "scenery" / "scenery");
  const std::string nested = (tmp.Path() / "nested" / "scenery").generic_string();
  const auto backslashed = [](std::string path) {
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  };
  struct Case {
    const char* name;
    std::string line, folder;
    bool warned;
  } cases[] = {
      {"as it should be", Sim(), backslashed(sim), false},
      {"in quotes", "\"" + Sim() + "\"", backslashed(sim), true},
      {"an opening quote only", "\"" + Sim(), backslashed(sim), true},
      {"the scenery folder", Sim() + "/scenery", backslashed(sim), true},
      {"the scenery folder, in other case and with its separator", Sim() + "/SCENERY/",
       backslashed(sim), true},
      // A folder named scenery that has its own scenery subfolder is a simulator folder.
      {"a simulator folder named scenery", nested, backslashed(nested + "/"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read({"[Sciezka dostepu]", c.line});
    EXPECT_EQ(settings.SimulatorFolder, c.folder);
    // Only the number of warnings is checked: one for each path that had to be corrected, none for
    // a path taken as written.
    EXPECT_EQ(OfLines().size(), c.warned ? 1u : 0u);
    EXPECT_TRUE(feedback.messages.empty());
  }
  Read({"[Kopiowanie pliku]", "\"C:/kopia/trelin.scm\""});
  EXPECT_EQ(settings.CopyFilePath, "C:\\kopia\\trelin.scm");
}

// A file saved as UTF-8, with or without its mark: its names in Windows-1250, as the sceneries
// have them; its paths as the file system spells them.
TEST_F(SettingsWarnings, Utf8File) {
  // Made from its UTF-8 spelling on every host (a plain narrow path is the code page's on
  // Windows); "ó" is in every Windows code page of Latin letters.
  std::filesystem::create_directories(tmp.Path() / std::filesystem::path(u8"symulator Kraków") /
                                      "scenery");
  const std::string sim = tmp.Path().generic_string() + "/symulator Kraków";
  // Both passes expect the same results, so UTF-8 has to be recognised from the content when the
  // mark is absent, and the mark must not become part of the first title.
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without its mark" : "with its mark");
    Read({"[Ścieżka dostępu]", sim, "[Wartosc node]", "węzeł", "[Konfiguracja slupow]",
          "słupy/słup.inc 1 2 3 4", "0 0 1"},
         mark);
    EXPECT_TRUE(settings.readAsUtf8);
    // The lookup uses Windows-1250 bytes and a backslash, although the file has UTF-8 and a
    // forward slash: both are converted before the name is stored.
    EXPECT_EQ(settings.Poles.FindPoleType("s\xB3upy\\s\xB3up.inc"), 1);
    EXPECT_EQ(settings.NodeRange, "w\xEAze\xB3");
#ifndef _WIN32
    std::string folder = sim + "/";
    for (char& c : folder)
      if (c == '/') c = '\\';
    EXPECT_EQ(settings.SimulatorFolder, folder);
#endif
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_EQ(OfLines(), Warnings{});
  }
  // A character that the sceneries' code page lacks cannot match: it is said so; a path keeps it.
  std::filesystem::create_directories(tmp.Path() / std::filesystem::path(u8"漢") / "scenery");
  Read({"[Sciezka dostepu]", tmp.Path().generic_string() + "/漢", "[Wartosc node]", "漢"});
#ifndef _WIN32
  EXPECT_EQ(settings.SimulatorFolder.find("?"), std::string::npos);
  EXPECT_TRUE(feedback.messages.empty());
#endif
  EXPECT_EQ(settings.NodeRange, "?");
  EXPECT_EQ(OfLines(), (Warnings{{4,
                                  "Wiersz ma znak, którego nie ma w stronie kodowej "
                                  "Windows-1250 scenerii: program czyta go jako \"?\"."}}));
  // Windows-1250 bytes stay as they are.
  Read({"[Wartosc node]", "w\xEAze\xB3"});
  // In UTF-8 the byte EA must be followed by continuation bytes, and here a plain z follows, so
  // the text cannot be UTF-8.
  EXPECT_FALSE(settings.readAsUtf8);
  EXPECT_EQ(settings.NodeRange, "w\xEAze\xB3");
}

}  // namespace
}  // namespace trelin
