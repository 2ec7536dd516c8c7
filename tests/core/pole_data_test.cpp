/*
 * Pins down the 46-byte binary form of a pole record and the way a file of such records is read
 * back. The record tests stay in memory: they encode and decode a fixed sample and try the problem
 * check and the wrapping addition on boundary values. The file tests share a fixture with a
 * temporary folder, write raw bytes to the pole data path and read them through PoleDataFile.
 * Records are numbered from 1 there, and a read succeeds only after a successful open of a file or
 * of a view.
 */
#include "engine/records/pole_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "support/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace trelin {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// The values make layout mistakes visible: TypeIndex has four different bytes, so a swapped byte
// order shows, LinkCount needs its sign, and Crossed uses the top bit of its byte.
PoleRecord SampleRecord() {
  PoleRecord r;
  r.PosX = 1.5;
  r.PosY = -2.0;
  r.PosZ = 0.1;
  r.RotX = 1.0f;
  r.RotY = -0.5f;
  r.RotZ = 270.0f;
  r.TypeIndex = 0x01020304;
  r.LinkCount = -2;
  r.Turned = 1;
  r.Crossed = 0x80;
  return r;
}

// SampleRecord() as the file holds it, field by field, little-endian.
const RecordBytes kSampleBytes = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // PosX 1.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // PosY -2
    0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F,  // PosZ 0.1
    0x00, 0x00, 0x80, 0x3F,                          // RotX 1
    0x00, 0x00, 0x00, 0xBF,                          // RotY -0.5
    0x00, 0x00, 0x87, 0x43,                          // RotZ 270
    0x04, 0x03, 0x02, 0x01,                          // TypeIndex 0x01020304
    0xFE, 0xFF, 0xFF, 0xFF,                          // LinkCount -2
    0x01,                                            // Turned
    0x80,                                            // Crossed
};

std::string Bytes(const RecordBytes& b) {
  return std::string(b.begin(), b.end());
}

// Comparing the encoded bytes covers all the fields at once and is stricter than ==, which takes
// -0.0 and 0.0 as equal.
void ExpectSameRecord(const PoleRecord& a, const PoleRecord& b) {
  EXPECT_EQ(EncodeRecord(a), EncodeRecord(b));
}

TEST(PoleDataRecord, EncodesFieldByFieldLittleEndian) {
  EXPECT_EQ(EncodeRecord(SampleRecord()), kSampleBytes);
}

TEST(PoleDataRecord, DecodesWhatWasEncoded) {
  const PoleRecord r = DecodeRecord(kSampleBytes.data());
  EXPECT_EQ(r.PosX, 1.5);
  EXPECT_EQ(r.PosY, -2.0);
  EXPECT_EQ(r.PosZ, 0.1);
  EXPECT_EQ(r.RotX, 1.0f);
  EXPECT_EQ(r.RotY, -0.5f);
  EXPECT_EQ(r.RotZ, 270.0f);
  EXPECT_EQ(r.TypeIndex, 0x01020304);
  EXPECT_EQ(r.LinkCount, -2);
  EXPECT_EQ(r.Turned, 1);
  EXPECT_EQ(r.Crossed, 0x80);
  // Extreme values survive a round trip bit for bit.
  PoleRecord extreme;
  // The two zeros compare equal, so only the encoded bytes and the signbit check below can show a
  // lost minus sign.
  extreme.PosX = -0.0;
  extreme.PosY = std::numeric_limits<double>::denorm_min();
  extreme.PosZ = std::numeric_limits<double>::max();
  extreme.RotX = std::numeric_limits<float>::lowest();
  extreme.RotY = -std::numeric_limits<float>::infinity();
  extreme.RotZ = 359.0f;
  extreme.TypeIndex = std::numeric_limits<std::int32_t>::min();
  extreme.LinkCount = std::numeric_limits<std::int32_t>::max();
  extreme.Turned = 0xFF;
  extreme.Crossed = 0;
  const RecordBytes bytes = EncodeRecord(extreme);
  EXPECT_EQ(EncodeRecord(DecodeRecord(bytes.data())), bytes);
  EXPECT_TRUE(std::signbit(DecodeRecord(bytes.data()).PosX));
}

