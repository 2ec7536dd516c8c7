#pragma once
// The roles of the poles of a track-guided run: which poles end a wire, anchor one, carry an
// overlap or a branch, or are legs of a structure, and so how many spans each one should have.
// They are kept in dane.rol beside dane.bin (the 46-byte records stay as they are): a header
// "ROL1" and the record count (32 bits, little-endian), then two bytes per record, its role
// and its span count. Without a matching file every pole has the role Line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pole_data.h"

namespace trelin {

enum class PoleRole : std::uint8_t {
  Line = 0,       // a pole in a run of wire (also one found by its own axis): two spans
  WireEnd = 1,    // its wire ends at it where the track has no further pole
  Anchor = 2,     // beside the track where a wire ends: one span, to the last pole of its wire
  Overlap = 3,    // carries a wire that ends or begins beside another, or more than one wire
  Branch = 4,     // its wire divides into the paths of a switch
  Leg = 5,        // a leg of a portal or half-portal: no span
  Trackless = 6,  // no track near it: wired by its own axis
};

struct PoleRoleEntry {
  PoleRole role = PoleRole::Line;
  std::uint8_t spans = 2;  // the spans it should have (a pole with more than 255 keeps 255)
};

// Whether a record has the problem of a map mode, given its role: mode 1 when LinkCount is not
// the role's span count (so a deliberate wire end, an anchor or an overlap pole is sound),
// modes 2 and 3 as HasProblem(record, mode). With the default role this is HasProblem.
bool HasProblem(const PoleRecord& record, int mode, const PoleRoleEntry& role);

// The roles of the records of one dane.bin, record n at index n - 1.
class PoleRoles {
 public:
  PoleRoles() = default;
  explicit PoleRoles(std::vector<PoleRoleEntry> entries) : entries_(std::move(entries)) {}
  // The role of record n (1-based); Line for a record the roles do not cover.
  const PoleRoleEntry& Of(std::int64_t record) const;
  bool Empty() const { return entries_.empty(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  std::vector<PoleRoleEntry> entries_;
};

// The file's name in a program folder, and beside a dane.bin at `poleDataPath`.
std::string PoleRolesPath(const std::string& programFolder);
std::string PoleRolesBeside(const std::string& poleDataPath);

// The file's bytes for `roles`.
std::string EncodePoleRoles(const std::vector<PoleRoleEntry>& roles);
// The roles in `path` when the file is whole and holds `records` roles; none otherwise (a
// missing file, one left from another run, a damaged one).
PoleRoles ReadPoleRoles(const std::string& path, std::int64_t records);

}  // namespace trelin
