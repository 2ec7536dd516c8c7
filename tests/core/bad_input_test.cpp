// Bad input for the inputs of the core: what the program does with it, as the table of
// docs/zle-dane.md lists it, one test per input and kind of damage.
#ifndef _WIN32
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "core/editing_support.h"
#include "editing/commands.h"
#include "engine/scenery/scenery_list.h"
#include "engine/wiring_run.h"
#include "plan/map_search.h"

namespace trelin::test {
namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether a file can be made unreadable here: not for root, whom permissions do not stop, nor
// on Windows, where they only make a file read-only.
bool CanMakeUnreadable() {
#ifdef _WIN32
  return false;
#else
  return geteuid() != 0;
#endif
}

// A text with its NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// Makes a file unreadable for the rest of the test.
void MakeUnreadable(const std::string& path) {
  std::filesystem::permissions(path, std::filesystem::perms::none);
}

// The calculator's entry: numbers that do not fit, or whose rotation cannot be turned into
// radians, give no result instead of a line of NaN.
TEST(BadInputCalculator, NumbersOfTheEntry) {
  TempFolder tmp;
  WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
  const std::string entry = "include poles/mast.inc end ";
  struct Case {
    const char* name;
    std::string values;                 // x, height, y, rotation Z, X, Y
    std::optional<std::string> result;  // "" for any result without NaN
  } cases[] = {
      {"plain", "100 10 200 0", "100.8 14.94 200\r\n99.2 14.94 200\r\n"},
      {"NaN is no number and reads as 0", "NaN 10 200 0", ".8 14.94 200\r\n-.8 14.94 200\r\n"},
      {"x of 1e400 is infinite", "1e400 10 200 0", std::nullopt},
      {"height of -1e400", "100 -1e400 200 0", std::nullopt},
      {"x of 1e30: no result, rather than an exponent", "1e30 10 200 0", std::nullopt},
      {"an insulator at 1e12 or more", "999999999999.5 10 200 0", std::nullopt},
      {"one at -1e12", "-1e12 10 200 0", std::nullopt},
      {"just below", "999999999998 10 200 0",
       "999999999998.8 14.94 200\r\n999999999997.2 14.94 200\r\n"},
      {"rotation Z beyond 32 bits", "100 10 200 2147483648", std::nullopt},
      {"rotation Z of -2147483648 fits", "100 10 200 -2147483648", ""},
      {"rotation X of 1e308 degrees has no radians", "100 10 200 0 1e308", std::nullopt},
      {"rotation Y of -1e308 degrees", "100 10 200 0 0 -1e308", std::nullopt},
      {"rotation X of 1e300 degrees is only a large angle", "100 10 200 0 1e300 0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    RecordingFeedback feedback;
    std::optional<std::string> result =
        CalcLines(editing::Calculate(tmp.Folder(), settings, entry + c.values, feedback));
    EXPECT_TRUE(feedback.messages.empty());
    if (c.result && c.result->empty()) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(result->find("NaN"), std::string::npos) << *result;
      continue;
    }
    EXPECT_EQ(result, c.result);
  }
}

// The calculator's entry as bytes: NUL bytes, random bytes and 100 MB of text.
TEST(BadInputCalculator, BytesOfTheEntry) {
  TempFolder tmp;
  WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 167 + 13) & 0xFF);
  const std::string good = "include poles/mast.inc end 100 10 200 0";
  const std::string lines = "100.8 14.94 200\r\n99.2 14.94 200\r\n";
  struct Case {
    const char* name;
    std::string entry;
    std::optional<std::string> result;
  } cases[] = {
      {"empty", "", std::nullopt},
      {"random bytes", noise, std::nullopt},
      {"a NUL byte inside the model name", Bytes("include poles/ma\0st.inc end 1 2 3 4"),
       std::nullopt},
      {"a NUL byte in a number ends it", Bytes("include poles/mast.inc end 100\09 10 200 0"),
       lines},
      {"100 MB of blanks after the entry", good + std::string(100u << 20, ' '), lines},
      {"a model name of 100 MB", "include " + std::string(100u << 20, 'm') + " 1 2 3 4 5",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    RecordingFeedback feedback;
    EXPECT_EQ(CalcLines(editing::Calculate(tmp.Folder(), settings, c.entry, feedback)), c.result);
    EXPECT_TRUE(feedback.messages.empty());
  }
}

