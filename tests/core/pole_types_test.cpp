/*
 * Checks how the pole section of trelin.ini becomes a table of pole types and their wires. The
 * tests write the section to a temporary file, read it with ReadSettings and compare the table
 * with expected text. Line order matters: a type line opens a type, and the wire and turn lines
 * after it belong to that type until the next one. Wire rows share one numbering from 1 across the
 * types, and a type keeps the text of its first and last row.
 */
#include "settings/pole_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/numbers.h"
#include "settings/settings.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using Lines = std::vector<std::string>;

// Reads a configuration whose pole section holds `lines`, the way the program reads it.
Settings ReadPoleSection(const Lines& lines, const Lines& after = {}) {
  test::TempFolder tmp;
  test::RecordingFeedback feedback;
  Lines all = {"[Konfiguracja slupow]"};
  all.insert(all.end(), lines.begin(), lines.end());
  all.insert(all.end(), after.begin(), after.end());
  test::WriteFile(tmp / "trelin.ini", test::CrLf(all));
  Settings settings;
  ReadSettings(tmp.Folder(), settings, feedback);
  EXPECT_TRUE(feedback.messages.empty());
  return settings;
}

// One text per type: model|positions|first-last|turn.
Lines Types(const PoleTypeTable& table) {
  Lines out;
  for (int i = 1; i <= table.PoleTypeCount(); ++i) {
    const PoleType& t = table.Type(i);
    // A type without wires has empty first and last rows, which shows as a bare hyphen: a.inc|1 2
    // 3 4|-|0.
    out.push_back(t.ModelName + "|" + t.ParameterPositions + "|" + t.FirstWire + "-" + t.LastWire +
                  "|" + t.TurnAxes);
  }
  return out;
}

// One text per wire row 1..count: x y z, and P when straight.
Lines Wires(const PoleTypeTable& table, int count) {
  Lines out;
  for (int row = 1; row <= count; ++row) {
    const WireOffset& w = table.Wire(row);
    out.push_back(NumberText(w.OffsetX) + " " + NumberText(w.OffsetY) + " " +
                  NumberText(w.OffsetZ) + (w.Straight ? " P" : ""));
  }
  return out;
}

TEST(PoleTypes, ExampleOfTheManual) {
  Settings s = ReadPoleSection(
      {"folder/pole.inc 2 3 4 5 6 7", "-0.8 0.0 4.94", "0.8 0.0 4.94 P", "Obrot=Y"});
  EXPECT_EQ(Types(s.Poles), Lines{"folder\\pole.inc|2 3 4 5 6 7|1-2|2"});
  EXPECT_EQ(Wires(s.Poles, 3), (Lines{"-.8 0 4.94", ".8 0 4.94 P", "0 0 0"}));
  EXPECT_EQ(s.Poles.MaxWiresPerType(), 2);
  const ParameterSlots& slots = s.Poles.Slots(1);
  EXPECT_EQ(slots.count, 6);
  EXPECT_TRUE(slots.Usable());
  for (int k = 0; k < 6; ++k) EXPECT_EQ(slots.position[k], k + 2);
}

struct TableCase {
  const char* name;
  Lines lines;
  Lines types;
  // The table reports at least 2: a section with no wires, or with one per type, still gives 2.
  int maxWires;
};

