/*
 * Keeps pole records in a binary file of equal-sized records, where record n, counted from 1,
 * starts at byte (n - 1) * kRecordSize. Records pass through a byte encoding that is independent
 * of the machine's byte order and struct padding. PoleDataFile holds the open stream, the record
 * count and a success flag; a failed transfer clears the flag, and it stays cleared until the next
 * open, so Close and Sync also report earlier failures.
 */
#include "engine/pole_data.h"

#include <cstring>

#include "platform/files.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace trelin {
namespace {

// Writes the value's bits lowest byte first and moves `out` past them: a 32-bit 258 becomes 2, 1,
// 0, 0.
template <typename T>
void Put(unsigned char*& out, T value) {
  using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
  U bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (std::size_t i = 0; i < sizeof bits; ++i)
    *out++ = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename T>
T Get(const unsigned char*& in) {
  using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;
  U bits = 0;
  for (std::size_t i = 0; i < sizeof bits; ++i) bits |= static_cast<U>(U(*in++) << (8 * i));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool Seek(std::FILE* f, std::int64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, offset, SEEK_SET) == 0;
#else
  return fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

}  // namespace

// The order and widths here are the file format and must match DecodeRecord: 24 bytes of position,
// 12 of rotation, 8 of integers and 2 of flags, 46 in all.
RecordBytes EncodeRecord(const PoleRecord& r) {
  RecordBytes bytes{};
  unsigned char* out = bytes.data();
  Put(out, r.PosX);
  Put(out, r.PosY);
  Put(out, r.PosZ);
  Put(out, r.RotX);
  Put(out, r.RotY);
  Put(out, r.RotZ);
  Put(out, r.TypeIndex);
  Put(out, r.LinkCount);
  Put(out, r.Turned);
  Put(out, r.Crossed);
  return bytes;
}

PoleRecord DecodeRecord(const unsigned char* in) {
  PoleRecord r;
  r.PosX = Get<double>(in);
  r.PosY = Get<double>(in);
  r.PosZ = Get<double>(in);
  r.RotX = Get<float>(in);
  r.RotY = Get<float>(in);
  r.RotZ = Get<float>(in);
  r.TypeIndex = Get<std::int32_t>(in);
  r.LinkCount = Get<std::int32_t>(in);
  r.Turned = Get<std::uint8_t>(in);
  r.Crossed = Get<std::uint8_t>(in);
  return r;
}

bool HasProblem(const PoleRecord& record, int mode) {
  switch (mode) {
    case 1:
      return record.LinkCount != 2;
    case 2:
      return record.Turned != 0;
    case 3:
      return record.Crossed != 0;
    default:
      return false;
  }
}

// The sum is taken unsigned because signed overflow is undefined: 2147483647 plus 1 gives
// -2147483648.
std::int32_t AddWrapping(std::int32_t value, std::int32_t delta) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                   static_cast<std::uint32_t>(delta));
}

std::string PoleDataPath(const std::string& programFolder) {
  return programFolder + "dane.bin";
}

bool PoleDataHasData(const std::string& path) {
  return platform::FileLength(path) > 4;
}

// The division drops an incomplete record at the end; the next append starts at that point and
// overwrites it.
std::int64_t PoleRecordCount(const std::string& path) {
  std::int64_t length = platform::FileLength(path);
  return length > 0 ? length / kRecordSize : 0;
}

PoleDataFile::~PoleDataFile() {
  Close();
}

bool PoleDataFile::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "r+b");
  // "w+b" would empty an existing file, so it is used only when there is none; a file that exists
  // but can't be opened for update makes Open fail.
  if (!file_ && !platform::FileExists(path)) file_ = std::fopen(path.c_str(), "w+b");
  ok_ = file_ != nullptr;
  count_ = ok_ ? PoleRecordCount(path) : 0;
  return ok_;
}

bool PoleDataFile::OpenForReading(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "rb");
  ok_ = file_ != nullptr;
  count_ = ok_ ? PoleRecordCount(path) : 0;
  return ok_;
}

bool PoleDataFile::Close() {
  if (!file_) return ok_;
  // Closing flushes what is still buffered, so it can fail too; the handle is gone either way.
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

bool PoleDataFile::Read(std::int64_t n, PoleRecord& record) {
  // A number out of range returns false but leaves ok_ as it was, since the file itself has not
  // failed.
  if (!file_ || n < 1 || n > count_) return false;
  unsigned char bytes[kRecordSize];
  if (!Seek(file_, (n - 1) * kRecordSize) ||
      std::fread(bytes, 1, kRecordSize, file_) != kRecordSize) {
    ok_ = false;
    return false;
  }
  record = DecodeRecord(bytes);
  return true;
}

bool PoleDataFile::Write(std::int64_t n, const PoleRecord& record) {
  // One past the last record appends; anything farther is refused, so the file gets no gaps.
  if (!file_ || n < 1 || n > count_ + 1) return false;
  RecordBytes bytes = EncodeRecord(record);
  if (!Seek(file_, (n - 1) * kRecordSize) ||
      std::fwrite(bytes.data(), 1, kRecordSize, file_) != kRecordSize || std::fflush(file_) != 0) {
    ok_ = false;
    return false;
  }
  if (n > count_) count_ = n;
  return true;
}

bool PoleDataFile::Sync() {
  // The stream's buffer must be emptied first, as the system call below sees only what has already
  // left it.
  if (!file_ || std::fflush(file_) != 0) return ok_ = false;
#ifdef _WIN32
  if (_commit(_fileno(file_)) != 0) ok_ = false;
#else
  if (::fsync(fileno(file_)) != 0) ok_ = false;
#endif
  return ok_;
}

bool TruncatePoleData(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  return std::fclose(f) == 0;
}

}  // namespace trelin
