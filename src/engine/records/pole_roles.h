#pragma once
// The roles of the poles of a track-guided run: which poles end a wire, anchor one, carry an
// overlap or a branch, or are legs of a structure, and so how many spans each one should have.
// They are kept in dane.rol beside dane.bin (the 46-byte records stay as they are): a header
// "ROL2", the record count (32 bits) and the identity of dane.bin's records (64 bits, see
// RecordIdentity), little-endian, then two bytes per record, its role and its span count. The
// run writes it in the same change as dane.bin; a run by the other rules removes it. Without a
// file that matches dane.bin every pole has the role Line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/pole_data.h"
#include "platform/raw_file.h"
#include "platform/recovery.h"

namespace trelin {

enum class PoleRole : std::uint8_t {
  Line = 0,       // a pole in a run of wire (also one found by its own axis): two spans
  WireEnd = 1,    // its wire ends at it where the track has no further pole
  Anchor = 2,     // beside the track where a wire ends: one span, to the last pole of its wire
  Overlap = 3,    // carries a wire that ends or begins beside another, or more than one wire
  Branch = 4,     // its wire divides into the paths of a switch
  Leg = 5,        // a leg of a portal or half-portal: no span
  Trackless = 6,  // no track near it: wired by its own axis
  Duplicate = 7,  // a second entry at another pole's point: that pole carries the spans
};

struct PoleRoleEntry {
  PoleRole role = PoleRole::Line;
  std::uint8_t spans = 2;  // the spans it should have (a pole with more than 255 keeps 255)
};

// Whether a record has the problem of a map mode, given its role: mode 1 when LinkCount is not
// the role's span count (so a deliberate wire end, an anchor or an overlap pole is sound),
// modes 2 and 3 as HasProblem(record, mode). With the default role this is HasProblem.
bool HasProblem(const PoleRecord& record, int mode, const PoleRoleEntry& role);

// The identity of a dane.bin: a 64-bit FNV-1a hash of its record count and of the positions,
// turns and type of every record, the bytes that linking and unlinking never change, so that
// the roles stay with their file through manual wiring but never pair with another dane.bin.
class RecordIdentity {
 public:
  void Add(const unsigned char* record);  // the next record's 46 bytes
  std::uint64_t Value() const;

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
  std::uint64_t count_ = 0;
};

// The file's name in a program folder, and its committed content for a command that only
// reads (platform::CommittedView).
std::string PoleRolesPath(const std::string& programFolder);
platform::FileView PoleRolesView(const std::string& programFolder);

// The file's bytes for `roles` (record n at index n - 1) of the dane.bin of `identity`.
std::string EncodePoleRoles(const std::vector<PoleRoleEntry>& roles, std::uint64_t identity);

// The roles of one dane.bin, read in bounded memory, a block at a time.
class PoleRoleFile {
 public:
  // Takes `roles` when it is whole and its header names the record count and the identity of
  // `data` (read through once here); otherwise every record has the default role. False then.
  bool Open(const platform::FileView& roles, const platform::FileView& data);
  bool IsOpen() const { return file_.IsOpen(); }
  // The role of record n (1-based); the default for a record the file does not cover, or once
  // the file cannot be read.
  PoleRoleEntry Of(std::int64_t n);

 private:
  platform::RawFile file_;
  platform::FileView view_;
  std::string block_;
  std::int64_t count_ = 0, blockFirst_ = 0, blockCount_ = 0;
};

// The roles of the committed dane.bin and dane.rol of a program folder, and the records'
// problems by them: what every user of the map's modes asks.
class PoleProblems {
 public:
  PoleProblems() = default;
  // For `data`, the committed view of dane.bin, with `roles` beside it.
  PoleProblems(const platform::FileView& data, const platform::FileView& roles);
  bool Has(std::int64_t n, const PoleRecord& record, int mode) const;
  PoleRoleEntry RoleOf(std::int64_t n) const;

 private:
  std::shared_ptr<PoleRoleFile> roles_;  // shared by copies, which walk the same records
};

}  // namespace trelin