// The texts of "ID słupa 1:" and "ID słupa 2:" as bytes: 10 MB of digits, 10 MB of blanks
// before a number, NUL bytes.
TEST(BadInputIdentifiers, BytesOfTheBoxes) {
  TempFolder tmp;
  WriteFile(tmp / "dane.bin", DataBytes(PoleRow(10)));
  struct Case {
    const char* name;
    std::string text3, text4;
    std::string refusal;
  } cases[] = {
      {"10 MB of digits is beyond every record", std::string(10u << 20, '9'), "3", msg::kBadPole1},
      {"blanks anywhere are skipped", std::string(10u << 20, ' ') + "2", " 1 1 ", ""},
      {"a NUL byte ends the number",
       Bytes("4\0"
             "5"),
       "3", ""},
      {"NUL bytes alone are no number", Bytes("\0\0"), "3", msg::kBadPole1},
      {"random bytes", "\xff\x80\x01", "3", msg::kBadPole1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editing::CheckLink(tmp.Folder(), c.text3, c.text4).refusal, c.refusal);
    EXPECT_EQ(editing::CheckUnlink(tmp.Folder(), c.text3, c.text4).refusal,
              c.refusal.empty() ? msg::kNoFile + tmp.Folder() + "trelin.scm" : c.refusal);
  }
}

// Numbers of trelin.ini that do not fit a double, or are no numbers at all.
TEST(BadInputConfiguration, Numbers) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::function<bool(const Settings&)> holds;
  } cases[] = {
      {"1e400 is infinite",
       {"[Maksymalna odleglosc miedzy slupami]", "1e400", "[Minimalna odleglosc miedzy slupami]",
        "-1e400"},
       [](const Settings& s) { return s.MaxPoleDistance == kInf && s.MinPoleDistance == -kInf; }},
      {"NaN reads as 0",
       {"[Wartosc ugiecia]", "NaN", "[Maksymalny procent zmiany ugiecia]", "nan"},
       [](const Settings& s) { return s.WireSag == 0 && s.SagVariation == 0; }},
      {"an infinite variation of no sag is no number: no wire sags by it",
       {"[Wartosc ugiecia]", "0", "[Maksymalny procent zmiany ugiecia]", "1e400"},
       [](const Settings& s) { return std::isnan(s.SagVariation); }},
      {"steps: 1e400 become 50, -1e400 and NaN become 1",
       {"[Ilosc krokow na jeden narysowny drut]", "1e400"},
       [](const Settings& s) { return s.StepsPerWire == 50; }},
      {"steps of -1e400",
       {"[Ilosc krokow na jeden narysowny drut]", "-1e400"},
       [](const Settings& s) { return s.StepsPerWire == 1; }},
      {"lines per declaration: 1e400 stay, NaN become 1",
       {"[Maksymalna ilosc linii w deklaracli LINE]", "1e400"},
       [](const Settings& s) { return s.MaxLinesPerDeclaration == kInf; }},
      {"lines per declaration of NaN",
       {"[Maksymalna ilosc linii w deklaracli LINE]", "NaN"},
       [](const Settings& s) { return s.MaxLinesPerDeclaration == 1; }},
      {"intervals",
       {"[Przedzial przy ktorym nastapi symulowany obrot slupa o 180 stopni]", "NaN 1e400",
        "[Przedzial roznicy wysokosci identyfikacji krzyzowania drutow]", "-1e400 2147483648"},
       [](const Settings& s) {
         return s.TurnIntervalFrom == 0 && s.TurnIntervalTo == kInf &&
                s.CrossingHeightFrom == -kInf && s.CrossingHeightTo == 2147483648.0;
       }},
      {"pole type positions 1e30, -1 and 2147483648 name no word",
       {"[Konfiguracja slupow]", "a.inc 1e30 -1 2147483648 5", "1e400 NaN -1e400"},
       [](const Settings& s) {
         const WireOffset& w = s.Poles.Wire(1);
         return s.Poles.PoleTypeCount() == 1 && s.Poles.Slots(1).Usable() &&
                s.Poles.Type(1).ParameterPositions == "1e30 -1 2147483648 5" && w.OffsetX == kInf &&
                w.OffsetY == 0 && w.OffsetZ == -kInf;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    WriteFile(tmp / "trelin.ini", CrLf(c.lines) + "\r\n\r\n");
    Settings settings;
    RecordingFeedback feedback;
    ReadSettings(tmp.Folder(), settings, feedback);
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_TRUE(c.holds(settings));
  }
}

TEST(BadInputConfiguration, UnreadableFile) {
  if (!CanMakeUnreadable()) GTEST_SKIP() << "no file can be made unreadable here";
  TempFolder tmp;
  WriteFile(tmp / "trelin.ini", CrLf({"[Wartosc ugiecia]", "0.5"}));
  MakeUnreadable(tmp / "trelin.ini");
  Settings settings;
  settings.WireSag = 7;
  RecordingFeedback feedback;
  ReadSettings(tmp.Folder(), settings, feedback);
  EXPECT_EQ(feedback.messages, std::vector<std::string>{msg::kNoIni});
  EXPECT_EQ(settings.WireSag, 7);
}

// A simulator folder with the editing configuration's mast (positions 2 to 7, two straight
// wires, neighbours 1 to 70 m apart) and a row of three poles 10 m apart in main.scn.
class BadInputScenery : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(tmp / "trelin.ini",
              EditingIni(TwoWirePole()) + CrLf({"[Sciezka dostepu]", tmp.Folder() + "sim"}));
    std::filesystem::create_directories(tmp.Path() / "sim" / "scenery");
    ReadSettings(tmp.Folder(), settings, feedback);
    ASSERT_TRUE(feedback.messages.empty());
  }
  static std::string Pole(const std::string& values) {
    return "include poles/mast.inc 1 " + values + " end";
  }
  std::vector<std::string> Row() const {
    return {Pole("0 1 5 90"), Pole("10 1 5 90"), Pole("20 1 5 90")};
  }
  void Write(const std::string& name, const std::string& bytes) {
    WriteFile(tmp.Folder() + "sim/scenery/" + name, bytes);
  }
  RunStats Wire() {
    const std::string selected = "main.scn";
    return WireScenery(tmp.Folder(), settings, &selected, 1, feedback).stats;
  }
  std::vector<PoleRecord> Records() const {
    const std::string data = ReadFile(tmp / "dane.bin");
    std::vector<PoleRecord> records;
    for (std::size_t n = 1; n * kRecordSize <= data.size(); ++n)
      records.push_back(RecordOf(data, static_cast<std::int64_t>(n)));
    return records;
  }

  TempFolder tmp;
  Settings settings;
  RecordingFeedback feedback;
};

