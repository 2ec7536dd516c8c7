// The bundled example scenery is written as sceneries are: Windows-1250 text with CR LF line
// ends. Saved again as UTF-8 or with LF ends, it would no longer show what a user's scenery
// gives the program (examples/make_demo.py writes it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/encoding.h"
#include "support/test_support.h"

namespace trelin {
namespace {

const std::filesystem::path kScenery = std::filesystem::path(TRELIN_EXAMPLES) / "sim/scenery";

// The file's lines without their ends; false when a line ends in anything but CR LF.
bool CrLfLines(const std::string& text, std::vector<std::string>& lines) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string::npos || lf == start || text[lf - 1] != '\r') return false;
    std::string line = text.substr(start, lf - 1 - start);
    if (line.find('\r') != std::string::npos) return false;
    lines.push_back(line);
    start = lf + 1;
  }
  return !lines.empty();
}

TEST(ExampleScenery, EveryFileIsWindows1250WithCrLf) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kScenery)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    const std::string text = test::ReadFile(entry.path().string());
    std::vector<std::string> lines;
    EXPECT_TRUE(CrLfLines(text, lines));
    bool national = false;
    for (unsigned char c : text) national = national || c >= 0x80;
    // Polish letters in UTF-8 would be valid UTF-8; in Windows-1250 they never are.
    EXPECT_FALSE(national && IsValidUtf8(text));
  }
  EXPECT_EQ(files, 4);
}

TEST(ExampleScenery, PolishCommentsAreWindows1250Bytes) {
  struct Case {
    const char* file;
    const char* bytes;  // the line as the file holds it
    const char* text;   // the same line as the window shows it
  } cases[] = {
      {"demo.scn",
       "// Scenariusz przyk\xB3"
       "adowy: linia dwutorowa z \xB3ukiem i stacj\xB9",
       "// Scenariusz przykładowy: linia dwutorowa z łukiem i stacją"},
      {"Tracks/Luk.scm", "// \xB3uk R=400", "// łuk R=400"},
      {"stacja/Peron.scm", "// g\xB3owica stacji", "// głowica stacji"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> lines;
    ASSERT_TRUE(CrLfLines(test::ReadFile((kScenery / c.file).string()), lines));
    int found = 0;
    for (const std::string& line : lines) found += line == c.bytes;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(DecodeText(c.bytes), DecodeText(c.text));
  }
}

}  // namespace
}  // namespace trelin
