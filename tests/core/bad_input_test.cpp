// Bad input for every input of the core: what the program does with it, row by row as the
// README's table "Bad input" lists it. Each test names its rows' input.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/editing_support.h"
#include "editing/commands.h"

namespace trelin::test {
namespace {

// The calculator's entry: numbers that do not fit, or whose rotation cannot be turned into
// radians, give no result instead of a line of NaN.
TEST(BadInputCalculator, NumbersOfTheEntry) {
  TempFolder tmp;
  WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
  const std::string entry = "include poles/mast.inc end ";
  struct Case {
    const char* name;
    std::string values;  // x, height, y, rotation Z, X, Y
    std::optional<std::string> result;  // "" for any result without NaN
  } cases[] = {
      {"plain", "100 10 200 0", "100.8 14.94 200\r\n99.2 14.94 200\r\n"},
      {"NaN is no number and reads as 0", "NaN 10 200 0", ".8 14.94 200\r\n-.8 14.94 200\r\n"},
      {"x of 1e400 is infinite", "1e400 10 200 0", std::nullopt},
      {"height of -1e400", "100 -1e400 200 0", std::nullopt},
      {"x of 1e30 is written with its exponent", "1e30 10 200 0",
       "1E+30 14.94 200\r\n1E+30 14.94 200\r\n"},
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
        editing::Calculate(tmp.Folder(), settings, entry + c.values, feedback);
    EXPECT_TRUE(feedback.messages.empty());
    if (c.result && c.result->empty()) {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(result->find("NaN"), std::string::npos) << *result;
      continue;
    }
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
}  // namespace trelin::test
