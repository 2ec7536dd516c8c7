/*
 * Converts pole records to and from their 46 bytes and reads them from dane.bin through a
 * one-block buffer. Both ways of opening end in OpenView, which sets the length and record count
 * that Read checks against. Read then loads a block when the wanted record is outside the buffered
 * one, lets the view adjust the raw bytes, and decodes a single record from them.
 */
#include "engine/records/pole_data.h"

#include <algorithm>
#include <cstring>

#include "platform/change_places.h"

#include "platform/files.h"

namespace trelin {
namespace {

// Copies the value's bits into an unsigned integer of the same size and emits them lowest byte
// first by shifting, so host byte order plays no part: an int32 of 2 becomes 02 00 00 00. Moves
// `out` past what it wrote.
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
  // The byte is widened to U before the shift; as an int it could not be shifted by up to 56 bits
  // for a double.
  for (std::size_t i = 0; i < sizeof bits; ++i) bits |= static_cast<U>(U(*in++) << (8 * i));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

RecordBytes EncodeRecord(const PoleRecord& r) {
  RecordBytes bytes{};
  unsigned char* out = bytes.data();
  // The order of these calls is the file layout, and DecodeRecord must follow it: positions at 0
  // to 23, rotations at 24 to 35, the two counts at 36 to 43, the flags at 44 and 45.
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

std::int32_t AddWrapping(std::int32_t value, std::int32_t delta) {
  // Unsigned addition is defined on overflow where signed is not: 2147483647 + 1 gives
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                   static_cast<std::uint32_t>(delta));
}

std::string PoleDataPath(const std::string& programFolder) {
  return programFolder + platform::kPoleDataFile;
}

bool PoleDataHasData(const std::string& path) {
  return platform::FileLength(path) > 4;
}

std::int64_t PoleRecordCount(const std::string& path) {
  std::int64_t length = platform::FileLength(path);
  // A negative length counts as no records; 100 bytes hold 2, and the last 8 are ignored.
  return length > 0 ? length / kRecordSize : 0;
}

bool PoleDataTooLarge(const std::string& path) {
  return PoleRecordCount(path) > kMaxRecords;
}

bool PoleDataFile::OpenForReading(const std::string& path) {
  return OpenView(platform::FileView{path, {}});
}

bool PoleDataFile::OpenView(const platform::FileView& view) {
  Close();
  view_ = view;
  ok_ = !view.path.empty() && file_.Open(view.path, platform::RawFile::Mode::Read);
  length_ = ok_ ? file_.Size() : 0;
  if (length_ < 0) ok_ = false;
  count_ = ok_ ? length_ / kRecordSize : 0;
  if (!ok_) Close();
  return ok_;
}

// Leaves ok_ as it is, so the failure OpenView has just noted survives its own call to Close.
// Zeroing blockCount_ is enough to make the old buffer unusable.
void PoleDataFile::Close() {
  file_.Close();
  blockFirst_ = blockCount_ = count_ = length_ = 0;
}

bool PoleDataFile::Read(std::int64_t n, PoleRecord& record) {
  // 1424 records take 65504 bytes, the most that fit in 65536.
  constexpr std::int64_t kBlock = 1424;  // records: 64 KiB
  if (!file_.IsOpen() || n < 1 || n > count_) return false;
  if (n < blockFirst_ || n >= blockFirst_ + blockCount_) {
    // The block begins at the wanted record, which suits walking forward: of 2000 records, Read(1)
    // loads 1 to 1424 and Read(1425) the other 576. Stepping back before the block loads again.
    blockFirst_ = n;
    blockCount_ = std::min(kBlock, count_ - n + 1);
    block_.resize(static_cast<std::size_t>(blockCount_ * kRecordSize));
    const std::int64_t offset = (n - 1) * kRecordSize;
    if (!file_.ReadAt(offset, block_.data(), block_.size())) {
      // Forgets the block, as the buffer may be partly filled and must not serve a later call.
      blockCount_ = 0;
      ok_ = false;
      return false;
    }
    view_.Apply(offset, block_.data(), block_.size());
  }
  const auto at = static_cast<std::size_t>((n - blockFirst_) * kRecordSize);
  record = DecodeRecord(reinterpret_cast<const unsigned char*>(block_.data()) + at);
  return true;
}

}  // namespace trelin
