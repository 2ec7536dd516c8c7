// The tokens of a scenery file: skipping to an end word by a byte scan stops where reading
// token by token would; a number token reads as from_chars reads it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "engine/scenery/scenery_nodes.h"
#include "engine/scenery/scenery_tokens.h"
#include "platform/raw_file.h"
#include "support/test_support.h"

namespace trelin {
namespace {

struct SkipCase {
  const char* text;
  bool stopAtNode;
  bool found;        // SkipPast's answer
  const char* next;  // the token read after it ("" for none)
};

TEST(SceneryTokensTest, SkippingToAnEndWordStopsWhereTheTokensDo) {
  const SkipCase cases[] = {
      {"1 2 end 3 endtri after", true, true, "after"},
      {"1 2 ENDTRI\tafter", true, true, "after"},
      {"xendtri endtrix endtri;after", true, true, "after"},
      {"1 // endtri\n endtri after", true, true, "after"},
      {"1 /* endtri */ endtri after", true, true, "after"},
      {"1 /* x */endtri after", true, true, "after"},
      {"1 a/*x*/endtri after", true, true, "after"},
      {"1 endtri//comment\nafter", true, true, "after"},
      {"1 endtri/*c*/after", true, true, "after"},
      {"1 endtri/x after", true, false, ""},
      {"1 a/b endtri after", true, true, "after"},
      {"1 2 node 3 endtri", true, false, "node"},
      {"1 2 NODE 3 endtri", true, false, "NODE"},
      {"1 2 node 3 endtri after", false, true, "after"},
      {"1 nodes endtri after", true, true, "after"},
      {"1 /* endtri", true, false, ""},
      {"endtri after", true, true, "after"},
      {"1 2 3", true, false, ""},
      {"", true, false, ""},
      {"/", true, false, ""},
      {"e n / * endtri", true, true, ""},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.text);
    ParameterTokens fast(c.text, {}, false);
    EXPECT_EQ(fast.SkipPast("endtri", c.stopAtNode), c.found);
    std::string_view token;
    EXPECT_EQ(fast.Next(token) ? std::string(token) : std::string(), c.next);
    // Token by token, as a file with parameter marks is read: the same.
    ParameterTokens marked(c.text, {}, true);
    EXPECT_EQ(marked.SkipPast("endtri", c.stopAtNode), c.found);
    EXPECT_EQ(marked.Next(token) ? std::string(token) : std::string(), c.next);
  }
}

TEST(SceneryTokensTest, AnUnreadTokenCountsInTheSkip) {
  ParameterTokens tokens("a endtri b node c", {}, false);
  std::string_view token;
  ASSERT_TRUE(tokens.Next(token));
  ASSERT_TRUE(tokens.Next(token));
  tokens.Unread();
  EXPECT_TRUE(tokens.SkipPast("endtri", true));
  EXPECT_TRUE(tokens.Next(token));
  EXPECT_EQ(token, "b");
  EXPECT_FALSE(tokens.SkipPast("endtri", true));
  ASSERT_TRUE(tokens.Next(token));
  EXPECT_EQ(token, "node");
}

// What reading `tokens` to the end by turns of SkipPast and Next gives, as one text.
std::string Trace(ParameterTokens& tokens) {
  std::string trace;
  std::string_view token;
  for (int k = 0; k < 1000; ++k) {
    if (k % 3 == 2) {
      trace += tokens.SkipPast("endtri", k % 2 == 0) ? "[skip]" : "[stop]";
      continue;
    }
    if (!tokens.Next(token)) return trace + "[end]";
    trace += "<" + std::string(token) + ">";
  }
  return trace;
}

// A file read a chunk at a time gives what the whole text in memory gives, however the chunks
// cut its tokens, comments, line ends and parameter marks; a token too long to hold is read
// past and given as the overlong mark in both.
TEST(SceneryTokensTest, AFileReadInChunksGivesTheTokensOfTheWholeText) {
  const std::string longest(SceneryTokens::kMaxToken, 'a');
  const std::string texts[] = {
      "include a.scm end\r\nnode 1 2 x track normal endtrack endtri after",
      "a//c\nb/*c*/c/*/d*/e /* x */*/f g/h i/ j/",
      "1 /* endtri\r\n still */ endtri x // endtri\rnode y endtri z",
      "xendtri endtrix ENDTRI;after\tnodes node endtri",
      "p(p1) (P12) (p)x (pq) end",
      longest + " b " + longest + "c d " + longest + "/*x*/e",
      "  " + std::string(3 * SceneryTokens::kMaxToken, ';') + "last",
  };
  test::TempFolder tmp;
  for (const std::string& text : texts)
    for (std::size_t chunk : {1, 2, 3, 7, 64, 1 << 20}) {
      SCOPED_TRACE(text.substr(0, 40) + " in chunks of " + std::to_string(chunk));
      test::WriteFile(tmp / "t.scm", text);
      ParameterTokens whole(text, {}, false);
      const std::string expected = Trace(whole);
      platform::RawFile file;
      ASSERT_TRUE(file.Open(tmp / "t.scm", platform::RawFile::Mode::Read));
      ParameterTokens streamed(file, {}, false, nullptr, chunk);
      EXPECT_EQ(Trace(streamed), expected);
      EXPECT_EQ(streamed.Marks(), HasParameterMarks(text));
      EXPECT_EQ(streamed.Overlong(), whole.Overlong());
    }
  const std::string text = longest + "x " + longest;
  ParameterTokens overlong(text, {}, false);
  std::string_view token;
  ASSERT_TRUE(overlong.Next(token));
  EXPECT_EQ(token, SceneryTokens::kOverlong);
  ASSERT_TRUE(overlong.Next(token));
  EXPECT_EQ(token, longest);
  EXPECT_EQ(overlong.Overlong(), 1);
}

// What a number token must read as: from_chars' double, bit for bit, or nothing.
bool Expected(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  if (first != last && *first == '+') ++first;
  if (first == last || (*first != '-' && *first != '.' && (*first < '0' || *first > '9')))
    return false;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  return error == std::errc() && end == last && std::fabs(value) <= 1e7;
}

void ExpectReadAsFromChars(const std::string& token) {
  SCOPED_TRACE(token);
  double want = 0, got = 0;
  const bool ok = Expected(token, want);
  ASSERT_EQ(ReadSceneryNumber(token, got), ok);
  if (ok) {
    std::uint64_t a, b;
    std::memcpy(&a, &want, 8);
    std::memcpy(&b, &got, 8);
    EXPECT_EQ(a, b) << want << " read as " << got;
  }
}

TEST(SceneryNumberTest, ReadsEveryFormAsFromCharsBitForBit) {
  for (const char* token : {"0",
                            "-0",
                            "+0",
                            "0.",
                            ".5",
                            "-.5",
                            "+-5",
                            "5.",
                            ".",
                            "-",
                            "+",
                            "",
                            "1.2.3",
                            "1e3",
                            "1E-3",
                            "-2.5e2",
                            "0.1",
                            "0.3",
                            "175726.169",
                            "-400560.08",
                            "9999999.999999",
                            "10000000",
                            "10000000.0000001",
                            "-10000000.1",
                            "123456789012345",
                            "1234567890123456",
                            "0.000000000000001",
                            "0.0000000000000001",
                            "000000000000000.1",
                            "1.35 ",
                            "1,5",
                            "0x10",
                            "inf",
                            "nan",
                            "-inf",
                            "1..",
                            "2.5f",
                            "7.0000000000000001"})
    ExpectReadAsFromChars(token);
  // Random decimals of every length and point, where rounding by one division could err.
  std::mt19937_64 random(7);
  for (int k = 0; k < 200000; ++k) {
    const int digits = 1 + static_cast<int>(random() % 17);
    std::string token = random() % 4 == 0 ? "-" : "";
    const int point = static_cast<int>(random() % (digits + 2)) - 1;
    for (int d = 0; d < digits; ++d) {
      if (d == point) token += '.';
      token += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) token += '.';
    ExpectReadAsFromChars(token);
  }
}

}  // namespace
}  // namespace trelin
