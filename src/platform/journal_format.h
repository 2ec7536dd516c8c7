#pragma once
// The bytes of the journal and of the undo store's generation files, and the steps that put a
// committed change in place. Internal to transaction.cpp, recovery.cpp and undo_store.cpp.
//
// A file is a header (eight bytes naming its kind, a 64-bit identifier, a checksum of both)
// followed by records, each its length, its bytes and their checksum: a record cut short by a
// kill or a power loss, or bytes that this program did not write, are known as such.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trelin::platform::journal {

inline constexpr std::string_view kJournalMagic = "TRLNJRN1";
inline constexpr std::string_view kGenerationMagic = "TRLNUND1";

// One record's fields, written and read in the same order.
class RecordOut {
 public:
  RecordOut& U8(std::uint8_t v);
  RecordOut& U64(std::uint64_t v);
  RecordOut& I64(std::int64_t v) { return U64(static_cast<std::uint64_t>(v)); }
  RecordOut& Text(std::string_view v);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class RecordIn {
 public:
  explicit RecordIn(std::string_view bytes) : bytes_(bytes) {}
  bool U8(std::uint8_t& v);
  bool U64(std::uint64_t& v);
  bool I64(std::int64_t& v);
  bool Text(std::string& v);
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::string Header(std::string_view magic, std::uint64_t id);
std::string Framed(const RecordOut& record);

struct ParsedFile {
  std::uint64_t id = 0;
  std::vector<std::string> records;  // the whole records, up to the first that does not verify
};
// Nothing when `bytes` do not begin with a verified header of kind `magic`.
std::optional<ParsedFile> Parse(std::string_view bytes, std::string_view magic);

// Names in records: those of the program folder relative to it (so a folder moved elsewhere
// keeps its journal and undo store), others absolute. A relative name that climbs out of the
// folder or is absolute does not decode.
void PutPath(RecordOut& out, const std::string& folder, const std::string& path);
bool GetPath(RecordIn& in, const std::string& folder, std::string& path);

// An in-place update: `now` replaces `old` at `offset`.
struct Piece {
  std::int64_t offset = 0;
  std::string old, now;
};

// One step of putting a committed change in place. Each can be told done or not from the
// files, so that recovery goes on where a kill stopped it, and checked against the files
// before anything is done.
struct Step {
  enum class Kind : std::uint8_t { Move = 1, Patch = 2, Delete = 3 };
  Kind kind = Kind::Move;
  std::string from, to;  // Move: `from` renamed over `to`; Patch, Delete: `to`
  // Move: done once `to` exists (when `from` is the target, moved to a new name of the undo
  // store), else once `from` is gone (a name of this change's own, which never comes back).
  bool doneWhenDestExists = false;
  std::int64_t size = -1;  // Move: `from`'s length while not done; Patch: `to`'s (-1: any)
  bool hashed = false;
  std::uint64_t hash = 0;     // Move with `hashed`: `from`'s checksum while not done
  std::vector<Piece> pieces;  // Patch
};

void PutStep(RecordOut& out, const std::string& folder, const Step& step);
bool GetStep(RecordIn& in, const std::string& folder, Step& step);

// Move and Delete: whether the files show the step done. A Patch never does (it is repeated).
bool StepDone(const Step& step);
// Whether a step not done can be done as recorded: its source is a regular file of the length
// and checksum recorded, a patched file has its length and, at every piece, its old or new bytes.
bool StepFits(const Step& step);
// Does the step; false on a failure of the host.
bool ApplyStep(const Step& step);

// The whole content of a regular file (no symbolic link); nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path);
// The checksum of a regular file's content, read in pieces; nothing when unreadable.
std::optional<std::uint64_t> HashFile(const std::string& path, std::int64_t& length);

// The temporary names of a change: "trelin-<identifier>-<n>.tmp" beside the target.
std::string TemporaryName(const std::string& folder, std::uint64_t id, int n);
bool IsTemporaryName(const std::string& path);
// A fresh identifier for a change.
std::uint64_t NewIdentifier();

}  // namespace trelin::platform::journal
