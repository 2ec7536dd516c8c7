/*
 * Writes small trelin.ini files into a temporary folder, reads them with ReadSettings and compares
 * the resulting Settings and the recorded messages with what is expected. One Settings object
 * lives through a whole test, so a value from one read is still there at the next unless the read
 * replaces it. Tests that need a clean start assign Settings{} first; tests that must see a value
 * left alone call Preset, which fills the fields with 9 and "keep". Snapshot turns the settings
 * into one text for the tests that compare many fields at once.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::CrLf;
using test::RecordingFeedback;
using test::TempFolder;
using test::WriteFile;

// Every value the read produces, in one text, so that "nothing changed" is one comparison.
std::string Snapshot(const Settings& s) {
  // Numbers are set apart by blanks and texts by bars, so an empty text still leaves its bar and
  // cannot be taken for a neighbouring field.
  std::string out = "folder=" + s.SimulatorFolder;
  for (double v : {s.MaxPoleDistance, s.MinPoleDistance, s.WireSag, s.SagVariation, s.StepsPerWire,
                   s.TurnIntervalFrom, s.TurnIntervalTo, s.CrossingHeightFrom, s.CrossingHeightTo,
                   s.MaxLinesPerDeclaration, s.AlongTrackTolerance})
    out += " " + NumberText(v);
  for (const std::string* t : {&s.NodeRange, &s.ColourRed, &s.ColourGreen, &s.ColourBlue,
                               &s.LineThickness, &s.CopyFilePath})
    out += "|" + *t;
  out += "|types=" + WholeText(s.Poles.PoleTypeCount());
  // Pole types are numbered from 1, so the count itself is the last valid index. LastWire runs on
  // from type to type: a type with three wire lines followed by one with a single line gives 3 and
  // then 4.
  for (int i = 1; i <= s.Poles.PoleTypeCount(); ++i)
    out += "|" + s.Poles.Type(i).ModelName + ":" + s.Poles.Type(i).LastWire;
  // The expected texts have 2 here for a table whose only type has one wire, and 3 once a type has
  // three wires.
  out += "|max=" + WholeText(s.Poles.MaxWiresPerType());
  return out;
}

// A program folder with a simulator folder that has a "scenery" subfolder in lower case.
class SettingsRead : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the folder is there at the start even if an
  // earlier test removed its own. Without it SimLine would be refused and SimulatorFolder would
  // come back empty.
  SettingsRead() { std::filesystem::create_directories(tmp.Path() / "sim" / "scenery"); }

  // Replaces the file and reads it into the same settings and feedback. Neither is cleared here,
  // so a test that reads several times has to reset what it wants to compare.
  void Read(const std::string& content) {
    WriteFile(tmp / "trelin.ini", content);
    ReadSettings(tmp.Folder(), settings, feedback);
  }
  // CrLf also puts a line end after the last line; the line end test relies on this when it cuts
  // the last two characters off.
  void ReadLines(const std::vector<std::string>& lines) { Read(CrLf(lines)); }
  // The simulator folder as it is written in the file: forward slashes, no final separator.
  std::string SimLine() const {
    std::string path = (tmp.Path() / "sim").generic_string();
    return path;
  }
  // The same after a read: backslashes and a final backslash.
  std::string SimRead() const {
    // The separator is added before the slashes are turned, so a path written as C:/a/sim is
    // expected as C:\a\sim\.
    std::string path = SimLine() + "\\";
    for (char& c : path)
      if (c == '/') c = '\\';
    return path;
  }
  // Settings that differ from the start-up state everywhere, with a non-empty pole table.
  void Preset() {
    // This read has to come first, because it fills the pole table and also adjusts other fields;
    // the markers set below would not survive it. The table then holds one type with three wires.
    ReadLines({"[Konfiguracja slupow]", "old.inc 1 2 3 4", "1 2 3", "4 5 6", "7 8 9"});
    settings.SimulatorFolder = "keep\\";
    settings.MaxPoleDistance = settings.MinPoleDistance = settings.WireSag = 9;
    // An odd step count is a useful marker: a read that gets as far as its adjustments turns 9
    // into 10, so a Snapshot taken before and after would differ.
    settings.SagVariation = settings.StepsPerWire = settings.TurnIntervalFrom = 9;
    settings.TurnIntervalTo = settings.CrossingHeightFrom = settings.CrossingHeightTo = 9;
    settings.MaxLinesPerDeclaration = settings.AlongTrackTolerance = 9;
    settings.NodeRange = settings.ColourRed = settings.ColourGreen = "keep";
    settings.ColourBlue = settings.LineThickness = settings.CopyFilePath = "keep";
    // Drops what the read above or an earlier case of a loop reported, so the test counts messages
    // from nothing.
    feedback.messages.clear();
  }

  TempFolder tmp;
  // Carried from one read to the next within a test. A section missing from the file leaves its
  // field alone, but the pole table is rebuilt and UndoChanges starts again from 3.
  Settings settings;
  RecordingFeedback feedback;
};

// One row of the section test. The field function returns its value as text, so numbers, pairs,
// strings and the pole table fit the same comparison; numbers are expected in NumberText's form,
// without a leading zero, as in ".35".
struct SectionCase {
  const char* name;
  std::vector<std::string> lines;
  std::function<std::string(const Settings&)> field;
  std::string expected;
};

std::string Pair(double a, double b) {
  return NumberText(a) + " " + NumberText(b);
}

TEST_F(SettingsRead, EverySectionSetsItsValue) {
  // Single numbers lose their blanks, so "12 5" is 125, while the node value is kept as text with
  // its run of blanks cut to one. The sag variation is 20 percent of 0.5, which is .1. The pole
  // row has one wire line, hence LastWire 1, and the slash in its model name becomes a backslash.
  const SectionCase cases[] = {
      {"1 simulator folder",
       {"[Sciezka dostepu]", SimLine()},
       [](const Settings& s) { return s.SimulatorFolder; },
       SimRead()},
      {"2 largest distance",
       {"[Maksymalna odleglosc miedzy slupami]", "65.5"},
       [](const Settings& s) { return NumberText(s.MaxPoleDistance); },
       "65.5"},
      {"3 smallest distance, blank skipped",
       {"[Minimalna odleglosc miedzy slupami]", "12 5"},
       [](const Settings& s) { return NumberText(s.MinPoleDistance); },
       "125"},
      {"4 sag, unit ignored",
       {"[Wartosc ugiecia]", "0.35m"},
       [](const Settings& s) { return NumberText(s.WireSag); },
       ".35"},
      {"5 sag variation as a length",
       {"[Maksymalny procent zmiany ugiecia]", "20", "[Wartosc ugiecia]", "0.5"},
       [](const Settings& s) { return NumberText(s.SagVariation); },
       ".1"},
      {"6 steps",
       {"[Ilosc krokow na jeden narysowny drut]", "8"},
       [](const Settings& s) { return NumberText(s.StepsPerWire); },
       "8"},
      {"7 turn interval",
       {"[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", "170 190"},
       [](const Settings& s) { return Pair(s.TurnIntervalFrom, s.TurnIntervalTo); },
       "170 190"},
      {"8 crossing heights, a decimal comma read as a point",
       {"[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", "0.5 1,5"},
       [](const Settings& s) { return Pair(s.CrossingHeightFrom, s.CrossingHeightTo); },
       ".5 1.5"},
      {"9 lines per declaration",
       {"[Maksymalna ilosc linii w deklaracli LINE]", "100"},
       [](const Settings& s) { return NumberText(s.MaxLinesPerDeclaration); },
       "100"},
      {"10 node, whole line",
       {"[Wartosc node]", "500  0"},
       [](const Settings& s) { return s.NodeRange; },
       "500 0"},
      {"11 red", {"[Wartosc R]", "255"}, [](const Settings& s) { return s.ColourRed; }, "255"},
      {"12 green", {"[Wartosc G]", "0"}, [](const Settings& s) { return s.ColourGreen; }, "0"},
      {"13 blue", {"[Wartosc B]", "128"}, [](const Settings& s) { return s.ColourBlue; }, "128"},
      {"14 thickness",
       {"[Grubosc linii]", "0.02"},
       [](const Settings& s) { return s.LineThickness; },
       "0.02"},
      {"15 pole types",
       {"[Konfiguracja slupow]", "folder/pole.inc 2 3 4 5", "1 2 3"},
       [](const Settings& s) { return Snapshot(s).substr(Snapshot(s).find("|types")); },
       "|types=1|folder\\pole.inc:1|max=2"},
      {"16 copy file",
       {"[Kopiowanie pliku]", "C:/kopia/trelin.scm"},
       [](const Settings& s) { return s.CopyFilePath; },
       "C:\\kopia\\trelin.scm"},
      {"17 along-track tolerance",
       {"[Dobor sasiadow wzdluz toru]", "15deg"},
       [](const Settings& s) { return NumberText(s.AlongTrackTolerance); },
       "15"},
  };
  for (const SectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, a section that was not read could pass on a value left by an earlier
    // case.
    settings = Settings{};
    ReadLines(c.lines);
    EXPECT_EQ(c.field(settings), c.expected);
    // Messages are not cleared in this loop, so one unexpected message fails its own case and the
    // later ones too.
    EXPECT_TRUE(feedback.messages.empty());
  }
}

TEST_F(SettingsRead, WholeFileInOneRead) {
  ReadLines({"// configuration",
             "[Sciezka dostepu]",
             SimLine(),
             "",
             "[Maksymalna odleglosc miedzy slupami]",
             "70",
             "",
             "[Minimalna odleglosc miedzy slupami]",
             "30",
             "[Wartosc ugiecia]",
             "0.6",
             "[Maksymalny procent zmiany ugiecia]",
             "20",
             "[Ilosc krokow na jeden narysowny drut]",
             "7",
             "[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]",
             "170 190",
             "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]",
             "0 0.2",
             "[Maksymalna ilosc linii w deklaracli LINE]",
             "40",
             "[Wartosc node]",
             "1000",
             "[Wartosc R]",
             "30",
             "[Wartosc G]",
             "31",
             "[Wartosc B]",
             "32",
             "[Grubosc linii]",
             "2",
             "[Konfiguracja slupow]",
             "poles/mast1.inc 2 3 4 5 6 7",
             "-2.8 0.0 5.5",
             "-1.7 0.0 5.6",
             "-2.2 0.0 6.9",
             "Obrot=Y",
             "poles/mast2.inc 2 3 4 5",
             "-3.5 0.0 5.6",
             "[Kopiowanie pliku]",
             "kopia.scm",
             "[Dobor sasiadow wzdluz toru]",
             "10"});
  EXPECT_TRUE(feedback.messages.empty());
  // Three values differ from what the file says: the variation is 20 percent of 0.6, so .12; 7
  // steps are made even, so 8; and the folder gets its backslashes. The first mast has three wire
  // lines and the second one, which gives 3 and 4; the line "Obrot=Y" is not counted as a wire.
  EXPECT_EQ(Snapshot(settings), "folder=" + SimRead() +
                                    " 70 30 .6 .12 8 170 190 0 .2 40 10|1000|30|31|32|2|kopia.scm"
                                    "|types=2|poles\\mast1.inc:3|poles\\mast2.inc:4|max=3");
}

TEST_F(SettingsRead, TitlesAreFoundLooselyAndOnlyWhole) {
  struct Case {
    const char* name;
    std::string titleLine;
    double sag;
  };
  // A sag of 2 means the title was recognised and the next line read; 9 means Preset's value
  // stayed. Tabs, semicolons and runs of blanks count as one blank between words, but a blank
  // cannot be left out or added after the bracket.
  const Case cases[] = {
      {"exact", "[Wartosc ugiecia]", 2},
      {"upper case", "[WARTOSC UGIECIA]", 2},
      {"mixed case", "[wArToSc UgIeCiA]", 2},
      {"tab inside", "[Wartosc\tugiecia]", 2},
      {"run of blanks inside", "[Wartosc    ugiecia]", 2},
      {"semicolon inside", "[Wartosc;ugiecia]", 2},
      {"indented", " \t [Wartosc ugiecia]  ", 2},
      {"text around", "xx [Wartosc ugiecia] yy", 2},
      {"value on the title line is ignored", "[Wartosc ugiecia] 7", 2},
      {"words joined", "[Wartoscugiecia]", 9},
      {"blank after the bracket", "[ Wartosc ugiecia]", 9},
      {"without brackets", "Wartosc ugiecia", 9},
      {"title in a comment", "// [Wartosc ugiecia]", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preset();
    ReadLines({c.titleLine, "2"});
    EXPECT_EQ(settings.WireSag, c.sag);
  }
}

TEST_F(SettingsRead, ValueLines) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    double sag, distance;
  };
  // In both columns 9 means untouched. A sag of 0 means the line was taken as the value though it
  // holds no number; that also ends the section, so the "2" below it is ignored. With two titles
  // on one line only the sag gets the 3, although its title stands first.
  const Case cases[] = {
      {"slash comment skipped", {"[Wartosc ugiecia]", "// 7", "2"}, 2, 9},
      {"backslash comment skipped", {"[Wartosc ugiecia]", "\\\\ 7", "2"}, 2, 9},
      {"indented comments skipped", {"[Wartosc ugiecia]", "   // 7", "\t\\\\7", "2"}, 2, 9},
      {"comment holding brackets skipped", {"[Wartosc ugiecia]", "//[x]", "2"}, 2, 9},
      {"single slash is a value", {"[Wartosc ugiecia]", "/ 7", "2"}, 0, 9},
      {"empty line is the value", {"[Wartosc ugiecia]", "", "2"}, 0, 9},
      {"blank line is the value", {"[Wartosc ugiecia]", " \t ", "2"}, 0, 9},
      {"bracketed value closes the section", {"[Wartosc ugiecia]", "[2]", "3"}, 9, 9},
      {"bracketed value opens another section",
       {"[Wartosc ugiecia]", "[Maksymalna odleglosc miedzy slupami]", "3"},
       9,
       3},
      {"one bracket is no bracketed line", {"[Wartosc ugiecia]", "[2", "3"}, 0, 9},
      {"the last title tested wins",
       {"[Wartosc ugiecia][Maksymalna odleglosc miedzy slupami]", "3"},
       3,
       9},
      {"lines outside a section are ignored", {"5", "[Wartosc ugiecia]", "2", "6"}, 2, 9},
      {"two numbers read as one", {"[Wartosc ugiecia]", "1 5"}, 15, 9},
      {"unknown section ignored", {"[Wartosc Q]", "2", "[Wartosc ugiecia]", "3"}, 3, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs both markers back, since the one before may have changed the sag or the
    // distance.
    Preset();
    ReadLines(c.lines);
    EXPECT_EQ(settings.WireSag, c.sag);
    EXPECT_EQ(settings.MaxPoleDistance, c.distance);
  }
}

TEST_F(SettingsRead, EmptyTextValueAndUntouchedSections) {
  Preset();
  // The empty line is already the value of the first section, so the "x" after it belongs to no
  // section and must not reach ColourRed.
  ReadLines({"[Wartosc R]", "", "x", "[Kopiowanie pliku]", "  "});
  EXPECT_EQ(settings.ColourRed, "");
  EXPECT_EQ(settings.CopyFilePath, "");
  EXPECT_EQ(settings.ColourGreen, "keep");
  EXPECT_EQ(settings.NodeRange, "keep");
  EXPECT_EQ(settings.MinPoleDistance, 9);
  EXPECT_EQ(settings.AlongTrackTolerance, 9);
  // Every read rebuilds the pole table, also when the file has no pole section.
  EXPECT_EQ(settings.Poles.PoleTypeCount(), 0);
  // With no types in the table the largest wire count is still 2, not 0.
  EXPECT_EQ(settings.Poles.MaxWiresPerType(), 2);
}

TEST_F(SettingsRead, StepsPerWireAreMadeEvenAndClamped) {
  struct Case {
    const char* value;
    double expected;
  };
  // Results are held between 1 and 50, and 1 itself is not made even. The fractions fit a parity
  // check on the value rounded to nearest with halves going to the even number: 2.5 rounds to 2
  // and 3.5 to 4, so both stay, while 2.6 rounds to 3 and gains one, giving 3.6.
  const Case cases[] = {{"5", 6},     {"1", 1},     {"0", 1},   {"3", 4},  {"51", 50},
                        {"100", 50},  {"2", 2},     {"49", 50}, {"-3", 1}, {"2.5", 2.5},
                        {"3.5", 3.5}, {"2.6", 3.6}, {"0.5", 1}, {"abc", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    settings = Settings{};
    ReadLines({"[Ilosc krokow na jeden narysowny drut]", c.value});
    EXPECT_EQ(settings.StepsPerWire, c.expected);
  }
}

// The changes "Cofnij" can take back: 0 to 3, 3 when the section is not there, as every read
// starts from it.
TEST_F(SettingsRead, UndoChangesAreAWholeNumberUpToThree) {
  struct Case {
    const char* value;
    int expected;
  };
  // Out of range values go to the nearer limit, and text without a number counts as 0. "1 2" is
  // read as 12 because the blank is dropped, and 12 is then cut to 3.
  const Case cases[] = {{"0", 0},  {"1", 1},   {"2", 2},   {"3", 3},  {"7", 3},
                        {"-1", 0}, {"2.5", 2}, {"abc", 0}, {"1 2", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ReadLines({"[Ilosc zmian do cofniecia]", c.value});
    EXPECT_EQ(settings.UndoChanges, c.expected);
  }
  ReadLines({"[Wartosc R]", "30"});
  EXPECT_EQ(settings.UndoChanges, 3);
}

TEST_F(SettingsRead, IntervalsAndLineCount) {
  struct Case {
    const char* name;
    std::string value;
    std::string turn, crossing;
    double lines;
  };
  // The same text goes to two readers. The intervals take the first two words and fall back to
  // 10000 10000 when there are fewer than two. The line count joins the words into one number and
  // is at least 1, so "170 190 x" gives 170190 and "-3 4" gives -34, raised to 1.
  const Case cases[] = {
      {"one number", "5", "10000 10000", "10000 10000", 5},
      {"three words", "170 190 x", "170 190", "170 190", 170190},
      {"empty", "", "10000 10000", "10000 10000", 1},
      {"words that are no numbers", "a b", "0 0", "0 0", 1},
      {"below one", "0.5", "10000 10000", "10000 10000", 1},
      {"negative", "-3 4", "-3 4", "-3 4", 1},
      {"fraction above one", "1.5", "10000 10000", "10000 10000", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings = Settings{};
    ReadLines({"[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", c.value,
               "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", c.value,
               "[Maksymalna ilosc linii w deklaracli LINE]", c.value});
    EXPECT_EQ(Pair(settings.TurnIntervalFrom, settings.TurnIntervalTo), c.turn);
    EXPECT_EQ(Pair(settings.CrossingHeightFrom, settings.CrossingHeightTo), c.crossing);
    EXPECT_EQ(settings.MaxLinesPerDeclaration, c.lines);
  }
}

TEST_F(SettingsRead, SagVariationBecomesALength) {
  // The file holds a percentage, the setting a length: 20 percent of 0.5 is 0.1. The result must
  // not depend on which of the two sections comes first, and the doubles are compared exactly.
  ReadLines({"[Wartosc ugiecia]", "0.5", "[Maksymalny procent zmiany ugiecia]", "20"});
  EXPECT_EQ(settings.SagVariation, 0.1);
  ReadLines({"[Maksymalny procent zmiany ugiecia]", "20", "[Wartosc ugiecia]", "0.5"});
  EXPECT_EQ(settings.SagVariation, 0.1);
}

TEST_F(SettingsRead, FileThatCannotBeReadChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> make;
    const char* message;
  };
  // A folder of that name is reported like a missing file. The text "[Wartosc]" is 9 bytes long,
  // one below the 10 that are enough for a read.
  const Case cases[] = {
      {"missing", [](const TempFolder& t) { std::filesystem::remove(t / "trelin.ini"); },
       msg::kNoIni},
      {"a folder",
       [](const TempFolder& t) {
         // Preset has just written trelin.ini as a file, and a folder cannot be made while a file
         // has its name.
         std::filesystem::remove(t / "trelin.ini");
         std::filesystem::create_directories(t / "trelin.ini");
         WriteFile(t / "trelin.ini/inside.txt", std::string(100, 'x'));
       },
       msg::kNoIni},
      {"9 bytes", [](const TempFolder& t) { WriteFile(t / "trelin.ini", "[Wartosc]"); },
       msg::kEmptyIni},
      {"0 bytes", [](const TempFolder& t) { WriteFile(t / "trelin.ini", ""); }, msg::kEmptyIni},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Preset();
    // Taken after Preset and before the file is spoiled, so it holds the markers and a pole table
    // with one type.
    const std::string before = Snapshot(settings);
    c.make(tmp);
    // Called directly, because Read would first write a good file over the one the case has
    // prepared.
    ReadSettings(tmp.Folder(), settings, feedback);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(Snapshot(settings), before);
    // The folder case leaves a folder behind, and the next Preset could not write its file in that
    // place.
    std::filesystem::remove_all(tmp / "trelin.ini");
  }
  // The cases compare with the constants only, so a changed wording would pass there; these two
  // lines fix the text the user sees.
  EXPECT_EQ(std::string(msg::kNoIni), "Brak pliku trelin.ini");
  EXPECT_EQ(std::string(msg::kEmptyIni), "Plik trelin.ini jest pusty.");
}

TEST_F(SettingsRead, TenBytesAreRead) {
  Preset();
  settings.SimulatorFolder.clear();
  // Ten bytes without a title set no field, so the emptied pole table is the sign that the file
  // was really read. That needs a type in the table beforehand.
  ASSERT_EQ(settings.Poles.PoleTypeCount(), 1);
  Read("0123456789");
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(settings.Poles.PoleTypeCount(), 0);
  Preset();
  settings.SimulatorFolder.clear();
  // The section is opened but the file ends before a value, which is not the same as an empty
  // value line: ColourRed keeps its text instead of becoming empty.
  Read("[Wartosc R]\r\n");  // a title without a value line
  EXPECT_EQ(settings.ColourRed, "keep");
}

TEST_F(SettingsRead, SimulatorFolder) {
  struct Case {
    const char* name;
    std::string line;
    std::string expected;
    bool message;
  };
  const std::string backslashed = SimRead();
  // The letter case row swaps the last three characters of the path, or four with the final
  // backslash. Windows finds the folder in either case, and the result keeps the case as written.
  const Case cases[] = {
      {"forward slashes, no final separator", SimLine(), backslashed, false},
      {"final slash", SimLine() + "/", backslashed, false},
      {"backslashes and final backslash", backslashed, backslashed, false},
      {"other letter case of the path", SimLine().substr(0, SimLine().size() - 3) + "SIM",
       backslashed.substr(0, backslashed.size() - 4) + "SIM\\", false},
      {"no scenery subfolder", (tmp.Path() / "elsewhere").generic_string(), "", true},
      {"empty line", "", "", false},
  };
  // The folder itself exists and has a subfolder, so the refusal can only come from the missing
  // "scenery".
  std::filesystem::create_directories(tmp.Path() / "elsewhere" / "other");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.messages.clear();
    ReadLines({"[Sciezka dostepu]", c.line, "[Wartosc R]", "7"});
    EXPECT_EQ(settings.SimulatorFolder, c.expected);
    EXPECT_EQ(settings.ColourRed, "7") << "the rest is still read";
    EXPECT_EQ(feedback.messages, c.message ? std::vector<std::string>{msg::kNoSceneryFolder}
                                           : std::vector<std::string>{});
  }
  EXPECT_EQ(std::string(msg::kNoSceneryFolder), "Brak podkatalogu SCENERY.");
}

TEST_F(SettingsRead, SceneryFolderEmptiedAfterwards) {
  ReadLines({"[Sciezka dostepu]", SimLine()});
  ASSERT_EQ(settings.SimulatorFolder, SimRead());
  // The folder has to go before a file can take its name. The settings still hold the accepted
  // path from the first read, so the second read must clear it and not just leave it alone.
  std::filesystem::remove_all(tmp.Path() / "sim" / "scenery");
  WriteFile(tmp / "sim/scenery", "a file, not a folder");
  ReadLines({"[Sciezka dostepu]", SimLine()});
  EXPECT_EQ(settings.SimulatorFolder, "");
  EXPECT_EQ(feedback.messages, std::vector<std::string>{msg::kNoSceneryFolder});
}

// The same file with other line ends reads the same.
TEST_F(SettingsRead, LineEnds) {
  const std::vector<std::string> lines = {
      "[Wartosc ugiecia]",     "0.5",           "[Wartosc node]", "1000",
      "[Konfiguracja slupow]", "a.inc 1 2 3 4", "1 2 3",          "4 5 6",
      "[Kopiowanie pliku]",    "kopia.scm"};
  ReadLines(lines);
  const std::string expected = Snapshot(settings);
  // The expected text came from CR LF lines; here a lone CR and a lone LF each have to end a line
  // too.
  for (const char* end : {"\r", "\n"}) {
    // Prints the line end in escaped form, since a raw CR or LF would be invisible in the failure
    // output.
    SCOPED_TRACE(testing::PrintToString(std::string(end)));
    std::string content;
    for (const std::string& l : lines) content += l + end;
    settings = Settings{};
    Read(content);
    EXPECT_EQ(Snapshot(settings), expected);
  }
  settings = Settings{};
  // Cuts the final CR LF, so the last value, the copy file, ends with the file itself.
  Read(CrLf(lines).substr(0, CrLf(lines).size() - 2));  // no line end after the last line
  EXPECT_EQ(Snapshot(settings), expected);
}

TEST_F(SettingsRead, BadBytesDoNotHurt) {
  // The fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(1 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // Built by length, because a literal would end at its first NUL.
  const std::string nuls(4096, '\0');
  const std::string cases[] = {
      noise,
      nuls,
      "[Wartosc ugiecia]\r\n" + nuls + "\r\n[Wartosc R]\r\n" + nuls,
      "[Konfiguracja slupow]\r\n" + noise,
      std::string(1 << 16, '\r'),
      std::string(1 << 16, '['),
  };
  for (const std::string& content : cases) {
    SCOPED_TRACE(content.size());
    Read(content);
    // What the noise sets cannot be foretold, so only the limits are checked: steps from 1 to 50
    // and no more pole types than the table can hold. They must hold whatever the previous content
    // left in the settings.
    EXPECT_GE(settings.StepsPerWire, 1);
    EXPECT_LE(settings.StepsPerWire, 50);
    EXPECT_LE(settings.Poles.PoleTypeCount(), PoleTypeTable::kMaxTypes);
  }
  Read("[Wartosc ugiecia]\r\n" + nuls + "\r\n[Wartosc R]\r\n" + nuls);
  EXPECT_EQ(settings.WireSag, 0);
  // NULs are not treated as blanks or as the end of a text value: all 4096 arrive in the colour,
  // while the same line read as a number gives 0.
  EXPECT_EQ(settings.ColourRed, nuls);
}

// A line too long to hold ends the reading of the file: what came before it is read.
TEST_F(SettingsRead, HugeLineEndsTheRead) {
  std::string content = CrLf({"[Wartosc ugiecia]", "0.5", "[Wartosc R]"});
  // This makes a line of 104857600 bytes; the empty first entry of the next append supplies its
  // line end.
  content += std::string(100u << 20, '7');
  content += CrLf({"", "[Wartosc G]", "8"});
  Read(content);
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(settings.WireSag, 0.5);
  // The title was seen but its value never arrived, so the colour is still as at the start, and so
  // is the green one that follows the long line.
  EXPECT_EQ(settings.ColourRed, "");
  EXPECT_EQ(settings.ColourGreen, "");
  EXPECT_EQ(settings.StepsPerWire, 1) << "the adjustments still apply";
}

}  // namespace
}  // namespace trelin