// Numbers of pole entries that do not fit: the pole is kept as read and finds no neighbour,
// or, where no whole rotation or no wire can come of it, the run fails.
TEST_F(BadInputScenery, NumbersOfPoleEntries) {
  struct Case {
    const char* name;
    std::string entry;  // a fourth pole after the row
    bool fails;
    std::function<bool(const PoleRecord&)> fourth;  // the fourth record, when the run ends
  } cases[] = {
      {"x of 1e400", Pole("1e400 1 5 90"), false,
       [](const PoleRecord& r) { return r.PosX == kInf && r.LinkCount == 0; }},
      {"y of -1e400", Pole("30 1 -1e400 90"), false,
       [](const PoleRecord& r) { return r.PosY == -kInf && r.LinkCount == 0; }},
      {"height of 1e400", Pole("30 1e400 5 90"), false,
       [](const PoleRecord& r) { return r.PosZ == kInf && r.LinkCount == 0; }},
      {"x of NaN reads as 0, far from the row", Pole("NaN 1 500 90"), false,
       [](const PoleRecord& r) { return r.PosX == 0 && r.PosY == 500 && r.LinkCount == 0; }},
      {"rotation Z of NaN reads as 0", Pole("30 1 5 NaN"), false,
       [](const PoleRecord& r) { return r.RotZ == 0 && r.LinkCount == 1; }},
      {"x of 1e30 on its own", Pole("1e30 1 5 90"), false,
       [](const PoleRecord& r) { return r.PosX == 1e30 && r.LinkCount == 0; }},
      {"rotation X of 1e308 on a pole without neighbours", Pole("500 1 5 90 1e308"), false,
       [](const PoleRecord& r) { return r.RotX == static_cast<float>(kInf); }},
      {"rotation Z of 1e400", Pole("30 1 5 1e400"), true, nullptr},
      {"rotation Z of 2147483648", Pole("30 1 5 2147483648"), true, nullptr},
      {"rotation X of 1e308 on a wired pole: no wire can be drawn", Pole("30 1 5 90 1e308"), true,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = Row();
    lines.push_back(c.entry);
    Write("main.scn", CrLf(lines));
    if (c.fails) {
      EXPECT_THROW(Wire(), RunFailure);
      continue;
    }
    RunStats stats = Wire();
    EXPECT_EQ(stats.poles, 4);
    const std::vector<PoleRecord> records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(c.fourth(records[3]));
    EXPECT_EQ(ReadFile(tmp / "trelin.scm").find("NaN"), std::string::npos);
  }
}

// A line of 100 MB ends the reading of its file; the files after it are read.
// Coordinates of 1e12 or more, of the poles or of the sagging wires between them: the run fails
// and leaves the previous files, instead of writing exponents (1E+15) or, from 4.5e15 on,
// 48 m spans that the 15 digits turned into zero-length wires.
TEST_F(BadInputScenery, CoordinatesBeyondTheLimitFailTheRun) {
  struct Case {
    const char* name;
    double x;
    const char* sag;
    bool fails;
  } cases[] = {
      {"a line at x = 1e15", 1e15, "0", true}, {"at 4.5e15", 4.5e15, "0", true},
      {"at -1e12", -1e12, "0", true},          {"just below 1e12", 999999999000, "0", false},
      {"a sag of 1e20", 0, "1e20", true},      {"a sag of 1e308", 0, "1e308", true},
      {"a sag of 3", 0, "3", false},
  };
  Write("main.scn", CrLf(Row()));
  Wire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string module = ReadFile(tmp / "trelin.scm");
    std::string ini = EditingIni(TwoWirePole()) + CrLf({"[Sciezka dostepu]", tmp.Folder() + "sim"});
    ini.replace(ini.find("[Wartosc ugiecia]\r\n0"), 19,
                std::string("[Wartosc ugiecia]\r\n") + c.sag);
    ini.replace(ini.find("drut]\r\n1"), 8, "drut]\r\n8");
    WriteFile(tmp / "trelin.ini", ini);
    ReadSettings(tmp.Folder(), settings, feedback);
    std::vector<std::string> lines;
    for (int k = 0; k < 3; ++k)
      lines.push_back("include poles/mast.inc 1 " + NumberText(c.x + 48 * k) + " 1 5 90 end");
    Write("main.scn", CrLf(lines));
    if (c.fails) {
      EXPECT_THROW(Wire(), RunFailure);
      EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
      continue;
    }
    EXPECT_EQ(Wire().spans, 2);
    const std::string written = ReadFile(tmp / "trelin.scm");
    for (const char* exponent : {"E+", "E-", "e+", "e-"})
      EXPECT_EQ(written.find(exponent), std::string::npos) << exponent;
  }
}

