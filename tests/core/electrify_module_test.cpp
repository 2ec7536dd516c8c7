// The section [Elektryfikacja], the choice of the tracks and of the models, and the module of
// the masts as the scenery scan reads it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/text.h"
#include "engine/electrify/mast_models.h"
#include "engine/electrify/track_choice.h"
#include "engine/scenery/scan.h"
#include "engine/scenery/scenery_reader.h"
#include "support/test_support.h"

namespace trelin::electrify {
namespace {

using test::CrLf;

Settings ReadIni(const test::TempFolder& tmp, const std::vector<std::string>& lines) {
  std::filesystem::create_directories(tmp.Path() / "sim" / "scenery");
  test::WriteFile(tmp / "trelin.ini",
                  CrLf({"[Sciezka dostepu]", (tmp.Path() / "sim").string(), ""}) + CrLf(lines));
  Settings s;
  test::RecordingFeedback feedback;
  ReadSettings(tmp.Folder(), s, feedback);
  // The warnings of the whole file (sections the output needs but these files leave out) are
  // not this section's.
  std::erase_if(s.warnings, [](const SettingsWarning& w) { return w.line == 0; });
  return s;
}

// Keys are recognised with or without Polish letters, in either case and with spaces about the
// equals sign: przęsło, PRZESLO_MAX and "Maszt_Prawy = m2.inc" all count. A slash in a model's
// path is stored as a backslash. Without the section, present is false but the defaults still
// hold.
TEST(ElectrifySection, KeysTakeTheirValuesAndEveryOtherKeepsItsDefault) {
  test::TempFolder tmp;
  const Settings absent = ReadIni(tmp, {"[Wartosc node]", "1000"});
  EXPECT_FALSE(absent.Electrify.present);
  const ElectrifySettings defaults;
  EXPECT_EQ(absent.Electrify.span, 70);
  const Settings s =
      ReadIni(tmp, {"[Elektryfikacja]", "maszt_lewy=trakcja/maszt.inc", "Maszt_Prawy = m2.inc",
                    "tory=szlak*;st?", "przęsło=65", "PRZESLO_MAX=78", "odchylenie=0.4",
                    "naprężenie=2500", "zygzak=0.3", "wysokość=5.5", "bramki=nie", "kotwa=k.inc"});
  const ElectrifySettings& e = s.Electrify;
  EXPECT_TRUE(e.present);
  EXPECT_EQ(e.lineLeft, "trakcja\\maszt.inc");
  EXPECT_EQ(e.lineRight, "m2.inc");
  EXPECT_EQ(e.anchor, "k.inc");
  EXPECT_EQ(e.raised, "");
  EXPECT_EQ(TrackPatterns(e.tracks), (std::vector<std::string>{"szlak*", "st?"}));
  EXPECT_EQ(e.span, 65);
  EXPECT_EQ(e.spanMax, 78);
  EXPECT_EQ(e.arrow, 0.4);
  EXPECT_EQ(e.tension, 2500);
  EXPECT_EQ(e.stagger, 0.3);
  EXPECT_EQ(e.height, 5.5);
  EXPECT_FALSE(e.portals);
  EXPECT_TRUE(s.warnings.empty());
  // The section alone, without a line, is there with every default.
  const Settings bare = ReadIni(tmp, {"[Elektryfikacja]"});
  EXPECT_TRUE(bare.Electrify.present);
  EXPECT_EQ(bare.Electrify.tension, defaults.tension);
  EXPECT_TRUE(bare.Electrify.portals);
}

// Each of the five keys fails in its own way: a number outside 10 to 200, a word for a number, a
// word that is neither tak nor nie, a model name with a space, and an unknown key. The setting
// keeps its value and the rest of the section is still read.
TEST(ElectrifySection, AValueItCannotTakeKeepsTheOldOneAndIsAWarning) {
  test::TempFolder tmp;
  const Settings s = ReadIni(tmp, {"[Elektryfikacja]", "przeslo=700", "zygzak=dużo", "bramki=może",
                                   "maszt_lewy=dwa słowa", "wieszak=w.inc"});
  EXPECT_EQ(s.Electrify.span, 70);
  EXPECT_EQ(s.Electrify.stagger, 0.2);
  EXPECT_TRUE(s.Electrify.portals);
  EXPECT_EQ(s.Electrify.lineLeft, "");
  ASSERT_EQ(s.warnings.size(), 5u);
  EXPECT_EQ(s.warnings[0].line, 5);
  EXPECT_EQ(s.warnings[0].text,
            "Klucz przeslo w sekcji [Elektryfikacja] ma wartość 700, a powinien mieć liczbę metrów "
            "od 10 do 200; zostaje poprzednia wartość.");
  EXPECT_EQ(s.warnings[2].text,
            "Klucz bramki w sekcji [Elektryfikacja] ma wartość może, a powinien mieć tak albo nie; "
            "zostaje poprzednia wartość.");
  EXPECT_EQ(s.warnings[4].text, "Nieznany klucz wieszak w sekcji [Elektryfikacja].");
}

// A star may stand for nothing, while a question mark takes exactly one character: "sz?lak" needs
// six and "szlak" has five. Case is ignored. The long row of a's has no b, so the match must fail
// after the stars have been tried, however many ways they could share the a's.
TEST(ElectrifyTracks, PatternsMatchWholeNamesWithStarsAndMarks) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "", true},
      {"*", "tor1", true},
      {"tor?", "tor1", true},
      {"tor?", "tor12", false},
      {"TOR*", "tor12", true},
      {"*12", "tor12", true},
      {"t*r*2", "tor12", true},
      {"t*x*2", "tor12", false},
      {"", "tor", false},
      {"a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
      {"sz?lak", "szlak", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches);
  }
  // Patterns are split at semicolons and trimmed, and empty pieces are dropped, so ";;" does not
  // yield an empty pattern.
  EXPECT_EQ(TrackPatterns(" a;b  ;;c "), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(TrackPatterns("").empty());
}

TEST(ElectrifyTracks, OnlyTheRailTracksOfTheChosenNamesAreWired) {
  test::TempFolder tmp;
  Settings s;
  s.SimulatorFolder = tmp.Folder();
  std::string scenery;
  int side = 0;  // 10 m apart: a track placed again where one lies is read once
  for (const char* name : {"szlak1", "szlak2", "bocznica", "SZLAK3"}) {
    const std::string z = std::to_string(10 * side++);
    scenery += std::string("node -1 0 ") + name +
               " track normal 34 1.435 0.2 0.15 20 0 flat unvis 0 0 " + z +
               " 0 0 0 0 0 0 0 100 0 " + z + " 0 0 endtrack\n";
  }
  scenery +=
      "node -1 0 obrotnica track table 34 1.435 0.2 0.15 20 0 flat unvis 0 0 0 0 0 0 0 0 0 "
      "0 10 0 0 0 0 endtrack\n";
  test::WriteFile(tmp / "scenery/main.scn", scenery);
  test::RecordingFeedback feedback;
  SceneryWorld world;
  SceneryReader reader(s, feedback);
  // The names have to be asked for before Read; ChosenPaths needs them beside the tracks to match
  // the patterns.
  reader.KeepTrackNames(true);
  reader.Read("main.scn", world);
  EXPECT_EQ(world.trackNames,
            (std::vector<std::string>{"szlak1", "szlak2", "bocznica", "SZLAK3", "obrotnica"}));
  // One flag for each path, in reading order. SZLAK3 matches in spite of its case and bocznica
  // does not.
  EXPECT_EQ(ChosenPaths(world.tracks, world.trackNames, TrackPatterns("szlak*")),
            (std::vector<char>{1, 1, 0, 1, 0}));
  // An empty list means no restriction by name, yet the turntable, declared as a table and not as
  // a normal track, stays out.
  EXPECT_EQ(ChosenPaths(world.tracks, world.trackNames, {}), (std::vector<char>{1, 1, 1, 1, 0}));
}

// Pole types of the module's tests: x height y rotZ as parameters 2 to 5 of one, 1 to 4 of the
// other, and two that cannot be written.
PoleTypeTable Types() {
  // Types are numbered from 1 in the order of these lines: lewy 1, prawy 2, k 3, dwa 4, zero 5, b
  // 6. The tests below use these numbers directly, so a type put in between would shift them. The
  // numbers after a model's name say which parameter of its include takes x, height, y and rotZ.
  PoleTypeTable types;
  for (std::string line :
       {"m/lewy.inc 2 3 4 5 6 7", "0 0 5.6", "m/prawy.inc 1 2 3 4", "0 0 5.6", "k.inc 1 2 3 4",
        "0 0 6", "dwa.inc 1 1 3 4", "0 0 5", "zero.inc 0 2 3 4", "0 0 5", "b.inc 4 3 2 1"}) {
    NormaliseLine(line);
    types.HandleLine(line);
  }
  types.FinishRead();
  return types;
}

// ResolveModels returns the text of a refusal, empty when the models can be used. A mast for one
// side is enough, but an anchor alone is not. In dwa.inc, x and height share parameter 1, so one
// value would overwrite the other.
TEST(ElectrifyModels, TheRolesNeedPoleTypesWhosePlacesCanBeWritten) {
  const PoleTypeTable types = Types();
  struct Case {
    const char* name;
    const char *left, *right, *anchor;
    std::string refusal;
  } cases[] = {
      {"both line masts", "m/lewy.inc", "m/prawy.inc", "k.inc", ""},
      {"the right one alone", "", "M\\PRAWY.INC", "", ""},
      {"no line mast", "", "", "k.inc", msg::kElectrifyNoLineMast},
      {"a model that is no type", "m/lewy.inc", "", "kotwa.inc",
       "Model kotwa.inc (klucz kotwa sekcji [Elektryfikacja]) nie jest typem słupa z sekcji "
       "[Konfiguracja slupow]: dopisz go tam albo popraw nazwę. Nic nie zmieniono."},
      {"two values in one parameter", "dwa.inc", "", "",
       std::string("Model dwa.inc (klucz maszt_lewy") + msg::kElectrifyNoSlots},
      {"a parameter 0, the model's own word", "m/lewy.inc", "zero.inc", "",
       std::string("Model zero.inc (klucz maszt_prawy") + msg::kElectrifyNoSlots},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElectrifySettings e;
    e.lineLeft = c.left, e.lineRight = c.right, e.anchor = c.anchor;
    // The names go through NormaliseLine just as the lines of Types() did, since they are compared
    // with the names stored there: M\PRAWY.INC has to find m/prawy.inc.
    for (std::string* model : {&e.lineLeft, &e.lineRight, &e.anchor}) NormaliseLine(*model);
    RoleModels models;
    EXPECT_EQ(ResolveModels(e, types, models), c.refusal);
  }
}

// On the next tension length a line mast takes the model of the other side and turns by 180, so 90
// becomes 270; with one model for both sides just the turn remains. A role without a model of its
// own falls back to a line mast, except the portal, which is left out.
TEST(ElectrifyModels, ALineMastTakesTheModelOfItsSideAndEveryOtherTensionLengthTurnsHalfRound) {
  const PoleTypeTable types = Types();
  // The members are type numbers from Types(), with 0 for a role that has no model: 1 and 2 are
  // the left and right line masts, 3 the anchor and 6 the portal.
  const RoleModels both{1, 2, 3, 0, 6, 0};
  const RoleModels leftOnly{1, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    const RoleModels& models;
    MastRole role;
    int side, parity;
    // Taken off the axis angle: the branch pole gets 90 - 16 = 74 and the portal 90 - 90 = 0, both
    // without the half turn although their parity is 1.
    double turn;
    int type;
    double rotZ;  // along +x the axis is r = 90
  } cases[] = {
      {"left, first tension length", both, MastRole::Line, 1, 0, 0, 1, 90},
      {"right", both, MastRole::Line, -1, 0, 0, 2, 90},
      {"left, the next tension length: the right model turned", both, MastRole::Line, 1, 1, 0, 2,
       270},
      {"right, the next: the left model turned", both, MastRole::Line, -1, 1, 0, 1, 270},
      {"one model for both sides", leftOnly, MastRole::Line, -1, 0, 0, 1, 90},
      {"one model, turned on the next tension length", leftOnly, MastRole::Line, -1, 1, 0, 1, 270},
      {"an anchor of its own model", both, MastRole::Anchor, 1, 0, 0, 3, 90},
      {"an anchor without one: a line mast", leftOnly, MastRole::Anchor, 1, 1, 0, 1, 270},
      {"a raised mast without one", both, MastRole::Raised, -1, 0, 0, 2, 90},
      {"a drop piece without one", both, MastRole::Drop, 1, 0, 0, 1, 90},
      {"a branch pole keeps its own turn", both, MastRole::Branch, 1, 1, 16, 2, 74},
      {"a portal, square to the tracks", both, MastRole::Portal, -1, 1, 90, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MastSpot spot;
    // The contact rows of Types() lie at x 0 and y 0, so the model moves nothing sideways and just
    // the rounding shows: 1.00049 becomes 1 and -2.00041 becomes -2.
    spot.x = 1.00049, spot.y = -2.00041, spot.z = 5.6;
    spot.role = c.role, spot.side = c.side, spot.parity = c.parity, spot.turn = c.turn;
    const std::vector<PlacedMast> placed = ChooseModels({spot}, c.models, types);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].type, c.type);
    EXPECT_EQ(placed[0].rotZ, c.rotZ);
    EXPECT_EQ(placed[0].x, 1);  // to 3 decimals
    EXPECT_EQ(placed[0].y, -2.0);
  }
  MastSpot portal;
  portal.role = MastRole::Portal;
  EXPECT_TRUE(ChooseModels({portal}, leftOnly, types).empty());  // no portal model: no portal
}

