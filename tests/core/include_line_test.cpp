// The include of the wire module in a scenery file: found in any spelling by the scenery
// grammar, never inside a comment or a node, and added once, every other byte of the file kept.
#include <gtest/gtest.h>

#include "editing/include_line.h"
#include "support/test_support.h"

namespace trelin::editing {
namespace {

TEST(IncludeLine, FindsTheModuleInAnySpelling) {
  struct Case {
    const char* name;
    std::string scenery;
    bool found;
  };
  const Case cases[] = {
      {"plain", "// a\r\ninclude trelin.scm end\r\n", true},
      {"letter case and blanks", "INCLUDE   Trelin.SCM\tend\r\n", true},
      {"last line without its end", "x\r\ninclude trelin.scm end", true},
      {"lone CR lines", "a\rinclude trelin.scm end\rb\r", true},
      {"LF lines", "a\ninclude trelin.scm end\n", true},
      {"with parameters", "include trelin.scm 1 2 3 end\r\n", true},
      {"commented out", "//include trelin.scm end\r\n", false},
      {"comment after a blank", "// include trelin.scm end\r\n", false},
      {"in a block comment", "/* a\r\ninclude trelin.scm end\r\n*/\r\n", false},
      {"a comment between its words", "include/**/trelin.scm end\r\n", true},
      {"inside a node", "node -1 0 m model 0 0 0 0 include trelin.scm end endmodel\r\n", false},
      {"without its end word", "include trelin.scm\r\n", false},
      {"after a block comment", "/* x */ include trelin.scm end\r\n", true},
      {"another module", "include trelin2.scm end\r\ninclude tracks/trelin.scm end\r\n", false},
      {"the name only inside a word", "include xtrelin.scm end\r\n", false},
      {"empty file", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IncludesModule(c.scenery, "trelin.scm"), c.found);
  }
  EXPECT_TRUE(IncludesModule("include sub\\trelin.scm end\r\n", "sub/trelin.scm"));
}

TEST(IncludeLine, AddedAfterTheLastLineInTheFilesOwnLineEnds) {
  struct Case {
    const char* name;
    std::string scenery, expected;
  };
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\ninclude trelin.scm end\r\n"},
      {"LF", "a\nb\n", "a\nb\ninclude trelin.scm end\n"},
      {"lone CR", "a\rb\r", "a\rb\rinclude trelin.scm end\r"},
      {"last line without its end", "a\r\nb", "a\r\nb\r\ninclude trelin.scm end\r\n"},
      {"one line without an end", "a", "a\r\ninclude trelin.scm end\r\n"},
      {"empty", "", "include trelin.scm end\r\n"},
      // Windows-1250 bytes, a NUL and a UTF-8 mark stay as they are.
      {"other bytes", "\xEF\xBB\xBF\xA3\xF3\x64\x9F\0x\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string result = c.scenery + IncludeAddition(LineEndsOf(c.scenery), "trelin.scm");
    if (!c.expected.empty()) {
      EXPECT_EQ(result, c.expected);
    }
    EXPECT_TRUE(IncludesModule(result, "trelin.scm"));
  }
  const std::string bytes("\xA3\0x\n", 4);
  EXPECT_EQ(IncludeAddition(LineEndsOf(bytes), "trelin.scm"), "include trelin.scm end\n");
}

}  // namespace
}  // namespace trelin::editing