TEST_F(BadInputScenery, HugeLineEndsThatFileOnly) {
  Write("main.scn", CrLf({"include a.scm", "include b.scm"}));
  Write("a.scm", CrLf({Pole("0 1 5 90")}) + std::string(100u << 20, 'x') + "\r\n" +
                     CrLf({Pole("10 1 5 90")}));
  Write("b.scm", CrLf({Pole("20 1 5 90")}));
  RunStats stats = Wire();
  EXPECT_EQ(stats.poles, 2);
  const std::vector<PoleRecord> records = Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].PosX, 0);
  EXPECT_EQ(records[1].PosX, 20);
}

// Include lines whose path is made of many "a/" components, up to 6.4 MB: each is resolved in
// time linear in its length (before, 1.6 MB took 79 s) or refused at once when longer than any
// file system takes, and the file it names is skipped as missing. So is a simulator folder of
// 0.8 MB (before, every command took 33 s over it).
TEST_F(BadInputScenery, LongPathsAreResolvedOrRefusedAtOnce) {
  for (double megabytes : {0.1, 0.4, 1.6, 6.4}) {
    SCOPED_TRACE(megabytes);
    std::string path;
    while (path.size() < megabytes * 1e6) path += "a/";
    Write("main.scn", CrLf({Pole("0 1 5 90"), "include " + path + "x.scm end", Pole("10 1 5 90")}));
    const std::clock_t start = std::clock();  // processor time: a loaded host does not count
    EXPECT_EQ(Wire().poles, 2);
    EXPECT_LT(std::clock() - start, 2 * CLOCKS_PER_SEC);
  }
  std::string folder = tmp.Folder() + "sim\\";
  while (folder.size() < 800000) folder += "a\\";
  WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()) + CrLf({"[Sciezka dostepu]", folder}));
  const std::clock_t start = std::clock();
  ReadSettings(tmp.Folder(), settings, feedback);
  EXPECT_LT(std::clock() - start, CLOCKS_PER_SEC);
  EXPECT_EQ(feedback.messages, std::vector<std::string>{msg::kNoSceneryFolder});
  EXPECT_TRUE(SceneryNames(settings).empty());
}

