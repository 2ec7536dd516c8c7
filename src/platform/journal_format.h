#pragma once
// The bytes of the journal and of the undo store's generation files. Internal to the units of a
// change (transaction, change_steps, recovery, undo_store).
//
// A file is a header (eight bytes naming its kind and version, a 64-bit identifier, a checksum
// of both) followed by records, each its length, its bytes and their checksum: a record cut
// short by a kill or a power loss, or bytes that this program did not write, are known as such.
// Every record begins with its tag. Files are named by their place (change_places.h), never by
// a path.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/change_places.h"

namespace trelin::platform::journal {

inline constexpr std::string_view kJournalMagic = "TRLNJRN2";
inline constexpr std::string_view kGenerationMagic = "TRLNUND2";
// A generation of the version before, which kept no states of the files it restores.
inline constexpr std::string_view kOldGenerationMagic = "TRLNUND1";
inline constexpr std::size_t kHeaderSize = 24;

enum class Tag : std::uint8_t {
  Intent = 'I',  // journal: a temporary is about to be created under this name
  Cancel = 'X',  // journal: that temporary was not created (the name is not the change's)
  Commit = 'C',  // journal: the steps; from here the change counts as made
  Label = 'L',   // generation: the words it is shown with
  Entry = 'E',   // generation: one file, as it was before the change and as the change left it
  End = 'Z',     // generation: complete
};

// What a file is at one moment: missing, or a regular file of these bytes (length and
// checksum); Any: a regular file whatever its bytes (an undo store's file that a change drops).
struct FileState {
  enum class Kind : std::uint8_t { Missing = 0, Bytes = 1, Any = 2 };
  Kind kind = Kind::Missing;
  std::int64_t size = 0;
  std::uint64_t hash = 0;

  static FileState Missing() { return {}; }
  static FileState Bytes(std::int64_t size, std::uint64_t hash) {
    return {Kind::Bytes, size, hash};
  }
  static FileState Any() { return {Kind::Any, 0, 0}; }
  bool operator==(const FileState&) const = default;
};

// An in-place update: `now` replaces `old` at `offset`.
struct Piece {
  std::int64_t offset = 0;
  std::string old, now;
};

// One step of putting a committed change in place. Each records the states of its files before
// and after, so that the files tell how far the change went, and whether they are still the
// change's at all.
struct Step {
  enum class Kind : std::uint8_t { Move = 1, Patch = 2, Delete = 3, Append = 4, Truncate = 5 };
  Kind kind = Kind::Move;
  std::string from, to;       // Move: `from` renamed over `to`; the others: `to`
  FileState moved;            // Move: the bytes moved
  FileState before, after;    // `to` before and after the step (Move: after is `moved`)
  std::vector<Piece> pieces;  // Patch
  std::string appended;       // Append: the bytes added at before.size
};

// One record's fields, written and read in the same order.
class RecordOut {
 public:
  RecordOut& U8(std::uint8_t v);
  RecordOut& U64(std::uint64_t v);
  RecordOut& I64(std::int64_t v) { return U64(static_cast<std::uint64_t>(v)); }
  RecordOut& Text(std::string_view v);
  RecordOut& Of(Tag tag) { return U8(static_cast<std::uint8_t>(tag)); }
  RecordOut& State(const FileState& state);
  // `path` by its place; false when a change may not touch it.
  bool Place(const ChangePlaces& places, const std::string& path);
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
  bool State(FileState& state);
  // A place, as its path; false when it is none that a change may touch.
  bool Place(const ChangePlaces& places, std::string& path);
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

// False when a step's file is no place a change may touch.
bool PutStep(RecordOut& out, const ChangePlaces& places, const Step& step);
bool GetStep(RecordIn& in, const ChangePlaces& places, Step& step);

// The whole content of a regular file (no symbolic link); nothing when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path);

}  // namespace trelin::platform::journal