// A spot gives the place of the wire, and the entry is moved back by the offset of the contact
// row. For ramie.inc the row -2.8 0 5.5 is chosen: the height is 5.6 - 5.5 = 0.1, and y is 20 +
// 2.8 = 22.8 along +x. Heading +y, the same reach lies along x, giving 10 - 2.8 = 7.2. Rows marked
// P are feeders and are passed over. In znaczony.inc the J row at 5 is taken although the N row at
// 4.5 is lower.
TEST(ElectrifyModels, TheEntryStandsWhereItsContactRowReachesTheWirePoint) {
  PoleTypeTable types;
  for (std::string line : {"ramie.inc 1 2 3 4", "-2.2 0 6.9", "-2.8 0 5.5", "0.3 0 7.8 P",
                           "prosty.inc 1 2 3 4", "0.5 0 4 P", "0.2 0 3 P", "pusty.inc 1 2 3 4",
                           "znaczony.inc 1 2 3 4", "0.4 0 4.5 N", "-0.5 0 5 J"}) {
    NormaliseLine(line);
    types.HandleLine(line);
  }
  types.FinishRead();
  struct Case {
    const char* name;
    int type;
    double heading;
    double x, y, z;  // the entry for the wire point (10, 20, 5.6)
  } cases[] = {
      // Along +x the type's -x reaches to the right: the entry stands 2.8 m left of the wire.
      {"the lowest row that is no feeder", 1, 0, 10, 22.8, 0.1},
      {"turned along +y", 1, 90, 7.2, 20, 0.1},
      {"feeders only: no contact wire, at the point", 2, 0, 10, 20, 5.6},
      {"a marked contact row above the lowest", 4, 0, 10, 20.5, 0.6},
      {"no rows: at the point", 3, 0, 10, 20, 5.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MastSpot spot;
    spot.x = 10, spot.y = 20, spot.z = 5.6, spot.heading = c.heading;
    // The single type fills the left line mast alone and serves either side, so the spot's side
    // does not matter.
    const std::vector<PlacedMast> placed = ChooseModels({spot}, {c.type, 0, 0, 0, 0, 0}, types);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].x, c.x, 1e-9);
    EXPECT_NEAR(placed[0].y, c.y, 1e-9);
    EXPECT_NEAR(placed[0].z, c.z, 1e-9);
  }
}