TEST_F(BadInputScenery, UnreadableFileIsSkipped) {
  if (!CanMakeUnreadable()) GTEST_SKIP() << "no file can be made unreadable here";
  Write("main.scn", CrLf({"include a.scm", "include b.scm"}));
  Write("a.scm", CrLf(Row()));
  Write("b.scm", CrLf({Pole("30 1 5 90")}));
  MakeUnreadable(tmp.Folder() + "sim/scenery/a.scm");
  RunStats stats = Wire();
  EXPECT_EQ(stats.poles, 1);
  EXPECT_TRUE(feedback.messages.empty());
}

// Damaged records of dane.bin for the two-pole run: where no wire can be drawn it fails and
// changes no file; a record that puts its pole outside the distance window is refused and
// changes none either; a record that is only odd is wired as it stands.
TEST(BadInputPoleData, TwoPoleRunOverDamagedRecords) {
  enum class Ends { Wired, Refused, Failed };
  struct Case {
    const char* name;
    std::function<void(PoleRecord&)> damage;  // done to record 2
    Ends ends;
  } cases[] = {
      {"NUL bytes: pole type 0", [](PoleRecord& r) { r = PoleRecord{}; }, Ends::Failed},
      {"TypeIndex -1", [](PoleRecord& r) { r.TypeIndex = -1; }, Ends::Failed},
      {"TypeIndex 2147483647", [](PoleRecord& r) { r.TypeIndex = 2147483647; }, Ends::Failed},
      {"TypeIndex -2147483648", [](PoleRecord& r) { r.TypeIndex = INT32_MIN; }, Ends::Failed},
      {"x of NaN", [](PoleRecord& r) { r.PosX = kNaN; }, Ends::Failed},
      {"height of infinity", [](PoleRecord& r) { r.PosZ = kInf; }, Ends::Failed},
      {"rotation Z of NaN", [](PoleRecord& r) { r.RotZ = static_cast<float>(kNaN); }, Ends::Failed},
      {"rotation X of infinity", [](PoleRecord& r) { r.RotX = static_cast<float>(kInf); },
       Ends::Failed},
      {"x of -1e308: no wire can be written", [](PoleRecord& r) { r.PosX = -1e308; }, Ends::Failed},
      {"x of -1e11: far outside the window", [](PoleRecord& r) { r.PosX = -1e11; }, Ends::Refused},
      {"rotation Z of 1e30", [](PoleRecord& r) { r.RotZ = 1e30f; }, Ends::Wired},
      {"LinkCount 2147483647 wraps", [](PoleRecord& r) { r.LinkCount = INT32_MAX; }, Ends::Wired},
      {"on the other pole's place: nearer than the window", [](PoleRecord& r) { r.PosX = 0; },
       Ends::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
    std::vector<PoleRecord> records = PoleRow(3);
    c.damage(records[1]);
    const std::string data = DataBytes(records), module = CrLf(Declaration(2, 4));
    WriteFile(tmp / "dane.bin", data);
    WriteFile(tmp / "trelin.scm", module);
    Settings settings;
    RecordingFeedback feedback;
    editing::PoleCheck check = editing::CheckLink(tmp.Folder(), "2", "3");
    ASSERT_TRUE(check.Accepted());
    if (c.ends == Ends::Wired) {
      editing::RunLink(tmp.Folder(), settings, check, 1, feedback);
      const PoleRecord now = RecordOf(ReadFile(tmp / "dane.bin"), 2);
      EXPECT_EQ(now.LinkCount, AddWrapping(records[1].LinkCount, 1));
      const std::string appended = ReadFile(tmp / "trelin.scm").substr(module.size());
      EXPECT_EQ(appended.substr(0, 12), "// 2-3 3-2\r\n");
      EXPECT_EQ(appended.find("NaN"), std::string::npos);
      continue;
    }
    if (c.ends == Ends::Refused)
      EXPECT_TRUE(editing::RunLink(tmp.Folder(), settings, check, 1, feedback).Refused());
    else
      EXPECT_THROW(editing::RunLink(tmp.Folder(), settings, check, 1, feedback), RunFailure);
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
    EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "dane.tmp"));
  }
}