TEST(PoleTypes, LinesAreClassified) {
  // A type line needs .inc in its first word and at least five words. The turn check comes before
  // it, so obrotowy.inc makes no type, and other lines with .inc are dropped rather than read as
  // wires. What remains is a wire line if it has three words or more, and it takes a row even
  // before the first type: after three such rows a.inc starts at 4.
  const TableCase cases[] = {
      {"four words are no type line: its wires go to the type before",
       {"a.inc 1 2 3 4", "1 1 1", "b.inc 1 2 3", "2 2 2"},
       {"a.inc|1 2 3 4|1-2|0"},
       2},
      {"first word without .inc: no type and no wire",
       {"a.inc 1 2 3 4", "1 1 1", "pole 1 2 b.inc 4", "2 2 2"},
       {"a.inc|1 2 3 4|1-2|0"},
       2},
      {"a line with .inc is never a wire line",
       {"a.inc 1 2 3 4", "1 2 3.inc", "1 1 1"},
       {"a.inc|1 2 3 4|1-1|0"},
       2},
      {".inc in any letter case", {"Dir/A.INC 1 2 3 4"}, {"Dir\\A.INC|1 2 3 4|-|0"}, 2},
      {"a model named with obrot is a turn line", {"obrotowy.inc 1 2 3 4", "1 1 1"}, {}, 2},
      {"non-numeric words dropped", {"m.inc 2 3 x 4 5"}, {"m.inc|2 3 4 5|-|0"}, 2},
      {"words that only begin with a number dropped",
       {"m.inc +2 -3 4.5 .5 1e1 5a 1e x1"},
       {"m.inc|+2 -3 4.5 .5 1e1|-|0"},
       2},
      {"a line of two numbers takes no row",
       {"m.inc 1 2 3 4", "1 2", "3 4 5"},
       {"m.inc|1 2 3 4|1-1|0"},
       2},
      {"a type without wires",
       {"a.inc 1 2 3 4", "b.inc 1 2 3 4", "1 1 1"},
       {"a.inc|1 2 3 4|-|0", "b.inc|1 2 3 4|1-1|0"},
       2},
      {"wires before the first type take rows and count",
       {"1 1 1", "2 2 2", "3 3 3", "a.inc 1 2 3 4", "4 4 4"},
       {"a.inc|1 2 3 4|4-4|0"},
       3},
      {"the last type's wires count",
       {"a.inc 1 2 3 4", "1 1 1", "b.inc 1 2 3 4", "1 1 1", "1 1 1", "1 1 1"},
       {"a.inc|1 2 3 4|1-1|0", "b.inc|1 2 3 4|2-4|0"},
       3},
      {"the largest count wins",
       {"a.inc 1 2 3 4", "1 1 1", "1 1 1", "1 1 1", "1 1 1", "b.inc 1 2 3 4", "1 1 1"},
       {"a.inc|1 2 3 4|1-4|0", "b.inc|1 2 3 4|5-5|0"},
       4},
      {"no types and no wires", {}, {}, 2},
      {"short lines ignored", {"a.inc 1 2 3 4", "x", "1 2", ""}, {"a.inc|1 2 3 4|-|0"}, 2},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = ReadPoleSection(c.lines);
    EXPECT_EQ(Types(s.Poles), c.types);
    EXPECT_EQ(s.Poles.MaxWiresPerType(), c.maxWires);
  }
}

// One line read after a type line, and what it gives.
struct LineCase {
  const char* line;
  const char* expected;
};

