/*
 * Turns a list of pole roles into the bytes of dane.rol and back, and judges a record's wiring by
 * its role's span count. EncodePoleRoles and ReadPoleRoles must agree on one layout: magic, count,
 * then two bytes per role. A file is accepted whole or not at all, and an empty PoleRoles answers
 * each lookup with the default entry, so callers need no case of their own for a missing file.
 */
#include "engine/pole_roles.h"

#include <algorithm>
#include <cstdio>

namespace trelin {
namespace {

constexpr char kMagic[4] = {'R', 'O', 'L', '1'};
constexpr std::size_t kHeader = 8;
constexpr std::uint8_t kLastRole = static_cast<std::uint8_t>(PoleRole::Trackless);

}  // namespace

bool HasProblem(const PoleRecord& record, int mode, const PoleRoleEntry& role) {
  if (mode == 1) return record.LinkCount != role.spans;
  return HasProblem(record, mode);
}

const PoleRoleEntry& PoleRoles::Of(std::int64_t record) const {
  // Static because a reference to it is returned.
  static const PoleRoleEntry kLine;
  if (record < 1 || record > static_cast<std::int64_t>(entries_.size())) return kLine;
  return entries_[static_cast<std::size_t>(record - 1)];
}

std::string PoleRolesPath(const std::string& programFolder) {
  return programFolder + "dane.rol";
}

std::string PoleRolesBeside(const std::string& poleDataPath) {
  // Either separator ends the folder, and the slash is kept because PoleRolesPath only appends:
  // "run/dane.bin" gives "run/dane.rol", a bare "dane.bin" gives "dane.rol".
  const std::size_t slash = poleDataPath.find_last_of("/\\");
  return PoleRolesPath(slash == std::string::npos ? "" : poleDataPath.substr(0, slash + 1));
}

std::string EncodePoleRoles(const std::vector<PoleRoleEntry>& roles) {
  std::string bytes(kMagic, sizeof kMagic);
  const auto count = static_cast<std::uint32_t>(roles.size());
  for (int k = 0; k < 4; ++k) bytes += static_cast<char>((count >> (8 * k)) & 0xFF);
  for (const PoleRoleEntry& r : roles) {
    bytes += static_cast<char>(r.role);
    bytes += static_cast<char>(r.spans);
  }
  return bytes;
}

PoleRoles ReadPoleRoles(const std::string& path, std::int64_t records) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in || records < 0) {
    if (in) std::fclose(in);
    return {};
  }
  unsigned char header[kHeader];
  std::vector<PoleRoleEntry> roles;
  bool ok = std::fread(header, 1, kHeader, in) == kHeader &&
            std::equal(kMagic, kMagic + 4, reinterpret_cast<const char*>(header));
  std::uint32_t count = 0;
  for (int k = 0; k < 4; ++k) count |= static_cast<std::uint32_t>(header[4 + k]) << (8 * k);
  ok = ok && count == records;
  if (ok) {
    // For 3 roles the buffer has 7 bytes and exactly 6 must arrive.
    std::vector<unsigned char> body(2 * static_cast<std::size_t>(count) + 1);
    // One byte more than the roles: a longer file is not one this run wrote.
    ok = std::fread(body.data(), 1, body.size(), in) == body.size() - 1;
    for (std::size_t i = 0; ok && i < count; ++i) {
      // One unknown role byte rejects the whole file, and the entries gathered so far are dropped
      // with it.
      ok = body[2 * i] <= kLastRole;
      roles.push_back({static_cast<PoleRole>(body[2 * i]), body[2 * i + 1]});
    }
  }
  std::fclose(in);
  return ok ? PoleRoles(std::move(roles)) : PoleRoles();
}

}  // namespace trelin