// A program folder for the rewrites: the editing configuration with copy.scm as its copy
// file, ten records, and a trelin.scm with the pair 5-7.
class BadInputModule : public ::testing::Test {
 protected:
  void SetUp() override {
    copy = tmp / "copy.scm";
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole(), copy));
    WriteFile(tmp / "dane.bin", DataBytes(PoleRow(10)));
    settings.CopyFilePath = copy;
  }
  editing::UnlinkResult Unlink() {
    editing::PoleCheck check = editing::CheckUnlink(tmp.Folder(), "5", "7");
    EXPECT_TRUE(check.Accepted()) << check.refusal;
    return editing::RunUnlink(tmp.Folder(), settings, check, feedback);
  }
  editing::PruneResult Prune() { return editing::Prune(tmp.Folder(), settings, feedback); }
  void Link() {
    editing::PoleCheck check = editing::CheckLink(tmp.Folder(), "5", "7");
    ASSERT_TRUE(check.Accepted()) << check.refusal;
    editing::RunLink(tmp.Folder(), settings, check, 1, feedback);
  }
  std::string Module() const { return ReadFile(tmp / "trelin.scm"); }
  bool NoTemporaries() const {
    return !std::filesystem::exists(tmp / "temp.scm") && !std::filesystem::exists(tmp / "dane.tmp");
  }

  TempFolder tmp;
  std::string copy;
  Settings settings;
  RecordingFeedback feedback;
};

// Random bytes and NUL bytes in trelin.scm and the copy file are lines like any other: the
// removals copy them as they stand.
TEST_F(BadInputModule, RandomAndNulBytesAreCopiedAsTheyStand) {
  std::string noise;
  for (int i = 0; i < 2048; ++i) {
    char c = static_cast<char>((i * 113 + 5) & 0xFF);
    noise += c == '\r' || c == '\n' ? '\0' : c;
  }
  const std::string nuls(100, '\0');
  const std::string kept = CrLf(Join({Declaration(2, 3, nuls), {noise, ""}, Declaration(3, 4)}));
  WriteFile(
      tmp / "trelin.scm",
      CrLf(Join(
          {Declaration(2, 3, nuls), {noise, ""}, Declaration(5, 7, noise), Declaration(3, 4)})));
  editing::UnlinkResult removed = Unlink();
  EXPECT_TRUE(removed.Done() && removed.found);
  EXPECT_EQ(Module(), kept);
  // The copy's declarations of the pairs still wired, NUL bytes and all.
  WriteFile(
      copy,
      CrLf(Join(
          {{noise}, Declaration(2, 3, noise), Declaration(8, 9, nuls), Declaration(3, 4, nuls)})));
  EXPECT_TRUE(Prune().Done());
  EXPECT_EQ(Module(), CrLf(Join({Declaration(2, 3, noise), Declaration(3, 4, nuls)})));
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_TRUE(NoTemporaries());
}