TEST(PoleTypes, TurnLines) {
  // X counts 1 and Y counts 2, so both in either order give 3. The value is what stands between
  // the first and second equals sign, which makes x=y give 1, and obrot may stand anywhere before
  // it. A value such as xyx or Z matches nothing and leaves 0.
  const LineCase cases[] = {
      {"Obrot = x y", "3"}, {"obrot=YX", "3"},  {"OBROT=xy", "3"},  {"Obrot=X", "1"},
      {"obrot = y", "2"},   {"Obrot=x=y", "1"}, {"xobrotx=y", "2"}, {"Obrot=", "0"},
      {"Obrot=Z", "0"},     {"Obrot", "0"},     {"Obrot X", "0"},   {"Obr\xC3\xB3t=Y", "0"},
      {"Obrot=xyx", "0"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The wire lines on both sides must get rows 1 and 2. A line such as Obrot = x y has words
    // enough for a wire line and would push the last row to 3.
    Settings s = ReadPoleSection({"a.inc 1 2 3 4", "1 1 1", c.line, "2 2 2"});
    ASSERT_EQ(s.Poles.PoleTypeCount(), 1);
    EXPECT_EQ(s.Poles.Type(1).TurnAxes, c.expected);
    EXPECT_EQ(s.Poles.Type(1).LastWire, "2") << "a turn line is no wire line";
  }
}

TEST(PoleTypes, TurnLineBelongsToTheLatestType) {
  // A turn line before the first type is lost. A later one replaces an earlier one instead of
  // adding to it, so X then Y gives c.inc 2 and not 3, while the unknown Z leaves d.inc at 2.
  Settings s =
      ReadPoleSection({"Obrot=X", "a.inc 1 2 3 4", "b.inc 1 2 3 4", "Obrot=X", "c.inc 1 2 3 4",
                       "Obrot=X", "Obrot=Y", "d.inc 1 2 3 4", "Obrot=Y", "Obrot=Z"});
  EXPECT_EQ(Types(s.Poles), (Lines{"a.inc|1 2 3 4|-|0", "b.inc|1 2 3 4|-|1", "c.inc|1 2 3 4|-|2",
                                   "d.inc|1 2 3 4|-|2"}));
}

TEST(PoleTypes, WireLines) {
  // P marks a straight wire only as the whole fourth word, in either case. Numbers may use a
  // decimal comma and are read as far as they go, so 2m gives 2, and a word that starts with no
  // number gives 0.
  const LineCase cases[] = {
      {"-0.8 0.0 4.94", "-.8 0 4.94"}, {"1 2 3 P", "1 2 3 P"}, {"1 2 3 p", "1 2 3 P"},
      {"1 2 3 P extra", "1 2 3 P"},    {"1 2 3 PP", "1 2 3"},  {"1 2 3 x P", "1 2 3"},
      {"1,5 2m x", "1.5 2 0"},         {"a b c", "0 0 0"},     {"1\t2;3", "1 2 3"},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    Settings s = ReadPoleSection({"a.inc 1 2 3 4", c.line});
    EXPECT_EQ(Wires(s.Poles, 1), Lines{c.expected});
  }
}

TEST(PoleTypes, ParameterSlots) {
  // At most six positions are kept, so 7 and 8 are left out. Words that are no numbers take no
  // slot: b.inc keeps 4 and 3, and two positions are too few to be usable, while four are enough.
  Settings s = ReadPoleSection({"a.inc 1 2 3 4 5 6 7 8", "b.inc 4 x 3 y", "c.inc 2.5 3 4 5"});
  EXPECT_EQ(s.Poles.Slots(1).count, 6);
  EXPECT_EQ(s.Poles.Slots(1).position[5], 6);
  EXPECT_EQ(s.Poles.Slots(2).count, 2);
  EXPECT_FALSE(s.Poles.Slots(2).Usable());
  EXPECT_EQ(s.Poles.Slots(3).count, 4);
  EXPECT_EQ(s.Poles.Slots(3).position[0], 2.5);
  EXPECT_TRUE(s.Poles.Slots(3).Usable());
}

TEST(PoleTypes, FindPoleTypeIgnoresCaseAndTakesTheFirst) {
  Settings s =
      ReadPoleSection({"Folder/Pole.inc 1 2 3 4", "other.inc 1 2 3 4", "folder/pole.INC 5 6 7 8"});
  struct Case {
    const char* word;
    int row;
  };
  // The searched word is not converted: stored names have backslashes, so a word with a slash
  // finds nothing and gives 0.
  const Case cases[] = {
      {"Folder\\Pole.inc", 1}, {"folder\\pole.INC", 1}, {"FOLDER\\POLE.INC", 1}, {"OTHER.inc", 2},
      {"folder\\pole", 0},     {"folder/pole.inc", 0},  {"Pole.inc", 0},         {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(s.Poles.FindPoleType(c.word), c.row);
  }
  EXPECT_EQ(PoleTypeTable().FindPoleType("Folder\\Pole.inc"), 0);
}

// A realistic section read twice into the same settings gives the same table as a fresh read.
TEST(PoleTypes, SecondReadGivesTheSameTable) {
  test::TempFolder tmp;
  test::RecordingFeedback feedback;
  test::WriteFile(tmp / "trelin.ini",
                  test::CrLf({"[Konfiguracja slupow]", "1 1 1", "poles/mast1.inc 2 3 4 5 6 7",
                              "-2.8 0.0 5.5", "-1.7 0.0 5.6", "0.3 0.0 7.8 P", "Obrot=Y",
                              "poles/mast2.inc 2 3 4 5", "-3.5 0.0 5.6"}));
  Settings settings;
  ReadSettings(tmp.Folder(), settings, feedback);
  const Lines types = Types(settings.Poles), wires = Wires(settings.Poles, 6);
  // Reading into the same object must start the table afresh; appending would give four types
  // instead of two.
  ReadSettings(tmp.Folder(), settings, feedback);
  EXPECT_EQ(Types(settings.Poles), types);
  EXPECT_EQ(Wires(settings.Poles, 6), wires);
  EXPECT_EQ(settings.Poles.MaxWiresPerType(), 3);
  EXPECT_EQ(types, (Lines{"poles\\mast1.inc|2 3 4 5 6 7|2-4|2", "poles\\mast2.inc|2 3 4 5|5-5|0"}));
  EXPECT_EQ(wires.back(), "0 0 0");
}

// `types` type lines, each followed by `wiresEach` wire lines numbered by their row.
Lines ManyTypes(int types, int wiresEach) {
  Lines lines;
  // The count runs on across the types, so OffsetX equals the table row: with two wires each, the
  // second type gets 3 and 4.
  int row = 0;
  for (int t = 1; t <= types; ++t) {
    lines.push_back("t" + std::to_string(t) + ".inc 1 2 3 4");
    for (int w = 0; w < wiresEach; ++w) lines.push_back(std::to_string(++row) + " 0 1");
  }
  return lines;
}

TEST(PoleTypes, FullTablesAreReadCompletely) {
  Settings s = ReadPoleSection(ManyTypes(500, 10));
  ASSERT_EQ(s.Poles.PoleTypeCount(), 500);
  EXPECT_EQ(s.Poles.Type(500).ModelName, "t500.inc");
  EXPECT_EQ(s.Poles.Type(500).FirstWire, "4991");
  EXPECT_EQ(s.Poles.Type(500).LastWire, "5000");
  EXPECT_EQ(s.Poles.Wire(5000).OffsetX, 5000);
  EXPECT_EQ(s.Poles.MaxWiresPerType(), 10);
  EXPECT_EQ(s.Poles.FindPoleType("T500.INC"), 500);
}

// Beyond 500 types or 5000 wire rows the rest of the section is ignored; the sections after it
// are still read.
TEST(PoleTypes, OverfullSectionStopsAtTheTables) {
  struct Case {
    const char* name;
    Lines lines;
    int types;
    const char* lastWireOfLastType;
    int maxWires;
  };
  Lines typeOverflow = ManyTypes(500, 1);
  // If reading went on past the refused type, these lines would fall to type 500 and give it
  // another row and a turn of 1.
  typeOverflow.insert(typeOverflow.end(), {"t501.inc 1 2 3 4", "9 9 9", "Obrot=X", "9 9 9"});
  Lines wireOverflow = ManyTypes(1, 5000);
  // A full wire table ends the section as well, so b.inc is not taken although there is room for
  // more types.
  wireOverflow.insert(wireOverflow.end(), {"9 9 9", "b.inc 1 2 3 4", "Obrot=X", "9 9 9"});
  const Case cases[] = {
      {"501st type line", typeOverflow, 500, "500", 2},
      {"5001st wire line", wireOverflow, 1, "5000", 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s = ReadPoleSection(c.lines, {"[Kopiowanie pliku]", "kopia.scm"});
    ASSERT_EQ(s.Poles.PoleTypeCount(), c.types);
    const PoleType& last = s.Poles.Type(c.types);
    EXPECT_EQ(last.LastWire, c.lastWireOfLastType);
    EXPECT_EQ(last.TurnAxes, "0");
    EXPECT_EQ(s.Poles.MaxWiresPerType(), c.maxWires);
    EXPECT_EQ(s.Poles.FindPoleType("t501.inc"), 0);
    EXPECT_EQ(s.CopyFilePath, "kopia.scm");
    for (long long row : {-1LL, 0LL, 5001LL, 1LL << 40}) {
      SCOPED_TRACE(row);
      const WireOffset& w = s.Poles.Wire(row);
      EXPECT_EQ(w.OffsetX + w.OffsetY + w.OffsetZ, 0);
      EXPECT_FALSE(w.Straight);
    }
    // Row 501 lies inside the table but stays unfilled only in the first case; in the second it
    // holds an ordinary wire.
    if (c.types == 500) {
      EXPECT_EQ(s.Poles.Wire(501).OffsetX, 0) << "no row for the 501st type";
    }
  }
}

TEST(PoleTypes, HasTypeChecksTheRange) {
  Settings s = ReadPoleSection({"a.inc 1 2 3 4", "b.inc 1 2 3 4"});
  // Rows run from 1 to the type count, here 2, so 0 and 3 are the nearest misses.
  for (long long row : {0LL, 3LL, -1LL, 1LL << 33}) EXPECT_FALSE(s.Poles.HasType(row)) << row;
  for (long long row : {1LL, 2LL}) EXPECT_TRUE(s.Poles.HasType(row)) << row;
}

}  // namespace
}  // namespace trelin
