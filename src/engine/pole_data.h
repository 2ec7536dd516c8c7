#pragma once
// dane.bin: one 46-byte little-endian record per pole, numbered from 1, no header.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace trelin {

struct PoleRecord {
  double PosX = 0, PosY = 0, PosZ = 0;
  float RotX = 0, RotY = 0, RotZ = 0;
  std::int32_t TypeIndex = 0, LinkCount = 0;
  std::uint8_t Turned = 0, Crossed = 0;
};

inline constexpr int kRecordSize = 46;
using RecordBytes = std::array<unsigned char, kRecordSize>;

// Field by field, little-endian, whatever the host.
RecordBytes EncodeRecord(const PoleRecord& record);
PoleRecord DecodeRecord(const unsigned char* bytes);

// The problems of the map's three modes: 1 not wired on both sides (LinkCount other than 2),
// 2 virtually turned, 3 crossed wires. Any other mode: no problem.
bool HasProblem(const PoleRecord& record, int mode);

// `value` + `delta` in 32-bit two's complement: a damaged count wraps instead of overflowing.
std::int32_t AddWrapping(std::int32_t value, std::int32_t delta);

// The file's name in a program folder.
std::string PoleDataPath(const std::string& programFolder);

// A file shorter than 5 bytes, or none, holds no data.
bool PoleDataHasData(const std::string& path);

// Number of whole records (length / 46 rounded down); 0 when there is no file.
std::int64_t PoleRecordCount(const std::string& path);

// Random access to the records of one file. Every failure is remembered in Ok().
class PoleDataFile {
 public:
  PoleDataFile() = default;
  ~PoleDataFile();
  PoleDataFile(const PoleDataFile&) = delete;
  PoleDataFile& operator=(const PoleDataFile&) = delete;

  // Opens for reading and writing, creating the file when missing.
  bool Open(const std::string& path);
  // Opens for reading only.
  bool OpenForReading(const std::string& path);
  bool Close();
  bool Ok() const { return ok_; }
  std::int64_t RecordCount() const { return count_; }

  // Record n (1-based, 1..RecordCount()); false when out of range or unreadable.
  bool Read(std::int64_t n, PoleRecord& record);
  // Writes record n in place (1..RecordCount() + 1); false on failure.
  bool Write(std::int64_t n, const PoleRecord& record);
  bool Append(const PoleRecord& record) { return Write(count_ + 1, record); }
  // Makes sure every record written is on the disk.
  bool Sync();

 private:
  std::FILE* file_ = nullptr;
  std::int64_t count_ = 0;
  bool ok_ = false;
};

// Creates the file empty, or cuts an existing one to length 0. False on failure.
bool TruncatePoleData(const std::string& path);

}  // namespace trelin
