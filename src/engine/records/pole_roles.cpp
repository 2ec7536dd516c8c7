/*
 * Pairs dane.rol with the dane.bin it was written for, then answers which role and span count a
 * record has. PoleProblems opens a PoleRoleFile once, and Open accepts it only if the identity
 * stored by EncodePoleRoles equals the one IdentityOf computes from the data. After that, roles
 * are fetched block by block. Where a check or a read fails the default entry stands in, so mode 1
 * goes back to expecting two spans.
 */
#include "engine/records/pole_roles.h"

#include <algorithm>

namespace trelin {
namespace {

constexpr char kMagic[4] = {'R', 'O', 'L', '2'};
constexpr std::size_t kHeader = 16;
// Three doubles, three floats and one int32: 24 + 12 + 4.
constexpr std::size_t kFixedBytes = 40;  // positions, turns and type: before LinkCount
constexpr std::uint8_t kLastRole = static_cast<std::uint8_t>(PoleRole::Duplicate);
constexpr std::int64_t kBlock = 32768;  // roles: 64 KiB

void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::uint64_t GetLittle(const unsigned char* in, int bytes) {
  std::uint64_t value = 0;
  for (int k = 0; k < bytes; ++k) value |= static_cast<std::uint64_t>(in[k]) << (8 * k);
  return value;
}

// Reads every record through the view, so the hash covers the content as the view presents it, and
// encodes each again to get its bytes. The outputs are set only on success.
bool IdentityOf(const platform::FileView& data, std::int64_t& count, std::uint64_t& identity) {
  PoleDataFile file;
  if (!file.OpenView(data)) return false;
  RecordIdentity id;
  PoleRecord record;
  for (std::int64_t n = 1; n <= file.RecordCount(); ++n) {
    if (!file.Read(n, record)) return false;
    const RecordBytes bytes = EncodeRecord(record);
    id.Add(bytes.data());
  }
  count = file.RecordCount();
  identity = id.Value();
  return true;
}

}  // namespace

bool HasProblem(const PoleRecord& record, int mode, const PoleRoleEntry& role) {
  if (mode == 1) return record.LinkCount != role.spans;
  return HasProblem(record, mode);
}

void RecordIdentity::Add(const unsigned char* record) {
  // FNV-1a needs the exclusive or before the multiplication; the product wraps modulo 2 to the
  // 64th.
  for (std::size_t i = 0; i < kFixedBytes; ++i) hash_ = (hash_ ^ record[i]) * 0x100000001B3ull;
  ++count_;
}

std::uint64_t RecordIdentity::Value() const {
  // Works on a copy, so asking for the value does not disturb the running hash and more records
  // may still be added.
  std::uint64_t h = hash_;
  for (int k = 0; k < 8; ++k) h = (h ^ ((count_ >> (8 * k)) & 0xFF)) * 0x100000001B3ull;
  return h;
}

std::string PoleRolesPath(const std::string& programFolder) {
  return programFolder + "dane.rol";
}

platform::FileView PoleRolesView(const std::string& programFolder) {
  return platform::CommittedView(programFolder, PoleRolesPath(programFolder));
}

std::string EncodePoleRoles(const std::vector<PoleRoleEntry>& roles, std::uint64_t identity) {
  std::string bytes(kMagic, sizeof kMagic);
  PutLittle(bytes, roles.size(), 4);
  PutLittle(bytes, identity, 8);
  for (const PoleRoleEntry& r : roles) {
    bytes += static_cast<char>(r.role);
    bytes += static_cast<char>(r.spans);
  }
  return bytes;
}

// The conditions run from cheap to costly: magic and size are compared before IdentityOf reads the
// whole data file. A count of 3 demands a size of 16 + 6 = 22 bytes. count_ is set only at the
// end, so a refused file covers no record.
bool PoleRoleFile::Open(const platform::FileView& roles, const platform::FileView& data) {
  file_.Close();
  view_ = roles;
  count_ = blockFirst_ = blockCount_ = 0;
  unsigned char header[kHeader];
  std::int64_t records = 0;
  std::uint64_t identity = 0;
  bool ok = !roles.path.empty() && file_.Open(roles.path, platform::RawFile::Mode::Read) &&
            file_.ReadAt(0, header, kHeader);
  // The view must be applied before any header field is used, since it may change these bytes too.
  if (ok) view_.Apply(0, reinterpret_cast<char*>(header), kHeader);
  const std::uint64_t count = ok ? GetLittle(header + 4, 4) : 0;
  // A longer or shorter file is not one a run wrote.
  ok = ok && std::equal(kMagic, kMagic + 4, header) &&
       file_.Size() == static_cast<std::int64_t>(kHeader + 2 * count) &&
       IdentityOf(data, records, identity) && static_cast<std::uint64_t>(records) == count &&
       identity == GetLittle(header + 8, 8);
  if (!ok) {
    file_.Close();
    return false;
  }
  count_ = records;
  return true;
}

PoleRoleEntry PoleRoleFile::Of(std::int64_t n) {
  if (!file_.IsOpen() || n < 1 || n > count_) return {};
  if (n < blockFirst_ || n >= blockFirst_ + blockCount_) {
    blockFirst_ = n;
    blockCount_ = std::min(kBlock, count_ - n + 1);
    block_.resize(static_cast<std::size_t>(2 * blockCount_));
    // Record 1 is at byte 16, record 10 at byte 34.
    const std::int64_t offset = static_cast<std::int64_t>(kHeader) + 2 * (n - 1);
    if (!file_.ReadAt(offset, block_.data(), block_.size())) {
      // Closing makes every later call return the default at the first test, without trying the
      // disk again. An unknown role below is milder: it affects that record alone and the file
      // stays open.
      file_.Close();
      return {};
    }
    view_.Apply(offset, block_.data(), block_.size());
  }
  const auto at = static_cast<std::size_t>(2 * (n - blockFirst_));
  const auto role = static_cast<std::uint8_t>(block_[at]);
  // A role this program does not know: the file is not sound, and the pole is taken as any.
  if (role > kLastRole) return {};
  return {static_cast<PoleRole>(role), static_cast<std::uint8_t>(block_[at + 1])};
}

PoleProblems::PoleProblems(const platform::FileView& data, const platform::FileView& roles)
    : roles_(std::make_shared<PoleRoleFile>()) {
  // A null pointer stands for having no matching roles, the same state as a default-constructed
  // object.
  if (!roles_->Open(roles, data)) roles_.reset();
}

bool PoleProblems::Has(std::int64_t n, const PoleRecord& record, int mode) const {
  return HasProblem(record, mode, RoleOf(n));
}

// Although const, this may load another block into the shared PoleRoleFile. Copies that walk
// distant records in turn would therefore keep displacing each other's block.
PoleRoleEntry PoleProblems::RoleOf(std::int64_t n) const {
  return roles_ ? roles_->Of(n) : PoleRoleEntry{};
}

}  // namespace trelin
