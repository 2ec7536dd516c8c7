// "[Siec trakcyjna]" as trelin.ini gives it, the row marks J and N of the pole types, and the
// contact wire and messenger that a type's rows give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "engine/wires/contact_rows.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using test::CrLf;

Settings ReadIni(const std::string& ini) {
  test::TempFolder tmp;
  test::WriteFile(tmp / "trelin.ini", "[Wartosc node]\r\n1000\r\n" + ini);
  Settings s;
  test::RecordingFeedback feedback;
  ReadSettings(tmp.Folder(), s, feedback);
  return s;
}

// The warnings of the section's lines; those of the whole file (sections the output needs but
// these files leave out) are not this section's.
std::vector<SettingsWarning> LineWarnings(const Settings& s) {
  // Warnings about the file as a whole are told apart by a line number that is not above 0, which
  // lets the tests below demand an exact count.
  std::vector<SettingsWarning> lines;
  for (const SettingsWarning& w : s.warnings)
    if (w.line > 0) lines.push_back(w);
  return lines;
}

// Three inputs are read in turn: no section, the bare title, and a section that sets every key to
// something other than its default, so a key that is silently ignored shows up as a failure.
TEST(TractionSection, AbsentPresentAndEachKeyWithItsDefault) {
  const Settings absent = ReadIni("");
  EXPECT_FALSE(absent.Traction.present);

  const Settings bare = ReadIni("[Siec trakcyjna]\r\n");
  // The title alone turns the section on; no key is required.
  EXPECT_TRUE(bare.Traction.present);
  EXPECT_EQ(bare.Traction.power, "trelin");
  EXPECT_TRUE(bare.Traction.writeSource);
  EXPECT_EQ(bare.Traction.voltage, 3000);
  EXPECT_EQ(bare.Traction.current, 4500);
  EXPECT_EQ(bare.Traction.wires, 2);
  EXPECT_FALSE(bare.Traction.visible);
  EXPECT_TRUE(LineWarnings(bare).empty());

  // Keys in any letter case, with Polish letters (UTF-8 here) or their plain forms.
  const Settings all =
      ReadIni(CrLf({"[Siec trakcyjna]", "ZASILANIE = podstacja_1", "Źródło=nie", "napięcie=3300",
                    "PRĄD=2500.5", "druty=3", "widoczność=VIS", "", "[Wartosc R]", "30"}));
  EXPECT_TRUE(all.Traction.present);
  EXPECT_EQ(all.Traction.power, "podstacja_1");
  EXPECT_FALSE(all.Traction.writeSource);
  EXPECT_EQ(all.Traction.voltage, 3300);
  // A current may have a fraction, unlike the number of wires; 2500.5 is exact in binary, so plain
  // equality holds.
  EXPECT_EQ(all.Traction.current, 2500.5);
  EXPECT_EQ(all.Traction.wires, 3);
  EXPECT_TRUE(all.Traction.visible);
  EXPECT_EQ(all.ColourRed, "30");  // the next title ends the section
  EXPECT_TRUE(LineWarnings(all).empty());
}