TEST(PoleDataRecord, HasProblemPerMode) {
  struct Case {
    const char* name;
    std::int32_t links;
    std::uint8_t turned, crossed;
    bool mode1, mode2, mode3;
  };
  // Mode 1 flags a link count other than 2, mode 2 a non-zero Turned and mode 3 a non-zero
  // Crossed. The row with 2, 7 and 0xFF therefore gives false, true, true.
  const Case cases[] = {
      {"wired on both sides", 2, 0, 0, false, false, false},
      {"isolated", 0, 0, 0, true, false, false},
      {"end pole", 1, 0, 0, true, false, false},
      {"three spans", 3, 0, 0, true, false, false},
      {"negative count", -1, 0, 0, true, false, false},
      {"turned", 2, 1, 0, false, true, false},
      {"crossed", 2, 0, 1, false, false, true},
      {"any non-zero byte", 2, 7, 0xFF, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PoleRecord r;
    r.LinkCount = c.links;
    r.Turned = c.turned;
    r.Crossed = c.crossed;
    EXPECT_EQ(HasProblem(r, 1), c.mode1);
    EXPECT_EQ(HasProblem(r, 2), c.mode2);
    EXPECT_EQ(HasProblem(r, 3), c.mode3);
    // A mode outside 1 to 3 is no error: it finds no problem, even in a record that has some.
    for (int mode : {0, 4, -1}) EXPECT_FALSE(HasProblem(r, mode)) << mode;
  }
}

TEST(PoleDataRecord, AddWrapping) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(AddWrapping(kMax, 1), kMin);
  EXPECT_EQ(AddWrapping(kMin, -1), kMax);
  EXPECT_EQ(AddWrapping(2, -1), 1);
  EXPECT_EQ(AddWrapping(0, -1), -1);
  // The true sum 4294967294 is taken modulo 2^32, which leaves -2; plain signed addition would be
  // undefined here.
  EXPECT_EQ(AddWrapping(kMax, kMax), -2);
}

class PoleDataFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return PoleDataPath(tmp.Folder()); }
  TempFolder tmp;
};

