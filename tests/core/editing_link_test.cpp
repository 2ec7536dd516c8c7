/*
 * Runs manual wiring of two poles through its two steps, which have to come in this order.
 * CheckLink turns two texts into pole identifiers and either refuses them or returns a PoleCheck
 * with the smaller one first; RunLink takes that PoleCheck, reads the configuration again, appends
 * the span to trelin.scm and raises the link counts in dane.bin. The tests use real files in a
 * temporary folder and compare them before and after, since a refusal or a failure has to leave
 * both unchanged. The last test holds the pair search in blocks against a reading line by line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/messages.h"
#include "core/editing_support.h"
#include "editing/commands.h"
#include "editing/comment_pairs.h"
#include "editing/module_rewrite.h"
#include "engine/wiring_run.h"
#include "platform/raw_file.h"

namespace trelin::test {
namespace {

using editing::CheckLink;
using editing::PoleCheck;

// One call of CheckLink and what it returns. The identifiers are expected in refused rows too: "3"
// and "x" give 3 and 0 along with the refusal.
struct CheckCase {
  const char* name;
  long dataLength;  // bytes of dane.bin; -1: no file
  const char* text3;
  const char* text4;
  const char* refusal;  // "" when accepted
  std::int64_t pole1, pole2;
};

// Sorted "name:size" entries, because a directory iterator has no fixed order. Subfolders are
// listed with size 0 and not entered.
std::vector<std::string> FolderContent(const TempFolder& tmp) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(tmp.Path()))
    names.push_back(e.path().filename().string() + ":" +
                    std::to_string(e.is_regular_file() ? e.file_size() : 0));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CheckLink, ChecksInTheirOrder) {
  // The rows fix which check answers first: each identifier at least 2, the two different,
  // dane.bin present and longer than 4 bytes, then the upper limit, pole 1 before pole 2. A record
  // takes 46 bytes and record n is pole n + 1, so 460 bytes allow 2 to 11. The limit is not
  // rounded: 91 / 46 + 1 is about 2.98 and keeps 3 out, while 92 bytes give exactly 3. 1e30 and
  // 2e30 count as different although both are reported as INT64_MAX.
  const CheckCase cases[] = {
      {"identifier 1", 460, "1", "5", msg::kBadPole1, 1, 5},
      {"empty Text3, Text4 wrong too", 460, "", "abc", msg::kBadPole1, 0, 0},
      {"Text4 below 2", 460, "3", "1", msg::kBadPole2, 3, 1},
      {"Text4 not a number", 460, "3", "x", msg::kBadPole2, 3, 0},
      {"5 and 5.9 are equal", 460, "5", "5.9", msg::kSamePoles, 5, 5},
      {"equal before dane.bin is looked at", -1, "5", "5.9", msg::kSamePoles, 5, 5},
      {"no dane.bin", -1, "2", "3", msg::kNoData, 2, 3},
      {"dane.bin of 4 bytes", 4, "2", "3", msg::kEmptyData, 2, 3},
      {"5 bytes: below one record", 5, "2", "3", msg::kBadPole1, 2, 3},
      {"45 bytes: every identifier is pole 1's fault", 45, "9", "2", msg::kBadPole1, 9, 2},
      {"10 records: 11 is the last", 460, "11", "2", "", 2, 11},
      {"10 records: 12 in Text3", 460, "12", "2", msg::kBadPole1, 12, 2},
      {"10 records: 12 in Text4", 460, "2", "12", msg::kBadPole2, 2, 12},
      {"91 bytes: the unrounded count keeps 3 out", 91, "2", "3", msg::kBadPole2, 2, 3},
      {"92 bytes: two whole records", 92, "2", "3", "", 2, 3},
      {"rounded down", 460, "3.7", "5.2", "", 3, 5},
      {"leading number", 460, "12abc", "2", msg::kBadPole1, 12, 2},
      {"negative", 460, "-1", "3", msg::kBadPole1, -1, 3},
      {"beyond 32 bits", 460, "2147483648", "3", msg::kBadPole1, 2147483648LL, 3},
      {"beyond 64 bits", 460, "1e30", "3", msg::kBadPole1, INT64_MAX, 3},
      {"beyond 64 bits in Text4", 460, "3", "1e30", msg::kBadPole2, 3, INT64_MAX},
      {"two huge identifiers differ", 460, "1e30", "2e30", msg::kBadPole1, INT64_MAX, INT64_MAX},
      {"large negative", 460, "-1e30", "3", msg::kBadPole1, INT64_MIN, 3},
      {"infinite", 460, "1e999", "3", msg::kBadPole1, INT64_MAX, 3},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder tmp;
    if (c.dataLength >= 0) WriteFile(tmp / "dane.bin", std::string(c.dataLength, '\0'));
    const auto before = FolderContent(tmp);
    PoleCheck check = CheckLink(tmp.Folder(), c.text3, c.text4);
    EXPECT_EQ(check.refusal, c.refusal);
    EXPECT_EQ(check.Accepted(), std::string(c.refusal).empty());
    EXPECT_EQ(check.pole1, c.pole1);
    EXPECT_EQ(check.pole2, c.pole2);
    EXPECT_EQ(FolderContent(tmp), before);
  }
}

TEST(CheckLink, SmallerIdentifierComesFirst) {
  TempFolder tmp;
  WriteFile(tmp / "dane.bin", DataBytes(PoleRow(10)));
  PoleCheck exchanged = CheckLink(tmp.Folder(), "7", "5");
  ASSERT_TRUE(exchanged.Accepted());
  EXPECT_TRUE(exchanged.exchanged);
  EXPECT_EQ(exchanged.pole1, 5);
  EXPECT_EQ(exchanged.pole2, 7);
  EXPECT_EQ(exchanged.text3, "5");
  EXPECT_EQ(exchanged.text4, "7");
  // In order already: the boxes keep what the user wrote.
  PoleCheck kept = CheckLink(tmp.Folder(), "5.5", "7");
  // 5.5 counts as 5 against 7, yet its text comes back unrounded because nothing was exchanged.
  EXPECT_FALSE(kept.exchanged);
  EXPECT_EQ(kept.text3, "5.5");
  EXPECT_EQ(kept.text4, "7");
  // A refusal exchanges nothing.
  PoleCheck refused = CheckLink(tmp.Folder(), "12", "5");
  EXPECT_FALSE(refused.exchanged);
  // Ten records end at pole 11, so 12 is refused and stays first although it is larger than 5.
  EXPECT_EQ(refused.pole1, 12);
}

// Poles 2 to 9 stand 10 m apart, each with a link count of 2, and the module holds just the span
// 2-3. The counts are fixture values, not derived from the module; what matters is how they
// change.
class LinkRun : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(tmp / "trelin.ini", EditingIni(TwoWirePole()));
    WriteFile(tmp / "dane.bin", DataBytes(PoleRow(8)));
    WriteFile(tmp / "trelin.scm", CrLf(Declaration(2, 3)));
  }
  // ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling test
  // goes on with its next statement.
  void Link(const char* id1, const char* id2) {
    PoleCheck check = CheckLink(tmp.Folder(), id1, id2);
    ASSERT_TRUE(check.Accepted()) << check.refusal;
    editing::RunLink(tmp.Folder(), settings, check, 1, feedback);
  }
  // Index i holds record i + 1, which is pole i + 2. The loop bound admits whole records only, so
  // a partial one at the end is not decoded.
  std::vector<std::int32_t> Counts() const {
    std::string data = ReadFile(tmp / "dane.bin");
    std::vector<std::int32_t> counts;
    for (std::size_t n = 1; n * kRecordSize <= data.size(); ++n)
      counts.push_back(RecordOf(data, static_cast<std::int64_t>(n)).LinkCount);
    return counts;
  }

  TempFolder tmp;
  Settings settings;
  RecordingFeedback feedback;
};

TEST_F(LinkRun, ExchangedPairIsAppendedSmallerFirst) {
  const std::string before = ReadFile(tmp / "trelin.scm");
  Link("7", "5");
  const std::string module = ReadFile(tmp / "trelin.scm");
  ASSERT_EQ(module.substr(0, before.size()), before);
  // "// 5-7 7-5" has 10 characters, 12 with CR LF. The comparison also shows that the new
  // declaration starts right where the old module ended.
  EXPECT_EQ(module.substr(before.size(), 12), "// 5-7 7-5\r\n");
  EXPECT_EQ(module.find("// 7-5"), std::string::npos);
  // Records 4 and 6 are the poles 5 and 7; the others keep their counts.
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{2, 2, 2, 3, 2, 3, 2, 2}));
  // The run took its settings from the file, read again for it.
  EXPECT_EQ(settings.NodeRange, "300");
  EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(LinkRun, PairWiredAlreadyIsRefusedAndChangesNothing) {
  // A second span would draw the wires twice, and removing it would leave both counts too high.
  Link("3", "4");
  const std::string module = ReadFile(tmp / "trelin.scm"), data = ReadFile(tmp / "dane.bin");
  for (const auto& [id1, id2, pair] :
       {std::tuple{"4", "3", "3-4"}, std::tuple{"3", "4.5", "3-4"}, std::tuple{"3", "2", "2-3"}}) {
    SCOPED_TRACE(std::string(id1) + " " + id2);
    const PoleCheck check = CheckLink(tmp.Folder(), id1, id2);
    EXPECT_EQ(check.refusal, std::string("Przęsło ") + pair + " już istnieje.");
  }
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  // Once removed, the pair can be wired again.
  const PoleCheck unlink = editing::CheckUnlink(tmp.Folder(), "3", "4");
  ASSERT_TRUE(editing::RunUnlink(tmp.Folder(), settings, unlink, feedback).found);
  Link("4", "3");
  // Poles 3 and 4 end at 3, not 4: the first link raised them from 2, the removal took them back,
  // and the second link raised them again.
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{2, 3, 3, 2, 2, 2, 2, 2}));
}

TEST_F(LinkRun, AProblemOfTheConfigurationDoesNotStopTheRun) {
  // A simulator folder without its scenery subfolder is reported and emptied; the run goes on.
  WriteFile(tmp / "trelin.ini",
            CrLf({"[Sciezka dostepu]", tmp.Folder() + "missing"}) + EditingIni(TwoWirePole()));
  Link("2", "4");
  EXPECT_EQ(feedback.messages, (std::vector<std::string>{msg::kNoSceneryFolder}));
  EXPECT_EQ(Counts()[0], 3);
}

// The distance window holds for manual wiring as for every rule: a pair outside it is refused
// with the distance and the window, and no file changes; its bounds are inside.
TEST_F(LinkRun, APairOutsideTheDistanceWindowIsRefused) {
  const std::string outside =
      std::string("Słupy o ID 2 i 9 stoją ") + "@" +
      " m od siebie, poza przedziałem odległości z pliku trelin.ini (od 1 do 70 m): przęsła nie "
      "dodano. Gdy ma powstać, zmień w trelin.ini sekcję [Minimalna odleglosc miedzy slupami] "
      "albo [Maksymalna odleglosc miedzy slupami]. Nic nie zmieniono.";
  // Pole 9 differs from pole 2 in x alone, so x is the distance itself. A refusal gives it with at
  // most three decimals and no zero before the point: 1234.5678 becomes 1234.568, 0.5 becomes .5.
  struct Case {
    const char* name;
    double x;              // of pole 9, pole 2 standing at 0
    const char* distance;  // as the refusal gives it; nullptr: wired
  } cases[] = {
      {"at the largest distance", 70, nullptr},
      {"5 cm beyond it", 70.05, "70.05"},
      {"far beyond it", 1234.5678, "1234.568"},
      {"at the smallest distance", 1, nullptr},
      {"nearer than it", 0.5, ".5"},
      {"at one point", 0, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PoleRecord> records = PoleRow(8);
    records[7].PosX = c.x;
    // Both files are written anew for each row: a row that succeeds adds the span 2-9, and the
    // next check would refuse it as existing.
    WriteFile(tmp / "dane.bin", DataBytes(records));
    WriteFile(tmp / "trelin.scm", CrLf(Declaration(2, 3)));
    const std::string module = ReadFile(tmp / "trelin.scm"), data = ReadFile(tmp / "dane.bin");
    feedback.messages.clear();
    PoleCheck check = CheckLink(tmp.Folder(), "9", "2");
    // CheckLink accepts the pair in every row; the distance is judged in RunLink.
    ASSERT_TRUE(check.Accepted());
    const editing::Result result = editing::RunLink(tmp.Folder(), settings, check, 1, feedback);
    if (!c.distance) {
      EXPECT_TRUE(result.Done());
      EXPECT_NE(ReadFile(tmp / "trelin.scm"), module);
      continue;
    }
    std::string message = outside;
    message.replace(message.find('@'), 1, c.distance);
    EXPECT_TRUE(result.Refused());
    EXPECT_EQ(result.message, message);
    EXPECT_EQ(feedback.messages, (std::vector<std::string>{message}));
    EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
    EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  }
}

TEST_F(LinkRun, EngineFailureChangesNeitherFile) {
  // Pole type 1 is gone from the configuration: the run fails and both files stay.
  WriteFile(tmp / "trelin.ini", EditingIni({}));
  const std::string module = ReadFile(tmp / "trelin.scm"), data = ReadFile(tmp / "dane.bin");
  PoleCheck check = CheckLink(tmp.Folder(), "2", "4");
  // CheckLink does not refuse a pair for a pole type that is not configured; the failure comes out
  // of RunLink as an exception.
  ASSERT_TRUE(check.Accepted());
  EXPECT_THROW(editing::RunLink(tmp.Folder(), settings, check, 1, feedback), RunFailure);
  EXPECT_EQ(ReadFile(tmp / "trelin.scm"), module);
  EXPECT_EQ(ReadFile(tmp / "dane.bin"), data);
  EXPECT_FALSE(std::filesystem::exists(tmp / "temp.scm"));
}

// The link check reads trelin.scm in blocks: it finds a pair exactly where wire removal, line
// by line, finds it, wherever the lines fall on the blocks' edges and whatever ends them.
TEST(FileNamesPair, AgreesWithTheLineByLineReading) {
  TempFolder tmp;
  const std::string path = tmp / "trelin.scm";
  // The reference answer. The callback returns true even after a match, and found keeps that match
  // for the remaining lines.
  const auto lineByLine = [&](double a, double b) {
    bool found = false;
    editing::ForEachLine(path, [&](std::string_view line) {
      found = found || editing::NamesPair(line, a, b);
      return true;
    });
    return found;
  };
  const std::size_t block = platform::kCopyChunk;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    // The offsets move the block edge through the 10 characters of the comment line. At block - 12
    // the line and its CR LF end exactly on the edge, at block - 5 the edge splits the pair into
    // "// 5-" and "7 7-5", at block - 1 it parts the two slashes, and at block + 1 the preceding
    // line end opens the second block.
    for (std::size_t offset : {block - 12, block - 5, block - 1, block, block + 1, 2 * block - 3}) {
      SCOPED_TRACE(std::to_string(offset) + (end[0] == '\r' ? " CR" : " LF"));
      std::string text(offset - 1, 'x');
      // Exactly one character has to follow the offset - 1 fillers. For CR LF that is the LF
      // alone, as both would push the comment line to offset + 1.
      text += end[0] == '\r' && end[1] == '\n' ? "\n" : end;  // the comment line starts at offset
      text += std::string("// 5-7 7-5") + end + "1 2 3" + end;
      WriteFile(path, text);
      EXPECT_TRUE(editing::FileNamesPair(path, 5, 7));
      EXPECT_TRUE(editing::FileNamesPair(path, 7, 5));
      EXPECT_FALSE(editing::FileNamesPair(path, 5, 8));
    }
  }
  // Random modules across several blocks: comment lines of random pairs, some with "//" inside,
  // between lines of numbers, each line ended by CR LF, LF or CR.
  std::mt19937 random(7);
  const char* const ends[] = {"\r\n", "\n", "\r"};
  int present = 0, absent = 0;
  for (int round = 0; round < 3; ++round) {
    std::string text;
    std::vector<std::pair<double, double>> asked;
    while (text.size() < 3 * block) {
      const unsigned kind = random() % 100;
      const unsigned a = 2 + random() % 1000, b = 2 + random() % 1000;
      const std::string pair = std::to_string(a) + "-" + std::to_string(b);
      text += kind < 2   ? "// " + pair + " " + std::to_string(b) + "-" + std::to_string(a)
              : kind < 3 ? "x " + pair + " //"
                         : "1.5 " + std::to_string(a) + " " + std::to_string(b);
      text += ends[random() % 3];
      if (kind < 3 && random() % 400 == 0) asked.emplace_back(a, b);  // a pair the text holds
    }
    WriteFile(path, text);
    for (int k = 0; k < 10; ++k) asked.emplace_back(2 + random() % 1000, 2 + random() % 1000);
    for (const auto& [a, b] : asked) {
      SCOPED_TRACE(std::to_string(round) + ": " + std::to_string(a) + "-" + std::to_string(b));
      const bool expected = lineByLine(a, b);
      EXPECT_EQ(editing::FileNamesPair(path, a, b), expected);
      (expected ? present : absent) += 1;
    }
  }
  // Both answers have to occur more than five times, or two functions that return the same
  // constant would pass the loop above.
  EXPECT_GT(present, 5);
  EXPECT_GT(absent, 5);
  EXPECT_FALSE(editing::FileNamesPair(tmp / "missing.scm", 5, 7));
}

}  // namespace
}  // namespace trelin::test
