/*
 * Checks the file layer and the throttled feedback: reading lines, resolving Windows paths, asking
 * about and replacing files, writing text, hashing, and holding back progress. Most tests run a
 * table of named cases through one loop, and the name is traced so that a failure tells which case
 * it was. Tests that touch the disk work in a temporary folder of their own, and ReadAll()
 * collects a whole file for the line end cases. OrderLog stands behind the throttled feedback and
 * records what reaches it, in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "platform/content_hash.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/text_writer.h"
#include "support/test_support.h"

namespace trelin {
namespace {

using platform::LineReader;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

// The reader fills its buffer in chunks of this size; line ends at the border are the hard case.
constexpr std::size_t kChunk = 1u << 20;

// The result that ended the reading is kept beside the lines, so that a test can tell a plain end
// from a line that was too long.
struct ReadResult {
  Lines lines;
  LineReader::Result last;
};

// Reads to the first result that is not a line, then asks once more, since a reader at its end
// must not give further lines. The checks are expectations because a fatal assertion can't be used
// in a function that returns a value.
ReadResult ReadAll(const std::string& path) {
  LineReader reader;
  EXPECT_TRUE(reader.Open(path));
  ReadResult out;
  // This is a view of bytes held elsewhere, so the loop copies each line into a string before the
  // next call.
  std::string_view line;
  while ((out.last = reader.Next(line)) == LineReader::Result::Line) out.lines.emplace_back(line);
  EXPECT_FALSE(reader.Failed());
  EXPECT_NE(reader.Next(line), LineReader::Result::Line) << "nothing after the end";
  return out;
}

TEST(LineReader, LineEnds) {
  struct Case {
    const char* name;
    std::string content;
    Lines lines;
  };
  // One byte short of a chunk: whatever follows it first is the last byte of the first chunk, and
  // the byte after that opens the second. In x + "\r\n" the CR and its LF therefore arrive in
  // different chunks and must still count as one line end.
  const std::string x(kChunk - 1, 'x');
  // A line end closes a line and does not open another, so "a\r\nb\r\n" has two lines. The empty
  // file still gives one empty line, the same as a file holding a single line end. The NUL case
  // passes its length of 5 because a plain literal would stop at the NUL.
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"lone LF", "a\nb\n", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR is two line ends", "a\r\rb", {"a", "", "b"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"empty file", "", {""}},
      {"one line end", "\r\n", {""}},
      {"NUL bytes", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
      {"CR LF split across the chunk border", x + "\r\nnext", {x, "next"}},
      {"CR LF split at the end of the file", x + "\r\n", {x}},
      {"lone CR at the chunk border", x + "\rnext", {x, "next"}},
      {"two CR at the chunk border", x + "\r\rnext", {x, "", "next"}},
      {"LF first in the next chunk", x + "x\nnext", {x + "x", "next"}},
      {"CR LF just before the border", x.substr(1) + "\r\nz", {x.substr(1), "z"}},
      {"line over three chunks",
       std::string(kChunk * 5 / 2, 'y') + "\r\nz",
       {std::string(kChunk * 5 / 2, 'y'), "z"}},
      {"file ends at the border without line end", x + "x", {x + "x"}},
  };
  TempFolder tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(tmp / "f.txt", c.content);
    ReadResult r = ReadAll(tmp / "f.txt");
    EXPECT_EQ(r.last, LineReader::Result::End);
    // Fatal, because the loop below indexes both lists by the expected size.
    ASSERT_EQ(r.lines.size(), c.lines.size());
    // Compared inside EXPECT_TRUE, so a mismatch reports the index without printing lines of a
    // megabyte and more.
    for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_TRUE(r.lines[i] == c.lines[i]) << i;
  }
}

// A line longer than the cap ends the reading of the file; a line of the cap is still held.
TEST(LineReader, LineOverTheCapEndsTheFile) {
  TempFolder tmp;
  // The first line is exactly as long as the cap and the second is one byte longer, which tests
  // the limit from both sides. The short line after them must not be reached.
  std::string content(LineReader::kMaxLine, 'a');
  content += '\n';
  content.append(LineReader::kMaxLine + 1, 'b');
  content += "\r\nafter\r\n";
  WriteFile(tmp / "long.txt", content);
  // The text has two lines of the cap's length and is already on disk, so its memory is given up
  // before the reader needs its own. Clearing alone would usually keep the capacity.
  content.clear();
  content.shrink_to_fit();
  LineReader reader;
  ASSERT_TRUE(reader.Open(tmp / "long.txt"));
  std::string_view line;
  ASSERT_EQ(reader.Next(line), LineReader::Result::Line);
  EXPECT_EQ(line.size(), LineReader::kMaxLine);
  // The overlong line is reported once. After that the reader stays at the end and does not resume
  // with "after".
  EXPECT_EQ(reader.Next(line), LineReader::Result::TooLong);
  EXPECT_EQ(reader.Next(line), LineReader::Result::End);
  EXPECT_EQ(reader.Next(line), LineReader::Result::End);
}

TEST(LineReader, OpenAndReopen) {
  TempFolder tmp;
  LineReader reader;
  std::string_view line;
  // A reader that was not opened, or whose opening failed, answers with the end and not with an
  // error.
  EXPECT_EQ(reader.Next(line), LineReader::Result::End) << "not opened";
  EXPECT_FALSE(reader.Open(tmp / "missing.txt"));
  EXPECT_FALSE(reader.Open(tmp.Path().string())) << "a folder is no file";
  EXPECT_EQ(reader.Next(line), LineReader::Result::End);
  WriteFile(tmp / "a.txt", "a1\r\na2\r\n");
  WriteFile(tmp / "b.txt", "b1\r");
  ASSERT_TRUE(reader.Open(tmp / "a.txt"));
  ASSERT_EQ(reader.Next(line), LineReader::Result::Line);
  EXPECT_EQ(line, "a1");
  // Opened again without closing and with "a2" still unread: the next line must come from the new
  // file, with nothing left over from the old one.
  ASSERT_TRUE(reader.Open(tmp / "b.txt"));
  ASSERT_EQ(reader.Next(line), LineReader::Result::Line);
  EXPECT_EQ(line, "b1");
  EXPECT_EQ(reader.Next(line), LineReader::Result::End);
  reader.Close();
  EXPECT_EQ(reader.Next(line), LineReader::Result::End);
}

// Components are looked up one by one without regard to letter case, and backslashes become
// slashes.
TEST(PlatformFiles, ResolvePath) {
#ifdef _WIN32
  GTEST_SKIP() << "paths are used as they are on Windows";
#else
  TempFolder tmp;
  WriteFile(tmp / "Sim/Scenery/Pole.inc", "x");
  // Two folders that differ in letter case alone, so a spelling that matches one exactly must not
  // be led to the other.
  WriteFile(tmp / "Dup/a", "x");
  WriteFile(tmp / "dup/b", "x");
  const std::string base = tmp.Path().string();
  struct Case {
    const char* name;
    std::string windowsPath;
    std::string expected;
  };
  // After a component that matches nothing, the rest keeps its spelling: in \sim\Nope\pole.inc the
  // first part becomes Sim, while pole.inc stays as written. A final separator and a dot component
  // are kept too.
  const Case cases[] = {
      {"exact, backslashes", base + "\\Sim\\Scenery\\Pole.inc", base + "/Sim/Scenery/Pole.inc"},
      {"other letter case", base + "\\sim\\SCENERY\\pole.INC", base + "/Sim/Scenery/Pole.inc"},
      {"folder with final backslash", base + "\\SIM\\scenery\\", base + "/Sim/Scenery/"},
      {"matches nothing", base + "\\Nope\\Sub\\x.inc", base + "/Nope/Sub/x.inc"},
      {"matches partly", base + "\\sim\\Nope\\pole.inc", base + "/Sim/Nope/pole.inc"},
      {"dot components", base + "\\sim\\.\\scenery", base + "/Sim/./Scenery"},
      {"exact case wins", base + "\\dup\\b", base + "/dup/b"},
      {"exact case wins upper", base + "\\Dup\\a", base + "/Dup/a"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::ResolvePath(c.windowsPath), c.expected);
  }
#endif
}

// Paths of many components, matching and not: resolved in time linear in their length (before,
// 0.4 MB of "a/" took 15 s); one longer than any file system takes gives "" at once.
TEST(PlatformFiles, ResolvePathIsLinear) {
#ifdef _WIN32
  GTEST_SKIP() << "paths are used as they are on Windows";
#endif
  TempFolder tmp;
  WriteFile(tmp / "Sim/x", "x");
  std::filesystem::create_directory_symlink(".", tmp / "Sim/a");  // Sim/a/a/a... is Sim
  const std::string base = tmp.Path().string() + "/";
  // Adds whole pieces while they fit, so the result may fall short of the length: "a/" for a
  // length of 7 gives 6 characters.
  auto repeat = [](const std::string& piece, std::size_t length) {
    std::string out;
    while (out.size() + piece.size() <= length) out += piece;
    return out;
  };
  // The 16 characters held back keep the paths below the limit. The case with SIM takes 8 off
  // again, which more than covers its "SIM\" and the final "X".
  const std::size_t n = platform::kLongestPath - base.size() - 16;
  // The paths that resolve are as long as any can be, one lookup per component: their bound
  // leaves room for a loaded machine. The refused ones must be refused before any lookup.
  struct Case {
    const char* name;
    std::string path, expected;
    // A generous bound for the work and not an expected duration; the refused paths get a far
    // tighter one.
    std::chrono::milliseconds limit;
  };
  using std::chrono::milliseconds;
  const Case cases[] = {
      {"missing components", base + repeat("a\\", n), base + repeat("a/", n), milliseconds(5000)},
      {"components matched by case", base + "SIM\\" + repeat("A\\", n - 8) + "X",
       base + "Sim/" + repeat("a/", n - 8) + "x", milliseconds(5000)},
      {"dots", base + repeat(".\\", n), base + repeat("./", n), milliseconds(5000)},
      {"longer than any file system takes", repeat("a\\", 6400000), "", milliseconds(200)},
      {"one long name", std::string(800000, 'a'), "", milliseconds(200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The steady clock does not jump when the system time is set, so the measured span is real.
    const auto start = std::chrono::steady_clock::now();
    // Equality is tested inside EXPECT_TRUE to keep paths of this length out of a failure's
    // message.
    EXPECT_TRUE(platform::ResolvePath(c.path) == c.expected);
    EXPECT_LT(std::chrono::steady_clock::now() - start, c.limit);
  }
}

TEST(PlatformFiles, ExistenceAndLength) {
  TempFolder tmp;
  WriteFile(tmp / "five.bin", "12345");
  WriteFile(tmp / "empty.bin", "");
  fs::create_directories(tmp / "folder");
  struct Case {
    const char* name;
    std::string path;
    bool file, folder;
    // A length of -1 means there is no file to measure, which also holds for a folder; an empty
    // file has length 0.
    std::int64_t length;
  };
  const Case cases[] = {
      {"file", tmp / "five.bin", true, false, 5},
      {"empty file", tmp / "empty.bin", true, false, 0},
      {"folder", tmp / "folder", false, true, -1},
      {"missing", tmp / "missing.bin", false, false, -1},
      {"empty path", "", false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::FileExists(c.path), c.file);
    EXPECT_EQ(platform::FolderExists(c.path), c.folder);
    EXPECT_EQ(platform::FileLength(c.path), c.length);
  }
}

TEST(PlatformFiles, ReplaceAndRemove) {
  TempFolder tmp;
  WriteFile(tmp / "new.tmp", "new");
  WriteFile(tmp / "target", "old content");
  EXPECT_TRUE(platform::ReplaceFile(tmp / "new.tmp", tmp / "target"));
  EXPECT_EQ(ReadFile(tmp / "target"), "new");
  EXPECT_FALSE(fs::exists(tmp / "new.tmp"));
  // The first replacement moved the source away, so a second one has nothing to move. It must fail
  // and leave the target with its new content.
  EXPECT_FALSE(platform::ReplaceFile(tmp / "new.tmp", tmp / "target")) << "no source";
  EXPECT_EQ(ReadFile(tmp / "target"), "new");
  EXPECT_TRUE(platform::RemoveFile(tmp / "target"));
  EXPECT_FALSE(fs::exists(tmp / "target"));
  // What counts is that the file is gone afterwards, so removing one that is already absent
  // succeeds.
  EXPECT_TRUE(platform::RemoveFile(tmp / "target")) << "already gone";
}

TEST(PlatformFiles, ListFilesBySuffix) {
  TempFolder tmp;
  // The last four files lack the suffix: one goes on after it, one has another, and two have no
  // dot before "scn".
  for (const char* name : {"b.SCN", "A.scn", "C.Scn", "c.scn.bak", "d.txt", "scn", "xscn"})
    WriteFile(tmp / name, "x");
  // The name has the right suffix but belongs to a folder, so it must not be listed.
  fs::create_directories(tmp / "e.scn");
  // The order ignores letter case, since by bytes "C.Scn" would come before "b.SCN". The names
  // keep their own spelling, and the case of the suffix asked for makes no difference either.
  EXPECT_EQ(platform::ListFiles(tmp.Folder(), ".scn"), (Lines{"A.scn", "b.SCN", "C.Scn"}));
  EXPECT_EQ(platform::ListFiles(tmp.Folder(), ".SCN"), (Lines{"A.scn", "b.SCN", "C.Scn"}));
  // A folder that does not exist gives an empty list, the same as one without matches.
  EXPECT_EQ(platform::ListFiles(tmp / "missing", ".scn"), Lines{});
}

TEST(PlatformTextWriter, WritesLinesWithCrLf) {
  TempFolder tmp;
  const std::string path = tmp / "out.txt";
  platform::TextWriter out;
  ASSERT_TRUE(out.Open(path, platform::TextWriter::Mode::Truncate));
  out.WriteLine("a");
  out.Write("b");
  // Write() adds no line end, so this empty line closes the one begun with "b" and does not make a
  // third.
  out.WriteLine("");
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(ReadFile(path), "a\r\nb\r\n");

  // The same writer is used again after Close(), and appending must keep the two lines already
  // there.
  ASSERT_TRUE(out.Open(path, platform::TextWriter::Mode::Append));
  out.WriteLine("c");
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(ReadFile(path), "a\r\nb\r\nc\r\n");

  // Writes larger than the buffer keep their order.
  const std::string big(2 * kChunk + 7, 'z');
  ASSERT_TRUE(out.Open(path, platform::TextWriter::Mode::Truncate));
  // These three bytes may still be waiting when the big text arrives, and they must reach the file
  // before it.
  out.Write("abc");
  out.Write(big);
  out.WriteLine("end");
  out.Write(std::string(kChunk - 3, 'q'));
  out.Write("tail");
  EXPECT_TRUE(out.Flush(true));
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(ReadFile(path), "abc" + big + "end\r\n" + std::string(kChunk - 3, 'q') + "tail");
}

TEST(PlatformTextWriter, FailureIsRemembered) {
  TempFolder tmp;
  platform::TextWriter out;
  // Writing returns nothing, so a write without an open file shows up in Ok() afterwards.
  out.Write("x");
  EXPECT_FALSE(out.Ok()) << "never opened";
  EXPECT_FALSE(out.Open(tmp / "no/such/folder/out.txt", platform::TextWriter::Mode::Truncate));
  out.WriteLine("x");
  EXPECT_FALSE(out.Ok());
  // Close() reports the failure as well, so a caller may write freely and check once at the end.
  EXPECT_FALSE(out.Close());
  fs::create_directories(tmp / "folder");
  EXPECT_FALSE(out.Open(tmp / "folder", platform::TextWriter::Mode::Append));
}

TEST(PlatformTextWriter, CountsAndChecksumsWhatItWrites) {
  TempFolder tmp;
  platform::TextWriter out;
  ASSERT_TRUE(out.Open(tmp / "a", platform::TextWriter::Mode::CreateNew));
  const std::string big(kChunk + 5, 'x');
  out.WriteLine("abc");
  out.Write(big);
  EXPECT_TRUE(out.Close());
  // The 5 is "abc" with its CR and LF, so line ends count as written bytes. The count and the
  // checksum can still be asked for after closing.
  EXPECT_EQ(out.Written(), 5 + big.size());
  EXPECT_EQ(out.Checksum(), platform::HashOf(ReadFile(tmp / "a")));
  // CreateNew refuses a file that exists, and the next check shows that the refusal did not empty
  // it.
  EXPECT_FALSE(out.Open(tmp / "a", platform::TextWriter::Mode::CreateNew)) << "exclusive";
  EXPECT_EQ(ReadFile(tmp / "a"), "abc\r\n" + big);
}

// Known values of XXH64 with seed 0, and the same checksum whatever the pieces, empty pieces
// with no bytes behind them (an empty buffer's null data) among them.
TEST(PlatformContentHash, IsXxh64InAnyPieces) {
  // A default view has null data while "" points at a real byte; both have length 0 and must hash
  // alike.
  EXPECT_EQ(platform::HashOf(std::string_view()), 0xEF46DB3751D8E999ull);
  EXPECT_EQ(platform::HashOf(""), 0xEF46DB3751D8E999ull);
  EXPECT_EQ(platform::HashOf("a"), 0xD24EC4F1A98C6E5Bull);
  EXPECT_EQ(platform::HashOf("abc"), 0x44BC2CF5AD770999ull);
  std::string bytes;
  // The sum is cut to its low byte: for i = 100 it is 700 + 7 = 707, which leaves 195. The i / 13
  // part keeps the bytes from simply repeating every 256.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 + i / 13);
  const std::uint64_t whole = platform::HashOf(bytes);
  // XXH64 works on blocks of 32 bytes, so pieces of 31, 32 and 33 end just before, on and just
  // after a block's edge. Pieces of 999 leave a last piece of a single byte.
  for (std::size_t piece : {1u, 3u, 31u, 32u, 33u, 999u}) {
    platform::ContentHash hash;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      hash.Add(std::string_view(bytes).substr(at, piece));
      hash.Add(std::string_view());
    }
    EXPECT_EQ(hash.Value(), whole) << piece;
  }
}

// Records progress (as its text), status texts, messages and event pumps in one order; "~"
// marks the end of the scope.
class OrderLog : public Feedback {
 public:
  void Message(const std::string& text) override { log.push_back("M:" + text); }
  void Status(const std::string& text) override { log.push_back("S:" + text); }
  void ShowProgress(const Progress& progress) override {
    log.push_back("S:" + ProgressText(progress));
  }
  // Logged separately, so the cases can show that a pump follows a delivered status or progress,
  // while a message has none.
  void PumpEvents() override { log.push_back("P"); }
  Lines log;
};

TEST(ThrottledFeedback, HoldsAndDelivers) {
  struct Case {
    const char* name;
    // An hour can't pass during the test, so what is held stays held until something other than
    // time delivers it. Zero turns the holding off.
    std::chrono::milliseconds interval;
    Lines steps;  // "N:i" neighbours i of 9, "D:i" spans, "R:name" a file, "S:text" status,
                  // "M:text" message, "F" flush
    Lines log;
  };
  using std::chrono::hours;
  using std::chrono::milliseconds;
  const std::string n = "S:Wyznaczanie sąsiadów dla słupa: ", r = "S:Rysuje trelin dla słupa: ";
  // In the first case 1/9 passes at once, 2/9 is held and then replaced by 3/9, and the status
  // pushes 3/9 out before itself. In the second, the change of phase delivers the held 2/9, but
  // the new phase's own progress is held in turn, so its 1/9 gives way to 2/9.
  const Case cases[] = {
      {"the first progress arrives at once, the same phase is held, a status delivers",
       hours(1),
       {"N:1", "N:2", "N:3", "S:"},
       {n + "1/9", "P", n + "3/9", "P", "S:", "P", "~"}},
      {"another phase first delivers the held progress",
       hours(1),
       {"N:1", "N:2", "D:1", "D:2", "S:"},
       {n + "1/9", "P", n + "2/9", "P", r + "2/9", "P", "S:", "P", "~"}},
      {"a message first delivers the held progress",
       hours(1),
       {"N:1", "N:12", "M:Zły numer ID słupa 1"},
       {n + "1/9", "P", n + "12/9", "P", "M:Zły numer ID słupa 1", "~"}},
      {"the end of the scope delivers the held progress",
       hours(1),
       {"N:1", "N:2"},
       {n + "1/9", "P", "~", n + "2/9", "P"}},
      {"flush delivers now",
       hours(1),
       {"N:1", "N:2", "F", "F", "N:3"},
       {n + "1/9", "P", n + "2/9", "P", "~", n + "3/9", "P"}},
      {"a held file keeps its own name",
       hours(1),
       {"R:a.scn", "R:b.scn", "R:c.scn"},
       {"S:Czytam plik: a.scn", "P", "~", "S:Czytam plik: c.scn", "P"}},
      {"status texts always pass", hours(1), {"S:", "S:x"}, {"S:", "P", "S:x", "P", "~"}},
      {"no interval passes everything",
       milliseconds(0),
       {"N:1", "N:2", "D:1"},
       {n + "1/9", "P", n + "2/9", "P", r + "1/9", "P", "~"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLog target;
    {
      // Lives in an inner block so that its destructor has run before the log is compared.
      ThrottledFeedback status(target, c.interval);
      for (const std::string& step : c.steps) {
        // The text after the letter and the colon. "F" and a bare "S:" have none and give an empty
        // string.
        const std::string rest = step.size() > 2 ? step.substr(2) : "";
        if (step == "F") {
          status.Flush();
        } else if (step[0] == 'M') {
          status.Message(rest);
        } else if (step[0] == 'S') {
          status.Status(rest);
        } else if (step[0] == 'R') {
          // The reader's name lives only during the call: a held one must be a copy.
          std::string name = rest;
          status.ShowProgress({Phase::Reading, 0, 0, name});
          // Overwrites the characters at the same length, so a held view of the name would now
          // show "#" signs and fail the comparison.
          name.assign(name.size(), '#');
        } else {
          // The other letters are handled above, so N and D are what is left here.
          const Phase phase = step[0] == 'N' ? Phase::Neighbours : Phase::Drawing;
          // The total is fixed at 9 and is not checked against the number, which is why "N:12"
          // appears as 12/9.
          status.ShowProgress({phase, std::stoll(rest), 9, {}});
        }
      }
      // Written while the feedback is still alive: entries after this mark were delivered by its
      // destructor, those before it by the steps.
      target.log.push_back("~");
    }
    EXPECT_EQ(target.log, c.log);
  }
}

}  // namespace
}  // namespace trelin
