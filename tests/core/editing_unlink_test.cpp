/*
 * Exercises the removal of the wire declarations between two poles on real files in a temporary
 * folder, then compares trelin.scm and dane.bin byte for byte. CheckUnlink turns two identifiers
 * into a PoleCheck holding either the pole numbers or a refusal text, and RunUnlink takes that
 * check, so the check has to come first. Identifiers start at 2, which puts pole n at records[n -
 * 2]; the cases rely on this when they work out which link counts must drop. The later tests make
 * a write or a read fail and require both files to stay as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/messages.h"
#include "core/editing_support.h"
#include "editing/commands.h"
#include "engine/records/program_files.h"

namespace trelin::test {
namespace {

using editing::CheckUnlink;
using editing::PoleCheck;
using editing::UnlinkResult;
using Lines = std::vector<std::string>;

class UnlinkFixture : public ::testing::Test {
 protected:
  // trelin.scm is left out on purpose: each test writes the module it needs, and some cases need
  // it absent. Ten records give the identifiers 2 to 11.
  void SetUp() override {
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
    records = PoleRow(10);
    records[4].LinkCount = 0;  // pole 6: no lower limit on the count
    records[4].Turned = 1;
    WriteFile(tmp / "dane.bin", DataBytes(records));
  }
  // A fatal ASSERT cannot stand in a function that returns a value, so a refused check is reported
  // and RunUnlink still runs with it.
  UnlinkResult Unlink(const char* id1, const char* id2) {
    PoleCheck check = CheckUnlink(tmp.Folder(), id1, id2);
    EXPECT_TRUE(check.Accepted()) << check.refusal;
    return editing::RunUnlink(tmp.Folder(), settings, check, feedback);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(tmp / name); }

  TempFolder tmp;
  Settings settings;
  RecordingFeedback feedback;
  std::vector<PoleRecord> records;
};

// The refusals come in a fixed order. The first two cases have no trelin.scm and still expect the
// refusal of an identifier, so the identifiers are judged before the file is looked for.
// Identifier 12 is one past the last of ten records. A module of 4 bytes still counts as empty;
// one of 5 bytes passes, though it holds no declaration.
TEST_F(UnlinkFixture, ChecksAfterTheIdentifiers) {
  const std::string module = tmp.Folder() + "trelin.scm";
  struct Case {
    const char* name;
    long moduleLength;  // -1: no trelin.scm
    const char* id1;
    const char* id2;
    std::string refusal;
  } cases[] = {
      {"identifiers first", -1, "1", "3", msg::kBadPole1},
      {"range before trelin.scm", -1, "2", "12", msg::kBadPole2},
      {"no trelin.scm", -1, "2", "3", "Brak pliku: " + module},
      {"4 bytes", 4, "2", "3", "Plik: " + module + " jest pusty"},
      {"5 bytes", 5, "2", "3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 4-byte case leaves its module behind; remove only returns false when there is none, so
    // the first pass is fine too.
    std::filesystem::remove(tmp / "trelin.scm");
    if (c.moduleLength >= 0) WriteFile(module, std::string(c.moduleLength, 'x'));
    PoleCheck check = CheckUnlink(tmp.Folder(), c.id1, c.id2);
    EXPECT_EQ(check.refusal, c.refusal);
    EXPECT_FALSE(Exists("temp.scm"));
  }
}

// The pair is given larger first: 7 must stay pole1 and 5 pole2, with no exchange.
TEST_F(UnlinkFixture, IdentifiersKeepTheirOrder) {
  WriteFile(tmp / "trelin.scm", CrLf(Declaration(5, 7)));
  PoleCheck check = CheckUnlink(tmp.Folder(), "7", "5");
  ASSERT_TRUE(check.Accepted());
  EXPECT_EQ(check.pole1, 7);
  EXPECT_EQ(check.pole2, 5);
  EXPECT_FALSE(check.exchanged);
}

// Lines are held without their ends; CrLf adds these both to the module written and to the one
// expected.
struct CopyCase {
  const char* name;
  Lines input;
  const char* id1;
  const char* id2;
  Lines expected;
  bool found;
};

// A left-out part runs from the comment naming the pair, in either order, to its endline and the
// empty line after it. A run that finds no pair still rewrites trelin.scm with its empty lines
// folded, while dane.bin must stay the same.
TEST_F(UnlinkFixture, CopiesWithoutThePair) {
  const Lines d23 = Declaration(2, 3), d34 = Declaration(3, 4), d57 = Declaration(5, 7);
  const CopyCase cases[] = {
      {"7 and 5 remove 5-7", Join({d23, d57, d34}), "7", "5", Join({d23, d34}), true},
      {"a pair over three declarations",
       Join({d23, Declaration(5, 7, "a"), Declaration(5, 7, "b"), d34, Declaration(5, 7, "c")}),
       "5", "7", Join({d23, d34}), true},
      {"no pair: empty lines folded, leading ones dropped",
       Join({{"", ""}, d23, {"", "", ""}, d34}), "5", "7", Join({d23, d34}), false},
      {"first declaration", Join({d57, d23, d34}), "5", "7", Join({d23, d34}), true},
      {"last declaration", Join({d23, d34, d57}), "5", "7", Join({d23, d34}), true},
      {"\"//\" alone and a word without \"-\" name no pair", Join({{"//", "// 5_7 7-5", "x"}, d23}),
       "5", "7", Join({{"//", "// 5_7 7-5", "x"}, d23}), false},
      {"ENDLINE in capitals ends the left-out part",
       Join({{"// 5-7 7-5", "node", "1 2 3 4 5 6", "ENDLINE", ""}, d23}), "5", "7", d23, true},
      {"a left-out declaration goes on to its endline through another comment",
       Join({{"// 5-7 7-5", "node", "// 2-3 3-2", "1 2 3 4 5 6", "endline", ""}, d34}), "5", "7",
       d34, true},
      {"the pair is read as numbers", Join({{"// 05-7.0 7-5", "endline", ""}, d23}), "5", "7", d23,
       true},
      {"a comment of another pair is kept", Join({Declaration(5, 8), d23}), "5", "7",
       Join({Declaration(5, 8), d23}), false},
  };
  const std::string data = ReadFile(tmp / "dane.bin");
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the counts the previous case lowered; otherwise the drops would add up from case
    // to case.
    WriteFile(tmp / "dane.bin", data);
    WriteFile(tmp / "trelin.scm", CrLf(c.input));
    UnlinkResult result = Unlink(c.id1, c.id2);
    EXPECT_TRUE(result.Done());
    EXPECT_EQ(result.found, c.found);
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), CrLf(c.expected));
    std::vector<PoleRecord> expected = records;
    // One removal takes one from each pole, however many declarations went: the case with three
    // 5-7 declarations expects the same counts as those with one.
    if (c.found) {
      expected[3].LinkCount -= 1;  // pole 5
      expected[5].LinkCount -= 1;  // pole 7
    }
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), DataBytes(expected));
    EXPECT_FALSE(Exists("temp.scm"));
    EXPECT_FALSE(Exists("dane.tmp"));
  }
  // The feedback is shared by all the cases, so front is the first status of the first run and
  // back the last status of the last run, which clears the line.
  EXPECT_TRUE(feedback.messages.empty());
  EXPECT_EQ(feedback.statuses.front(), msg::kRemoving);
  EXPECT_EQ(feedback.statuses.back(), "");
}

TEST_F(UnlinkFixture, CountsDropOnceWithoutLowerLimit) {
  // Pole 6 had no span left; the pair wired twice loses both sets of declarations.
  WriteFile(tmp / "trelin.scm",
            CrLf(Join({Declaration(2, 6), Declaration(3, 4), Declaration(2, 6)})));
  ASSERT_TRUE(Unlink("6", "2").found);
  std::string data = ReadFile(tmp / "dane.bin");
  // RecordOf counts from 1, so pole n is record n - 1. Pole 2 is record 1 and goes from 2 to 1;
  // pole 6 is record 5 and goes from 0 to -1. Its Turned flag must survive the rewriting of the
  // count.
  EXPECT_EQ(RecordOf(data, 1).LinkCount, 1);
  EXPECT_EQ(RecordOf(data, 5).LinkCount, -1);
  EXPECT_EQ(RecordOf(data, 5).Turned, 1);
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), CrLf(Declaration(3, 4)));
}

// Files of the old temporary names are the user's: a removal neither reads nor removes them.
TEST_F(UnlinkFixture, LeavesFilesOfOtherNamesAlone) {
  std::vector<PoleRecord> staged = records;
  // A count of 7 marks this file: had the removal started from dane.tmp, pole 5 would not end at 2
  // - 1 = 1.
  staged[3].LinkCount = 7;
  WriteFile(tmp / "dane.tmp", DataBytes(staged));
  WriteFile(tmp / "temp.scm", "mine");
  WriteFile(tmp / "trelin.scm", CrLf(Declaration(5, 7)));
  ASSERT_TRUE(Unlink("5", "7").found);
  EXPECT_EQ(RecordOf(ReadFile(tmp / "dane.bin"), 4).LinkCount, 1);
  EXPECT_EQ(ReadFile(tmp / "dane.tmp"), DataBytes(staged));
  EXPECT_EQ(ReadFile(tmp / "temp.scm"), "mine");
}

// Each way a removal can fail to write leaves both files byte for byte and says so.
TEST_F(UnlinkFixture, FailingWriteChangesNothing) {
  const std::string module = CrLf(Join({Declaration(2, 3), Declaration(5, 7)}));
  const std::string message = std::string(msg::kCannotWrite) + msg::kFilesUnchanged;
  for (const char* readOnly : {"trelin.scm", "dane.bin"}) {
    SCOPED_TRACE(readOnly);
    WriteFile(tmp / "trelin.scm", module);
    const std::string data = ReadFile(tmp / "dane.bin");
    std::filesystem::permissions(tmp / readOnly, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    // Emptied for each pass, because the comparison below wants exactly one message from this run.
    feedback.messages.clear();
    UnlinkResult result = Unlink("5", "7");
    EXPECT_FALSE(result.Done());
    // A failed write is a third outcome: the check had accepted the pair, so it is not a refusal,
    // yet nothing was done.
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(feedback.messages, (std::vector<std::string>{message}));
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
    // Write access has to come back before the next pass, which writes trelin.scm again.
    std::filesystem::permissions(tmp / readOnly, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    EXPECT_EQ(FolderNames(tmp), (Lines{"dane.bin", "trelin.ini", "trelin.scm"}));
  }
}

#ifdef _WIN32
TEST_F(UnlinkFixture, FullDiskChangesNothing) {
  GTEST_SKIP() << "a full disk is made with a POSIX file size limit (setrlimit)";
}
#else
TEST_F(UnlinkFixture, FullDiskChangesNothing) {
  // trelin.scm beyond the limit: its new content cannot be written. trelin.scm within it but
  // the pair's records beyond it: they cannot be updated, and trelin.scm must not take effect
  // alone.
  struct Case {
    const char* name;
    int declarations, records, pole1, pole2;
  } cases[] = {{"trelin.scm", 200, 10, 5, 7}, {"dane.bin", 2, 200, 150, 152}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string> > parts = {Declaration(c.pole1, c.pole2)};
    for (int i = 0; i < c.declarations; ++i) parts.push_back(Declaration(2, 3));
    const std::string module = CrLf(Join(parts));
    const std::string data = DataBytes(PoleRow(c.records));
    WriteFile(tmp / "trelin.scm", module);
    WriteFile(tmp / "dane.bin", data);
    const rlim_t limit = 4096;
    // Confirms that the sizes fit the case: just the file it is named after exceeds the 4096
    // bytes, so the failure comes from the intended file.
    ASSERT_EQ(c.declarations > 100, module.size() > limit);
    ASSERT_EQ(c.records > 100, data.size() > limit);
    int code = RunWithFileLimit(limit, [&] {
      RecordingFeedback quiet;
      PoleCheck check = CheckUnlink(tmp.Folder(), std::to_string(c.pole1), std::to_string(c.pole2));
      UnlinkResult r = editing::RunUnlink(tmp.Folder(), settings, check, quiet);
      // The body reports through its return value, 0 for a pass: the run must fail and give
      // exactly one message.
      return !r.Done() && quiet.messages.size() == 1 ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
    EXPECT_EQ(FolderNames(tmp), (Lines{"dane.bin", "trelin.ini", "trelin.scm"}));
  }
}
#endif

TEST_F(UnlinkFixture, UnreadableLineChangesNothing) {
  // A line longer than a line can be held: the copy cannot be complete, so it is not used.
  std::string module = CrLf(Declaration(5, 7)) + std::string((64u << 20) + 1, 'x') + "\r\n";
  WriteFile(tmp / "trelin.scm", module);
  UnlinkResult result = Unlink("5", "7");
  EXPECT_FALSE(result.Done());
  EXPECT_EQ(result.message, msg::kCannotRead + tmp.Folder() + "trelin.scm." + msg::kFilesUnchanged);
  // The size is enough here: a copy without the 5-7 declaration would be shorter.
  EXPECT_EQ(std::filesystem::file_size(tmp / "trelin.scm"), module.size());
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), DataBytes(records));
}

}  // namespace
}  // namespace trelin::test
