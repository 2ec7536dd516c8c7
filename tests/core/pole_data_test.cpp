#include "engine/pole_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "support/test_support.h"

namespace trelin {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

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

TEST_F(PoleDataFileTest, AppendReadWrite) {
  PoleDataFile file;
  ASSERT_TRUE(file.Open(Path())) << "created when missing";
  EXPECT_EQ(file.RecordCount(), 0);
  PoleRecord r = SampleRecord();
  for (int n = 1; n <= 3; ++n) {
    r.TypeIndex = n;
    ASSERT_TRUE(file.Append(r));
    EXPECT_EQ(file.RecordCount(), n);
  }
  PoleRecord got;
  ASSERT_TRUE(file.Read(2, got));
  EXPECT_EQ(got.TypeIndex, 2);
  got.LinkCount = AddWrapping(got.LinkCount, 1);
  ASSERT_TRUE(file.Write(2, got));
  EXPECT_EQ(file.RecordCount(), 3);
  for (std::int64_t bad : {0LL, -1LL, 4LL}) EXPECT_FALSE(file.Read(bad, got)) << bad;
  for (std::int64_t bad : {0LL, 5LL}) EXPECT_FALSE(file.Write(bad, r)) << bad;
  EXPECT_TRUE(file.Sync());
  EXPECT_TRUE(file.Ok());
  EXPECT_TRUE(file.Close());

  PoleRecord second = SampleRecord();
  second.TypeIndex = 2;
  second.LinkCount = -1;
  PoleRecord third = SampleRecord();
  third.TypeIndex = 3;
  const std::string content = ReadFile(Path());
  ASSERT_EQ(content.size(), 3u * kRecordSize);
  EXPECT_EQ(content.substr(kRecordSize, kRecordSize), Bytes(EncodeRecord(second)));
  EXPECT_EQ(content.substr(2 * kRecordSize), Bytes(EncodeRecord(third)));

  // A second open sees the records and appends after them.
  ASSERT_TRUE(file.Open(Path()));
  EXPECT_EQ(file.RecordCount(), 3);
  ASSERT_TRUE(file.Read(2, got));
  ExpectSameRecord(got, second);
  ASSERT_TRUE(file.Append(r));
  EXPECT_EQ(file.RecordCount(), 4);
}

// A trailing partial record is never read; an append writes the next whole record over it.
TEST_F(PoleDataFileTest, TrailingBytes) {
  WriteFile(Path(), Bytes(kSampleBytes) + Bytes(kSampleBytes) + "12345678");
  PoleDataFile file;
  ASSERT_TRUE(file.OpenForReading(Path()));
  EXPECT_EQ(file.RecordCount(), 2);
  PoleRecord got;
  EXPECT_TRUE(file.Read(2, got));
  ExpectSameRecord(got, SampleRecord());
  EXPECT_FALSE(file.Read(3, got));
  file.Close();

  ASSERT_TRUE(file.Open(Path()));
  PoleRecord r;
  r.TypeIndex = 9;
  ASSERT_TRUE(file.Append(r));
  file.Close();
  const std::string content = ReadFile(Path());
  ASSERT_EQ(content.size(), 3u * kRecordSize);
  EXPECT_EQ(content.substr(2 * kRecordSize), Bytes(EncodeRecord(r)));
}

TEST_F(PoleDataFileTest, ReadOnlyFileRefusesWrites) {
  WriteFile(Path(), Bytes(kSampleBytes));
  PoleDataFile file;
  ASSERT_TRUE(file.OpenForReading(Path()));
  EXPECT_FALSE(file.Write(1, PoleRecord{}));
  EXPECT_FALSE(file.Append(PoleRecord{}));
  EXPECT_FALSE(file.Ok());
  file.Close();
  EXPECT_EQ(ReadFile(Path()), Bytes(kSampleBytes));
}

TEST_F(PoleDataFileTest, OpenFailures) {
  PoleDataFile file;
  EXPECT_FALSE(file.OpenForReading(Path())) << "missing";
  EXPECT_FALSE(file.Open(tmp / "no/such/folder/dane.bin"));
  EXPECT_FALSE(file.Ok());
  PoleRecord r;
  EXPECT_FALSE(file.Read(1, r));
  EXPECT_FALSE(file.Append(r));
  std::filesystem::create_directories(Path());
  EXPECT_FALSE(file.Open(Path())) << "a folder";
}

TEST_F(PoleDataFileTest, Truncate) {
  WriteFile(Path(), Bytes(kSampleBytes) + Bytes(kSampleBytes));
  EXPECT_TRUE(TruncatePoleData(Path()));
  EXPECT_TRUE(std::filesystem::exists(Path()));
  EXPECT_EQ(std::filesystem::file_size(Path()), 0u);
  std::filesystem::remove(Path());
  EXPECT_TRUE(TruncatePoleData(Path())) << "created when missing";
  EXPECT_EQ(std::filesystem::file_size(Path()), 0u);
  EXPECT_FALSE(TruncatePoleData(tmp / "no/such/folder/dane.bin"));
}

}  // namespace
}  // namespace trelin