// Every value the section cannot take is a warning with its line; the setting keeps its
// default.
TEST(TractionSection, WrongValuesAndUnknownKeysAreWarnings) {
  // The expected text is put together from the message constants, so rewording a message does not
  // break the test, while the quoted key, the value and the wanted kind must still match. Note
  // that 1.5 wires is refused just as 5 is, not cut down to 1.
  struct Case {
    const char* line;
    std::string warning;
  } cases[] = {
      {"napiecie=wysokie", std::string(msg::kTractionBadValue) + "napiecie" +
                               msg::kTractionBadValueIs + "wysokie" + msg::kTractionBadValueWanted +
                               msg::kTractionWantedPositive + "."},
      {"prad=-5", std::string(msg::kTractionBadValue) + "prad" + msg::kTractionBadValueIs + "-5" +
                      msg::kTractionBadValueWanted + msg::kTractionWantedPositive + "."},
      {"druty=5", std::string(msg::kTractionBadValue) + "druty" + msg::kTractionBadValueIs + "5" +
                      msg::kTractionBadValueWanted + msg::kTractionWantedWires + "."},
      {"druty=1.5", std::string(msg::kTractionBadValue) + "druty" + msg::kTractionBadValueIs +
                        "1.5" + msg::kTractionBadValueWanted + msg::kTractionWantedWires + "."},
      {"zrodlo=moze", std::string(msg::kTractionBadValue) + "zrodlo" + msg::kTractionBadValueIs +
                          "moze" + msg::kTractionBadValueWanted + msg::kTractionWantedYesNo + "."},
      {"widocznosc=pol", std::string(msg::kTractionBadValue) + "widocznosc" +
                             msg::kTractionBadValueIs + "pol" + msg::kTractionBadValueWanted +
                             msg::kTractionWantedVisibility + "."},
      {"zasilanie=dwa slowa", std::string(msg::kTractionBadValue) + "zasilanie" +
                                  msg::kTractionBadValueIs + "dwa slowa" +
                                  msg::kTractionBadValueWanted + msg::kTractionWantedName + "."},
      {"napiecia=3000",
       std::string(msg::kUnknownKey) + "napiecia" + msg::kUnknownKeyIn + "[Siec trakcyjna]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Settings s = ReadIni(CrLf({"[Siec trakcyjna]", c.line}));
    const std::vector<SettingsWarning> warnings = LineWarnings(s);
    // Exactly one warning is required, and the assertion also guards the indexing that follows.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 4);  // after the two lines of the node range
    EXPECT_EQ(warnings[0].text, c.warning);
    // Compared with a default-made object instead of literals, so that this test follows a changed
    // default.
    const TractionSettings defaults;
    EXPECT_EQ(s.Traction.voltage, defaults.voltage);
    EXPECT_EQ(s.Traction.current, defaults.current);
    EXPECT_EQ(s.Traction.wires, defaults.wires);
    EXPECT_EQ(s.Traction.power, defaults.power);
  }
}

// The mark stands after the numbers, or after the straight mark P; any other fourth word leaves
// the row neither straight nor marked, as a fourth word always did.
TEST(TractionSection, RowMarksAfterTheNumbers) {
  // Marks are read in either letter case, and their order counts: "P J" is straight and marked,
  // but in "J P" the J already ends the reading, so the P has no effect. After the unknown Q the J
  // is not taken either.
  struct Case {
    const char* row;
    bool straight;
    WireMark mark;
  } cases[] = {
      {"0 0 5.6", false, WireMark::None},         {"0 0 5.6 J", false, WireMark::Contact},
      {"0 0 5.6 n", false, WireMark::Messenger},  {"0 0 5.6 P J", true, WireMark::Contact},
      {"0 0 5.6 p N", true, WireMark::Messenger}, {"0 0 5.6 P", true, WireMark::None},
      {"0 0 5.6 Q J", false, WireMark::None},     {"0 0 5.6 J P", false, WireMark::Contact},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The row must follow the line of its pole type, to which it then belongs.
    const Settings s = ReadIni(CrLf({"[Konfiguracja slupow]", "poles/a.inc 1 2 3 4", c.row}));
    ASSERT_EQ(s.Poles.PoleTypeCount(), 1);
    // Pole rows are counted from 1 here, whereas FindContactWires gives row indices counted from
    // 0.
    EXPECT_EQ(s.Poles.Wire(1).Straight, c.straight);
    EXPECT_EQ(s.Poles.Wire(1).Mark, c.mark);
    // Whatever word follows them, the three numbers are still taken.
    EXPECT_EQ(s.Poles.Wire(1).OffsetZ, 5.6);
  }
}

// Builds a row as the settings would hold it. The straight flag comes last, so a straight row has
// to pass its mark explicitly, even when that is None.
WireOffset Row(double x, double y, double z, WireMark mark = WireMark::None, bool p = false) {
  WireOffset w;
  w.OffsetX = x;
  w.OffsetY = y;
  w.OffsetZ = z;
  w.Mark = mark;
  w.Straight = p;
  return w;
}

// Marked rows decide first; without a contact mark the lowest row that is not straight is taken.
// In the second case the straight row at 5.0 is lower than the one at 5.5 and is still passed
// over.
TEST(ContactRows, EachTypeGivesItsContactWiresAndMessengers) {
  using M = WireMark;
  // An empty list of rows means that no wire is expected, and the numbers after it are then not
  // compared.
  struct Expected {
    std::vector<int> rows;  // first rows of its wires
    double x, z;            // of the first wire's contact point
    // Without a messenger row this is the contact height plus kMessengerAbove: 5.5 + 1.7 = 7.2 in
    // the third case, where the upper row lies 0.6 m aside, too far to count.
    double messengerZ;
    // Twin rows merge into one wire at their middle: -1.78 and -1.62 give -1.7, heights 5.6 and
    // 5.61 give 5.605.
    bool twin;
  };
  struct Case {
    const char* name;
    std::vector<WireOffset> rows;
    Expected expected;
  } cases[] = {
      {"marked rows",
       {Row(0.3, 0, 7.8, M::None, true), Row(-1.7, 0, 5.6, M::Contact),
        Row(-2.2, 0, 6.9, M::Messenger)},
       {{1}, -1.7, 5.6, 6.9, false}},
      {"the lowest row, the one above within 0.3 m",
       {Row(-2.8, 0, 5.5), Row(-2.6, 0, 6.9), Row(-0.4, 0, 5.0, M::None, true)},
       {{0}, -2.8, 5.5, 6.9, false}},
      {"no row above near enough: 1.7 m above",
       {Row(-2.8, 0, 5.5), Row(-2.2, 0, 6.9)},
       {{0}, -2.8, 5.5, 7.2, false}},
      {"twin rows at one height, 0.16 m apart",
       {Row(-1.78, 0, 5.6), Row(-1.62, 0, 5.61), Row(-1.7, 0, 7.0)},
       {{0}, -1.7, 5.605, 7.0, true}},
      {"a mast between two tracks: a wire over each",
       {Row(-2.9, 0, 5.5), Row(-2.9, 0, 6.9), Row(2.9, 0, 5.5), Row(2.9, 0, 6.9),
        Row(0, 0, 7.8, M::None, true)},
       {{0, 2}, -2.9, 5.5, 6.9, false}},
      {"marked messengers only: the lowest other row",
       {Row(0, 0, 6.2), Row(0, 0, 7.0, M::Messenger)},
       {{0}, 0, 6.2, 7.0, false}},
      {"straight rows only: none", {Row(0.3, 0, 7.8, M::None, true)}, {{}, 0, 0, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ContactWire> wires = FindContactWires(c.rows);
    std::vector<int> rows;
    // Only the first row of each wire is collected, so a twin pair shows as {0} and the mast
    // between two tracks as {0, 2}. The comparison also fixes the order of the wires.
    for (const ContactWire& w : wires) rows.push_back(w.rows[0]);
    EXPECT_EQ(rows, c.expected.rows);
    // The comparison above has already judged an empty result; going on would index into an empty
    // vector.
    if (wires.empty()) continue;
    // Index 0 is the sideways offset and index 2 the height. The tolerance absorbs the rounding of
    // computed middles and sums.
    EXPECT_NEAR(wires[0].contact[0], c.expected.x, 1e-12);
    EXPECT_NEAR(wires[0].contact[2], c.expected.z, 1e-12);
    EXPECT_NEAR(
        wires[0].messengerRow ? wires[0].messenger[2] : wires[0].contact[2] + kMessengerAbove,
        c.expected.messengerZ, 1e-12);
    EXPECT_EQ(wires[0].Twin(), c.expected.twin);
  }
}

}  // namespace
}  // namespace trelin