// Writes masts as include lines and reads them back in two ways, through the scan and through the
// reader; both must give the same poles as PoleOf.
TEST(ElectrifyModule, TheScanReadsTheMastsBackAsTheyWerePlaced) {
  const PoleTypeTable types = Types();
  // The fields are x, y, z, rotZ, type and role. The 1e6 checks that a large number is written out
  // in full, as 1000000, and not with an exponent.
  const std::vector<PlacedMast> masts = {{100.5, -20.25, 5.6, 359, 1, MastRole::Line},
                                         {170, -20, 5.75, 0, 2, MastRole::Line},
                                         {180.125, -18.1, 6.2, 180, 3, MastRole::Anchor},
                                         {200, 1e6, 0, 270, 6, MastRole::Portal}};
  const std::string text = MastModuleText(masts, types);
  // Values go to the parameters their type names. For m\lewy.inc x is parameter 2, so parameter 1
  // is filled with 0, as are 6 and 7. For b.inc the order 4 3 2 1 puts rotZ 270 first and x 200
  // last.
  EXPECT_EQ(
      text,
      CrLf({msg::kElectrifyModuleHeader, "include m\\lewy.inc 0 100.5 5.6 -20.25 359 0 0 end",
            "include m\\prawy.inc 170 5.75 -20 0 end", "include k.inc 180.125 6.2 -18.1 180 end",
            "include b.inc 270 1000000 0 200 end"}));
  // Included at the top of a scenery, it gives the same poles to the scan and to the reader.
  test::TempFolder tmp;
  Settings s;
  s.SimulatorFolder = tmp.Folder();
  // Scan and reader need the same pole types the text was written with, to know which includes are
  // poles and which parameter holds what.
  s.Poles = types;
  test::WriteFile(tmp / "scenery/maszty.inc", text);
  test::WriteFile(tmp / "scenery/main.scn", "include maszty.inc end\r\n");
  test::RecordingFeedback feedback;
  PoleTable scanned;
  SceneryScan(s, scanned, feedback).Run("main.scn");
  SceneryWorld world;
  SceneryReader(s, feedback).Read("main.scn", world);
  // Entry 0 of both tables is not one of the masts, hence the + 1 here and in the index below:
  // mast k is pole k + 1.
  ASSERT_EQ(scanned.size(), masts.size() + 1);
  ASSERT_EQ(world.poles.size(), masts.size() + 1);
  for (std::size_t k = 0; k < masts.size(); ++k) {
    SCOPED_TRACE(k);
    const Pole want = PoleOf(masts[k]);
    for (const Pole* got : {&scanned[k + 1], &world.poles[k + 1]}) {
      // Compared exactly, without a tolerance: the text has to carry enough digits for the numbers
      // to come back unchanged.
      EXPECT_EQ(got->x, want.x);
      EXPECT_EQ(got->y, want.y);
      EXPECT_EQ(got->z, want.z);
      EXPECT_EQ(got->rotZ, want.rotZ);
      EXPECT_EQ(got->type, want.type);
    }
  }
}

}  // namespace
}  // namespace trelin::electrify
