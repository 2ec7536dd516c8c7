#pragma once
// dane.bin: one 46-byte little-endian record per pole, numbered from 1, no header.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/raw_file.h"
#include "platform/recovery.h"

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

// The most records the program handles: record numbers and counts are 32-bit in the window
// and in the records' links, so a longer dane.bin is refused as a whole.
inline constexpr std::int64_t kMaxRecords = 2147483647;
bool PoleDataTooLarge(const std::string& path);

// Reads the records of one dane.bin in bounded memory: by record number, a block of records at
// a time, so that reading every record in order touches each block once. Opens a regular file
// only, never through a symbolic link. Every failure is remembered in Ok().
class PoleDataFile {
 public:
  PoleDataFile() = default;
  PoleDataFile(const PoleDataFile&) = delete;
  PoleDataFile& operator=(const PoleDataFile&) = delete;

  bool OpenForReading(const std::string& path);
  // The committed content of a change a killed command left (platform/recovery.h).
  bool OpenView(const platform::FileView& view);
  void Close();
  bool Ok() const { return ok_; }
  std::int64_t RecordCount() const { return count_; }
  std::int64_t Length() const { return length_; }

  // Record n (1-based, 1..RecordCount()); false when out of range or unreadable.
  bool Read(std::int64_t n, PoleRecord& record);

 private:
  platform::RawFile file_;
  platform::FileView view_;
  std::string block_;
  std::int64_t blockFirst_ = 0, blockCount_ = 0;
  std::int64_t count_ = 0, length_ = 0;
  bool ok_ = false;
};

}  // namespace trelin
