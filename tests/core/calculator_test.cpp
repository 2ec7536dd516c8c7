/*
 * Tests the wire positions worked out for one pole entry against expected text. A fixture writes a
 * small table of pole types to the ini, and each test passes entry lines through one helper to
 * editing::Calculate, comparing the lines returned or their absence. Settings and the recorded
 * messages are shared by the calls within a test, so an earlier read or message can show up in a
 * later check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "core/editing_support.h"
#include "editing/commands.h"

namespace trelin::test {
namespace {

class CalculatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A type line gives the model, then the positions of the three coordinates and of rotations Z,
    // X and Y; its wires follow, one a line. Positions count the words after the model from 1,
    // "end" included: in "end 100 10 200 90", positions 2 3 4 take 100 10 200 and 5 takes 90.
    WriteFile(tmp / "trelin.ini", EditingIni({
                                      "poles/mast.inc 2 3 4 5 6 7",
                                      "-0.8 0 4.94",
                                      "poles/x90.inc 2 3 4 5 6 7",
                                      "0 1 0",
                                      "poles/y90.inc 2 3 4 5 6 7",
                                      "1 0 0",
                                      "poles/bare.inc 2 3 4 5",
                                      "poles/two.inc 2 3 4 5",
                                      "-0.8 0 0.2",
                                      "1 2 3 P",
                                      "poles/odd.inc 2 3 4 4.6 -3 7",
                                      "-0.8 0 4.94",
                                      "poles/short.inc 2 3 x y",
                                      "1 1 1",
                                  }));
  }
  std::optional<std::string> Calc(const std::string& entry) {
    // The same settings go into each call, so the table read by one call is still there for the
    // next.
    return CalcLines(editing::Calculate(tmp.Folder(), settings, entry, feedback));
  }

  TempFolder tmp;
  Settings settings;
  RecordingFeedback feedback;
};

struct CalcCase {
  const char* name;
  const char* entry;
  // nullopt means that the entry gives no result at all, unlike a type without wires, which gives
  // the pole's own position.
  std::optional<std::string> expected;
};

TEST_F(CalculatorFixture, Entries) {
  // With no rotation a wire "a b c" lands at -a, c, -b from the pole, so "1 2 3" gives "-1 3 -2"
  // at the origin. In odd.inc, position 4.6 becomes 5 and reads rotation Z 90, while -3 leaves
  // rotation X at 0, so the entry's 45 has no effect.
  const CalcCase cases[] = {
      {"no rotation", "include poles/mast.inc end 100 10 200 0 0 0", "100.8 14.94 200\r\n"},
      {"rotation Z 90", "include poles/mast.inc end 100 10 200 90 0 0", "100 14.94 199.2\r\n"},
      {"rotation Z -90 works as 270", "include poles/mast.inc end 100 10 200 -90",
       "100 14.94 200.8\r\n"},
      {"rotation X 90", "include poles/x90.inc end 100 10 200 0 90 0", "100 11 200\r\n"},
      {"rotation Y 90", "include poles/y90.inc end 100 10 200 0 0 90", "100 9 200\r\n"},
      {"missing rotation words are 0", "include poles/mast.inc end 100 10 200 90",
       "100 14.94 199.2\r\n"},
      {"a type without wires gives the pole", "include poles/bare.inc end 100 10 200 0",
       "100 10 200\r\n"},
      {"wires in their order, written plainly", "include poles/two.inc end 0 0 0 0",
       ".8 .2 0\r\n-1 3 -2\r\n"},
      {"model in another case and with backslashes",
       "  INCLUDE\tPoles\\MAST.inc;end 100 10 200 0  ", "100.8 14.94 200\r\n"},
      {"positions rounded; a negative one names no word",
       "include poles/odd.inc end 100 10 200 90 45 0", "100 14.94 199.2\r\n"},
      {"ends before rotation Z", "include poles/mast.inc end 100 10 200", std::nullopt},
      {"not a pole type", "include poles/other.inc end 100 10 200 0", std::nullopt},
      {"empty", "", std::nullopt},
      {"the model alone", "poles/mast.inc", std::nullopt},
      {"rotation Z beyond 32 bits", "include poles/mast.inc end 100 10 200 1e10", std::nullopt},
      {"not finite", "include poles/mast.inc end 1e999 10 200 0", std::nullopt},
  };
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Calc(c.entry), c.expected);
  }
  // Entries without a result are refused silently: none of the cases above may leave a message.
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(CalculatorFixture, RotationZIsTakenWholeAndReduced) {
  // Halves round to the even degree, 45.5 to 46 but 44.5 to 44; then whole turns drop out, as 450
  // - 360 = 90.
  const char* const pairs[][2] = {
      {"450", "90"}, {"-90", "270"}, {"45.5", "46"}, {"44.5", "44"}, {"-720.4", "0"}};
  auto at = [&](const char* rotation) {
    return Calc(std::string("include poles/mast.inc end 100 10 200 ") + rotation);
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0]);
    // Two missing results would compare equal below, so a result is required first.
    ASSERT_TRUE(at(pair[0]).has_value());
    EXPECT_EQ(at(pair[0]), at(pair[1]));
  }
  EXPECT_NE(at("45.5"), at("45"));  // the test can tell neighbouring degrees apart
}

TEST_F(CalculatorFixture, TypeWithFewerThanFourPositionsIsReported) {
  // The words "x y" are not numbers, which leaves this type two positions of the four it needs.
  EXPECT_EQ(Calc("include poles/short.inc end 100 10 200 0"), std::nullopt);
  EXPECT_EQ(feedback.messages,
            (std::vector<std::string>{std::string(msg::kTypeWithoutPositions) + "poles\\short.inc" +
                                      msg::kTypeWithoutPositionsSuffix}));
}

TEST_F(CalculatorFixture, ReadsTheConfigurationEveryTime) {
  ASSERT_EQ(Calc("include poles/bare.inc end 100 10 200 0"), "100 10 200\r\n");
  WriteFile(tmp / "trelin.ini", EditingIni({"poles/bare.inc 2 3 4 5", "1 0 0"}));
  // The new wire "1 0 0" moves x to 100 - 1 = 99, which shows that the rewritten table was used.
  EXPECT_EQ(Calc("include poles/bare.inc end 100 10 200 0"), "99 10 200\r\n");
  // Without the file: its message, and the table of the last read.
  std::filesystem::remove(tmp / "trelin.ini");
  EXPECT_EQ(Calc("include poles/bare.inc end 100 10 200 0"), "99 10 200\r\n");
  // Exactly one message: the two calls made while the file existed added none.
  EXPECT_EQ(feedback.messages, (std::vector<std::string>{msg::kNoIni}));
}

}  // namespace
}  // namespace trelin::test
