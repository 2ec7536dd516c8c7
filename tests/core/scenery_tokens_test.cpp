// The tokens of a scenery file: skipping to an end word by a byte scan stops where reading
// token by token would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/scenery_tokens.h"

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

}  // namespace
}  // namespace trelin