TEST_F(PoleDataFileTest, PathAndPresence) {
  EXPECT_EQ(Path(), tmp.Folder() + "dane.bin");
  struct Case {
    const char* name;
    int length;  // -1: no file
    bool hasData;
    std::int64_t records;
  };
  // A file has data from 5 bytes on, while the count is the length divided by 46, rounded down: 45
  // gives 0, 46 gives 1, and 100 gives 2 with 8 bytes over. So a file can have data and still no
  // record.
  const Case cases[] = {
      {"missing", -1, false, 0},   {"empty", 0, false, 0},      {"4 bytes", 4, false, 0},
      {"5 bytes", 5, true, 0},     {"45 bytes", 45, true, 0},   {"46 bytes", 46, true, 1},
      {"100 bytes", 100, true, 2}, {"138 bytes", 138, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(Path());
    if (c.length >= 0) WriteFile(Path(), std::string(static_cast<std::size_t>(c.length), 'x'));
    EXPECT_EQ(PoleDataHasData(Path()), c.hasData);
    EXPECT_EQ(PoleRecordCount(Path()), c.records);
  }
  std::filesystem::remove(Path());
  std::filesystem::create_directories(Path());
  EXPECT_FALSE(PoleDataHasData(Path())) << "a folder holds no data";
  EXPECT_EQ(PoleRecordCount(Path()), 0);
}

// Records by number, in order and out of order, across the reader's blocks.
TEST_F(PoleDataFileTest, ReadsRecordsByNumber) {
  std::string bytes;
  constexpr int kCount = 5000;
  for (int n = 1; n <= kCount; ++n) {
    PoleRecord r = SampleRecord();
    r.TypeIndex = n;
    bytes += Bytes(EncodeRecord(r));
  }
  WriteFile(Path(), bytes);
  PoleDataFile file;
  ASSERT_TRUE(file.OpenForReading(Path()));
  EXPECT_EQ(file.RecordCount(), kCount);
  PoleRecord got;
  // Record n starts at byte (n - 1) * 46, so 1424 ends at 65504 and 1425 runs across the 65536
  // mark. The later numbers jump back, which a reader that only moves forward would get wrong.
  for (std::int64_t n : {1LL, 2LL, 1424LL, 1425LL, 4999LL, 5000LL, 3LL, 2000LL, 1LL}) {
    ASSERT_TRUE(file.Read(n, got)) << n;
    EXPECT_EQ(got.TypeIndex, n);
  }
  for (std::int64_t n = 1; n <= kCount; ++n) ASSERT_TRUE(file.Read(n, got) && got.TypeIndex == n);
  for (std::int64_t bad : {0LL, -1LL, kCount + 1LL}) EXPECT_FALSE(file.Read(bad, got)) << bad;
  // Asking for a number out of range fails that read alone; the file itself stays Ok.
  EXPECT_TRUE(file.Ok());
}

// A trailing partial record is never read.
TEST_F(PoleDataFileTest, TrailingBytes) {
  WriteFile(Path(), Bytes(kSampleBytes) + Bytes(kSampleBytes) + "12345678");
  PoleDataFile file;
  ASSERT_TRUE(file.OpenForReading(Path()));
  EXPECT_EQ(file.RecordCount(), 2);
  EXPECT_EQ(file.Length(), 2 * kRecordSize + 8);
  PoleRecord got;
  EXPECT_TRUE(file.Read(2, got));
  ExpectSameRecord(got, SampleRecord());
  EXPECT_FALSE(file.Read(3, got));
}

// The view of a committed change: the overlay's bytes replace the file's own.
TEST_F(PoleDataFileTest, ReadsAView) {
  WriteFile(Path(), Bytes(kSampleBytes) + Bytes(kSampleBytes));
  PoleRecord changed = SampleRecord();
  changed.LinkCount = 7;
  const RecordBytes bytes = EncodeRecord(changed);
  // The overlay starts at byte 46, the first byte of record 2, and carries the old bytes and then
  // the new ones. Record 1 must still come from the file itself.
  platform::FileView view{Path(), {{kRecordSize, Bytes(kSampleBytes), Bytes(bytes)}}};
  PoleDataFile file;
  ASSERT_TRUE(file.OpenView(view));
  PoleRecord got;
  ASSERT_TRUE(file.Read(1, got));
  EXPECT_EQ(got.LinkCount, -2);
  ASSERT_TRUE(file.Read(2, got));
  EXPECT_EQ(got.LinkCount, 7);
  EXPECT_FALSE(file.OpenView(platform::FileView{"", {}})) << "a file the change deletes";
}

TEST_F(PoleDataFileTest, OpensRegularFilesOnly) {
  PoleDataFile file;
  EXPECT_FALSE(file.OpenForReading(Path())) << "missing";
  EXPECT_FALSE(file.Ok());
  PoleRecord r;
  EXPECT_FALSE(file.Read(1, r));
  std::filesystem::create_directories(Path());
  EXPECT_FALSE(file.OpenForReading(Path())) << "a folder";
#ifndef _WIN32
  std::filesystem::remove(Path());
  WriteFile(tmp / "elsewhere.bin", Bytes(kSampleBytes));
  // The target is a regular file with one whole record, so only the link itself can be the reason
  // for the refusal.
  std::filesystem::create_symlink(tmp / "elsewhere.bin", Path());
  EXPECT_FALSE(file.OpenForReading(Path())) << "a symbolic link";
  std::filesystem::remove(Path());
  // Opening a FIFO for reading normally waits for a writer. None comes here, so a blocking open
  // would hang the test.
  ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
  EXPECT_FALSE(file.OpenForReading(Path())) << "a FIFO, without blocking";
#endif
}

}  // namespace
}  // namespace trelin
