// The include line of the wire module in a scenery file: found in any spelling, added once,
// every other byte of the file kept.
#include <gtest/gtest.h>

#include "editing/include_line.h"

namespace trelin::editing {
namespace {

// A match needs the module name as a whole word after include, compared without regard to letter
// case. Text behind slashes does not count, tracks/trelin.scm is another module, and the closing
// end may be missing.
TEST(IncludeLine, FindsTheModuleInAnySpelling) {
  struct Case {
    const char* name;
    std::string scenery;
    bool found;
  };
  const Case cases[] = {
      {"plain", "// a\r\ninclude trelin.scm end\r\n", true},
      {"letter case and blanks", "INCLUDE   Trelin.SCM\tend\r\n", true},
      {"without end, last line without its end", "x\r\ninclude trelin.scm", true},
      {"lone CR lines", "a\rinclude trelin.scm end\rb\r", true},
      {"LF lines", "a\ninclude trelin.scm end\n", true},
      {"with parameters", "include trelin.scm 1 2 3 end\r\n", true},
      {"commented out", "//include trelin.scm end\r\n", false},
      {"comment after a blank", "// include trelin.scm end\r\n", false},
      {"another module", "include trelin2.scm end\r\ninclude tracks/trelin.scm end\r\n", false},
      {"the name only inside a word", "include xtrelin.scm end\r\n", false},
      {"empty file", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IncludesModule(c.scenery, "trelin.scm"), c.found);
  }
  // Backslash and slash in a module path count as equal, so either spelling finds the same module.
  EXPECT_TRUE(IncludesModule("include sub\\trelin.scm end\r\n", "sub/trelin.scm"));
}

TEST(IncludeLine, AddedAfterTheLastLineInTheFilesOwnLineEnds) {
  struct Case {
    const char* name;
    std::string scenery, expected;
  };
  // The added line copies the line end already in use. A file without one gets CR LF, and an open
  // last line is closed first: a becomes a, CR LF, then the include line.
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
    const std::string result = WithInclude(c.scenery, "trelin.scm");
    EXPECT_EQ(result.substr(0, c.scenery.size()), c.scenery);
    // An empty expected text means that only the prefix and the search result are checked.
    if (!c.expected.empty()) {
      EXPECT_EQ(result, c.expected);
    }
    EXPECT_TRUE(IncludesModule(result, "trelin.scm"));
  }
  // The explicit length of 4 keeps the NUL and the two bytes after it, which a bare literal would
  // lose.
  const std::string bytes("\xA3\0x\n", 4);
  EXPECT_EQ(WithInclude(bytes, "trelin.scm"), bytes + "include trelin.scm end\n");
}

}  // namespace
}  // namespace trelin::editing
