/*
 * Checks what `problems` prints for a dane.bin built record by record, with no scenery and no
 * wiring. The helpers make a record, encode a list of them into the file and run the command on
 * that folder, so a test fixes exactly which poles have which fault. Poles found go to stdout with
 * status 0; an empty result or unusable data gives a message on stderr with status 1.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "engine/records/pole_data.h"
#include "support/test_support.h"

namespace trelin::test {
namespace {

PoleRecord Pole(double x, double y, double z, std::int32_t links, int turned, int crossed) {
  PoleRecord r;
  r.PosX = x;
  r.PosY = y;
  r.PosZ = z;
  r.LinkCount = links;
  r.Turned = static_cast<std::uint8_t>(turned);
  r.Crossed = static_cast<std::uint8_t>(crossed);
  return r;
}

// `tail` follows the whole records as raw bytes. With no records it is the entire file, which is
// how a file too short for one record is made.
void WriteData(const TempFolder& tmp, const std::vector<PoleRecord>& records,
               const std::string& tail = "") {
  std::string bytes;
  for (const PoleRecord& r : records) {
    RecordBytes b = EncodeRecord(r);
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  WriteFile(tmp / "dane.bin", bytes + tail);
}

CliRun Problems(const TempFolder& tmp, const std::vector<std::string>& args) {
  std::vector<std::string> all{"--folder", tmp.Folder(), "problems"};
  all.insert(all.end(), args.begin(), args.end());
  return RunCli(all, tmp.Path().string());
}

TEST(ProblemsCli, ListsTheProblemPolesOfEachModeInRecordOrder) {
  TempFolder tmp;
  WriteData(tmp, {
                     Pole(1, 2, 3, 2, 0, 0),
                     Pole(512.5, -67.25, 3, 1, 1, 0),
                     Pole(0.25, -0.5, 0, 2, 0, 1),
                     Pole(-1000.125, 1e6, 12.75, 3, 0, 0),
                     Pole(7, 8, 9, 0, 1, 1),
                 });
  // A pole's identifier is its record's index from 0 plus 2. Mode 1 lists link counts other than
  // 2: counts 1, 3 and 0 give poles 3, 5 and 6. Mode 2 lists the turned and mode 3 the crossed.
  // Numbers have no zero before the point and no exponent: 0.25 is .25, 1e6 is 1000000.
  struct Case {
    const char* mode;
    const char* out;
  } cases[] = {
      {"1", "3 512.5 -67.25 3 1 1 0\n5 -1000.125 1000000 12.75 3 0 0\n6 7 8 9 0 1 1\n"},
      {"2", "3 512.5 -67.25 3 1 1 0\n6 7 8 9 0 1 1\n"},
      {"3", "4 .25 -.5 0 2 0 1\n6 7 8 9 0 1 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CliRun run = Problems(tmp, {c.mode});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST(ProblemsCli, RefusesWithTheMapsMessages) {
  TempFolder tmp;
  // The poles for modes 2 and 3 have no links and carry the other mode's mark, so a mix-up of
  // modes would list them and fail the case.
  struct Case {
    const char* name;
    std::vector<PoleRecord> records;
    std::string tail;
    const char* mode;
    const char* err;
  } cases[] = {
      {"all wired on both sides",
       {Pole(1, 1, 1, 2, 0, 0)},
       "",
       "1",
       "Wszystkie słupy są odrutowane z dwóch stron\n"},
      {"none turned", {Pole(1, 1, 1, 0, 0, 1)}, "", "2", "Brak wirtualnie odwróconych słupów.\n"},
      {"none crossed",
       {Pole(1, 1, 1, 0, 1, 0)},
       "",
       "3",
       "Brak słupów ze skrzyżowanymi drutami.\n"},
      {"four bytes", {}, "abcd", "1", "Plik dane.bin jest pusty.\n"},
      {"empty", {}, "", "2", "Plik dane.bin jest pusty.\n"},
      // Five bytes hold data but no whole record: nothing has a problem.
      {"no whole record",
       {},
       std::string(45, '\0'),
       "1",
       "Wszystkie słupy są odrutowane z dwóch stron\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteData(tmp, c.records, c.tail);
    CliRun run = Problems(tmp, {c.mode});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  std::filesystem::remove(tmp / "dane.bin");
  CliRun run = Problems(tmp, {"1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "Brak pliku dane.bin\nSzukano w katalogu programu: " + tmp.Folder() +
                         ". Najpierw odrutuj scenerię (trelin-cli wire).\n");
}

TEST(ProblemsCli, ModeOtherThanOneToFourIsWrongUsage) {
  TempFolder tmp;
  WriteData(tmp, {Pole(1, 1, 1, 0, 1, 1)});
  // The one pole is unlinked, turned and crossed, so modes 1 to 3 would each list it. "01", " 1"
  // and "1.0" must therefore be refused by their text, not read as the number 1.
  const std::vector<std::vector<std::string>> cases = {{},      {"0"},  {"5"},  {"-1"}, {"x"},
                                                       {"1.0"}, {"01"}, {" 1"}, {""},   {"1", "2"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    CliRun run = Problems(tmp, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace trelin::test
