/*
 * Rebuilds trelin.scm from a copy file and checks what survives: the copy's declarations whose
 * pole pair still has a comment line in trelin.scm, in the copy's wording. Each test writes
 * trelin.scm and the copy, sets the copy's path in the settings where it differs, and calls Prune,
 * which takes that path before it reads trelin.ini again. Pairs are matched by a key made from the
 * text of the comment line. When Prune can't do its work, trelin.scm has to keep its bytes, with
 * or without a message depending on the cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "core/editing_support.h"
#include "editing/commands.h"
#include "platform/files.h"

namespace trelin::test {
namespace {

using editing::PruneResult;
using Lines = std::vector<std::string>;

class PruneFixture : public ::testing::Test {
 protected:
  // The copy's path goes both into trelin.ini and into the settings, because Prune uses the one in
  // the settings and then replaces it with the one from the file. Writing trelin.scm is left to
  // each test.
  void SetUp() override {
    copy = tmp / "copy.scm";
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole(), copy));
    WriteFile(tmp / "dane.bin", DataBytes(PoleRow(3)));
    settings.CopyFilePath = copy;
  }
  PruneResult Prune() { return editing::Prune(tmp.Folder(), settings, feedback); }
  std::string Module() const { return ReadFile(tmp / "trelin.scm"); }

  TempFolder tmp;
  std::string copy;
  Settings settings;
  RecordingFeedback feedback;
};

TEST_F(PruneFixture, KeepsTheCopysDeclarationsOfThePairsStillWired) {
  // The copy's 2-3 carries a hand edit; 4-5 is no longer in trelin.scm.
  const std::string golden = std::string(TRELIN_TEST_DATA) + "/editing/prune-example/";
  WriteFile(tmp / "trelin.scm", ReadFile(golden + "trelin.scm"));
  WriteFile(copy, ReadFile(golden + "copy.scm"));
  const std::string copyBefore = ReadFile(copy), data = ReadFile(tmp / "dane.bin");
  PruneResult result = Prune();
  EXPECT_TRUE(result.Done());
  EXPECT_EQ(Module(), ReadFile(golden + "expected.scm"));
  EXPECT_EQ(ReadFile(copy), copyBefore);
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
  EXPECT_TRUE(feedback.messages.empty());
  // The status is set once at the start and cleared with an empty text at the end.
  EXPECT_EQ(feedback.statuses, (std::vector<std::string>{msg::kPruning, ""}));
}

struct PruneCase {
  const char* name;
  Lines module, copy, expected;
};

TEST_F(PruneFixture, PairKeysDecide) {
  const Lines d23 = Declaration(2, 3), d34 = Declaration(3, 4), d78 = Declaration(7, 8);
  // A comment line of the copy opens a block that runs to the next comment line, and the block is
  // kept or dropped whole. In the last row "// 3-4" is wired, so its block stays with the indented
  // " // 7-8" inside it as plain text; "// 7-9" is not, so its block goes, and the indented " //
  // 3-4" in it can't save the lines after it. A key ignores the order of the poles and letter case
  // but compares text, not numbers, which is why 05 and 5 differ.
  const PruneCase cases[] = {
      {"a wire that only trelin.scm holds is lost", Join({d23, d78}), d23, d23},
      {"trelin.scm without comment lines: nothing is kept",
       {"node", "1 2 3 4 5 6", "endline"},
       d23,
       {}},
      {"lines before the first comment line are dropped", d23, Join({{"x", "", "endline"}, d23}),
       d23},
      {"9-4 matches 4-9",
       {"// 9-4 4-9", "endline"},
       {"// 4-9 9-4", "a", "endline", ""},
       {"// 4-9 9-4", "a", "endline", ""}},
      {"letter case does not matter",
       {"// 5A-7 7-5A"},
       {"// 5a-7 7-5a", "a"},
       {"// 5a-7 7-5a", "a"}},
      {"the key is the pieces' text: 05 is not 5", {"// 05-7 7-05"}, {"// 5-7 7-5", "a"}, {}},
      {"the first word with \"-\" names the pair", {"// 3-4 4-3"}, {"// uwaga-x 3-4", "a"}, {}},
      {"equal values give no key",
       {"// 5-5 5-5", "// 3-4"},
       {"// 5-5", "a", "// 3-4", "b"},
       {"// 3-4", "b"}},
      {"a blank before \"//\" makes no comment line",
       {"// 3-4", "// 7-8"},
       {"// 3-4", "a", " // 7-8", "b", "// 7-9", "c", " // 3-4", "d"},
       {"// 3-4", "a", " // 7-8", "b"}},
  };
  for (const PruneCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(tmp / "trelin.scm", CrLf(c.module));
    WriteFile(copy, CrLf(c.copy));
    PruneResult result = Prune();
    EXPECT_TRUE(result.Done());
    EXPECT_EQ(Module(), CrLf(c.expected));
  }
}

TEST_F(PruneFixture, SilentWhenAFileIsMissingOrShort) {
  const std::string module = CrLf(Declaration(2, 3)), copyText = CrLf(Declaration(2, 3));
  struct Case {
    const char* name;
    std::string module, copy, path;
  } cases[] = {
      {"trelin.scm of 9 bytes", "123456789", copyText, copy},
      {"copy of 9 bytes", module, "123456789", copy},
      {"no copy file", module, "", tmp / "none.scm"},
      {"no copy file configured", module, copyText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(tmp / "trelin.scm", c.module);
    // An empty copy text means that no copy is written in this row. The file of an earlier row may
    // still lie there, but the path in the settings does not lead to it.
    if (!c.copy.empty()) WriteFile(copy, c.copy);
    settings.CopyFilePath = c.path;
    // A marker: trelin.ini holds 300 for this value, so reading the configuration would overwrite
    // it.
    settings.NodeRange = "unchanged";
    PruneResult result = Prune();
    EXPECT_FALSE(result.Done());
    EXPECT_FALSE(result.tooManyKeys);
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(Module(), c.module);
    // The configuration is read again only once both files are there.
    EXPECT_EQ(settings.NodeRange, "unchanged");
    EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
  }
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_TRUE(feedback.statuses.empty());
}

TEST_F(PruneFixture, CopyFileThatIsTrelinScmItself) {
  // Read whole before it is replaced: it loses only what precedes its first comment line.
  const Lines module = Join({{"x"}, Declaration(2, 3), Declaration(3, 4)});
  WriteFile(tmp / "trelin.scm", CrLf(module));
  settings.CopyFilePath = tmp / "trelin.scm";
  EXPECT_TRUE(Prune().Done());
  EXPECT_EQ(Module(), CrLf(Join({Declaration(2, 3), Declaration(3, 4)})));
}

TEST_F(PruneFixture, UsesThePathHeldBeforeTheConfigurationIsReadAgain) {
  // The copy path is a Windows path in another letter case; the file's section names another.
  std::filesystem::create_directory(tmp / "kopie");
  WriteFile(tmp / "kopie/copy.scm", CrLf(Declaration(2, 3, "z kopii")));
  WriteFile(tmp / "trelin.scm", CrLf(Declaration(2, 3)));
  // The copy named in trelin.ini does not exist in this test, so the run succeeds only with the
  // path set here. The tag "z kopii" shows that the declaration came from the copy.
  settings.CopyFilePath = tmp.Folder() + "KOPIE\\Copy.SCM";
  EXPECT_TRUE(Prune().Done());
  EXPECT_EQ(Module(), CrLf(Declaration(2, 3, "z kopii")));
  // As the file holds it (with backslashes), for the next run.
  EXPECT_EQ(platform::ResolvePath(settings.CopyFilePath), copy);
}

TEST_F(PruneFixture, RelativeCopyPathIsTakenFromTheCurrentFolder) {
  WriteFile(tmp / "rel/copy.scm", CrLf(Declaration(2, 3, "relative")));
  WriteFile(tmp / "trelin.scm", CrLf(Declaration(2, 3)));
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(tmp.Path());
  settings.CopyFilePath = "rel\\copy.scm";
  PruneResult result = Prune();
  // The current folder belongs to the whole process. It is put back before the checks, so that
  // later tests and the removal of the temporary folder do not run from inside it.
  std::filesystem::current_path(home);
  EXPECT_TRUE(result.Done());
  EXPECT_EQ(Module(), CrLf(Declaration(2, 3, "relative")));
}

TEST_F(PruneFixture, BeyondTheKeyLimitNothingChanges) {
  // Duplicates count: the limit is on the comment lines compared, as it has always been.
  struct Case {
    const char* name;
    int keys;
    bool refused;
  } cases[] = {{"50000 keys", 50000, false}, {"50001 keys", 50001, true}};
  const std::string message = std::string(msg::kTooManyPairs) + msg::kModuleUnchanged;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A comment line with two equal poles gives no key and does not count: with it the module has
    // 50001 comment lines in the first row and is still accepted.
    std::string module = "// 1-1\r\n";  // no key
    for (int i = 0; i < c.keys; ++i) module += "// 2-3 3-2\r\n";
    WriteFile(tmp / "trelin.scm", module);
    WriteFile(copy, CrLf(Declaration(2, 3)));
    feedback.messages.clear();
    PruneResult result = Prune();
    EXPECT_EQ(result.tooManyKeys, c.refused);
    EXPECT_EQ(result.Done(), !c.refused);
    // The 50000 equal keys select the copy's single declaration once, so the result holds one
    // declaration.
    EXPECT_EQ(Module(), c.refused ? module : CrLf(Declaration(2, 3)));
    EXPECT_EQ(feedback.messages, c.refused ? Lines{message} : Lines{});
  }
}

TEST_F(PruneFixture, FailingWriteChangesNothing) {
  const std::string message = std::string(msg::kCannotWrite) + msg::kModuleUnchanged;
  std::string module = CrLf(Declaration(2, 3));
  std::string copyText;
  // All 100 declarations match the wired pair 2-3, so the output is as long as the copy: about 68
  // bytes each, some 6800 in all against a limit of 4096.
  for (int i = 0; i < 100; ++i) copyText += CrLf(Declaration(2, 3));  // beyond the limit below
  WriteFile(tmp / "trelin.scm", module);
  WriteFile(copy, copyText);
#ifndef _WIN32  // the full disk needs a POSIX file size limit
  // The body runs in a forked child, so neither its feedback nor a failed expectation would reach
  // this process. It therefore uses a feedback object of its own and reports through the exit
  // code: 0 when the message was right, 1 otherwise.
  int code = RunWithFileLimit(4096, [&] {
    RecordingFeedback quiet;
    PruneResult r = editing::Prune(tmp.Folder(), settings, quiet);
    return !r.Done() && r.message == message && quiet.messages == Lines{message} ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Module(), module);
  EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
#endif
  // A read-only trelin.scm.
  std::filesystem::permissions(tmp / "trelin.scm", std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  PruneResult result = Prune();
  EXPECT_FALSE(result.Done());
  EXPECT_EQ(result.message, message);
  EXPECT_EQ(Module(), module);
}

}  // namespace
}  // namespace trelin::test