// A line of 100 MB cannot be held: the removals refuse to write a copy without it and say so;
// manual wiring copies trelin.scm as bytes and appends to it.
TEST_F(BadInputModule, HugeLine) {
  const std::string huge = CrLf(Declaration(5, 8)) + std::string(100u << 20, 'x') + "\r\n";
  const std::string module = CrLf(Join({Declaration(2, 3), Declaration(5, 7)}));
  const std::string unchanged = msg::kModuleUnchanged;
  struct Case {
    const char* name;
    std::string module, copy;
    std::string failure;  // of the pruning
  } cases[] = {
      {"in trelin.scm", huge, module, msg::kCannotRead + tmp.Folder() + "trelin.scm." + unchanged},
      {"in the copy file", module, huge, msg::kCannotRead + copy + "." + unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(tmp / "trelin.scm", c.module);
    WriteFile(copy, c.copy);
    feedback.messages.clear();
    editing::PruneResult result = Prune();
    EXPECT_FALSE(result.Done());
    EXPECT_EQ(result.message, c.failure);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{c.failure});
    EXPECT_EQ(Module(), c.module);
    EXPECT_TRUE(NoTemporaries());
  }
  WriteFile(tmp / "trelin.scm", huge);
  Link();
  const std::string linked = Module();
  EXPECT_EQ(linked.compare(0, huge.size(), huge), 0);
  EXPECT_EQ(linked.substr(huge.size(), 12), "// 5-7 7-5\r\n");
  EXPECT_EQ(RecordOf(ReadFile(tmp / "dane.bin"), 4).LinkCount, 3);
}

// trelin.scm, the copy file or dane.bin that cannot be read: the command says so and changes
// nothing.
TEST_F(BadInputModule, UnreadableFiles) {
  if (!CanMakeUnreadable()) GTEST_SKIP() << "no file can be made unreadable here";
  const std::string module = CrLf(Join({Declaration(2, 3), Declaration(5, 7)}));
  const std::string data = ReadFile(tmp / "dane.bin");
  const std::string path = tmp.Folder() + "trelin.scm", dataPath = tmp.Folder() + "dane.bin";
  auto reset = [&] {
    std::error_code missing;  // at the first reset
    for (const std::string& p : {path, dataPath, copy})
      std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, missing);
    WriteFile(path, module);
    WriteFile(dataPath, data);
    WriteFile(copy, module);
    feedback.messages.clear();
  };
  reset();
  MakeUnreadable(path);
  EXPECT_EQ(Unlink().message, msg::kCannotRead + path + "." + msg::kFilesUnchanged);
  EXPECT_EQ(Prune().message, msg::kCannotRead + path + "." + msg::kModuleUnchanged);
  EXPECT_THROW(Link(), RunFailure);
  reset();
  MakeUnreadable(copy);
  EXPECT_EQ(Prune().message, msg::kCannotRead + copy + "." + msg::kModuleUnchanged);
  reset();
  MakeUnreadable(dataPath);
  EXPECT_EQ(Unlink().message, msg::kCannotRead + dataPath + "." + msg::kFilesUnchanged);
  EXPECT_THROW(Link(), RunFailure);
  MapData map;
  EXPECT_FALSE(ReadMapData(dataPath, map));
  reset();
  EXPECT_EQ(Module(), module);
  EXPECT_EQ(ReadFile(dataPath), data);
  EXPECT_TRUE(NoTemporaries());
}

// No trelin.scm at all: manual wiring creates it with the new span; wire removal refuses and
// pruning does nothing (their own tests).
TEST_F(BadInputModule, MissingModuleIsCreatedByManualWiring) {
  Link();
  const std::string module = Module();
  EXPECT_EQ(module.substr(0, 12), "// 5-7 7-5\r\n");
  EXPECT_EQ(module.size() - module.rfind("endline\r\n\r\n"), 11u);
  EXPECT_EQ(RecordOf(ReadFile(tmp / "dane.bin"), 6).LinkCount, 3);
  EXPECT_TRUE(NoTemporaries());
}

// A folder where the copy file should be: nothing to prune, and nothing said (as when the file
// is missing).
TEST_F(BadInputModule, CopyFileIsAFolder) {
  const std::string module = CrLf(Declaration(2, 3));
  WriteFile(tmp / "trelin.scm", module);
  std::filesystem::create_directories(copy);
  WriteFile(copy + "/inside.scm", module);
  editing::PruneResult result = Prune();
  EXPECT_FALSE(result.Done());
  EXPECT_EQ(result.message, "");
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(Module(), module);
}

}  // namespace
}  // namespace trelin::test
