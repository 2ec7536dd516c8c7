/*
 * Serialises records to bytes and reads them back, putting integers out lowest byte first so that
 * the bytes are the same on any host. A RecordOut gathers fields and Framed wraps them; Parse
 * checks the header and the frames and hands out the record bodies, which a RecordIn then reads.
 * The bytes do not say which field is which, so a reader must ask for the fields in exactly the
 * order in which they were written.
 */
#include "platform/journal_format.h"

#include "platform/content_hash.h"

namespace trelin::platform::journal {
namespace {

constexpr std::uint64_t kMaxRecord = 1ull << 32;

// The width is the length of the view, at most eight bytes. The last byte is taken first: 01 02
// gives 0x02, then 0x0201 = 513. The cast keeps a byte above 127 from being sign-extended over the
// higher bits.
std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t v = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

void PutLittleEndian(std::string& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

RecordOut& RecordOut::U8(std::uint8_t v) {
  bytes_ += static_cast<char>(v);
  return *this;
}

RecordOut& RecordOut::U64(std::uint64_t v) {
  PutLittleEndian(bytes_, v, 8);
  return *this;
}

RecordOut& RecordOut::Text(std::string_view v) {
  U64(v.size());
  bytes_.append(v);
  return *this;
}

RecordOut& RecordOut::State(const FileState& state) {
  return U8(static_cast<std::uint8_t>(state.kind)).I64(state.size).U64(state.hash);
}

// When the path is refused nothing has been appended yet, so the record is as it was before the
// call.
bool RecordOut::Place(const ChangePlaces& places, const std::string& path) {
  PlaceKind kind;
  std::string name;
  if (!places.Name(path, kind, name)) return false;
  U8(static_cast<std::uint8_t>(kind)).Text(name);
  return true;
}

// at_ never passes the size, so the subtraction here and in the other readers cannot wrap.
bool RecordIn::U8(std::uint8_t& v) {
  if (bytes_.size() - at_ < 1) return false;
  v = static_cast<std::uint8_t>(bytes_[at_++]);
  return true;
}

bool RecordIn::U64(std::uint64_t& v) {
  if (bytes_.size() - at_ < 8) return false;
  v = LittleEndian(bytes_.substr(at_, 8));
  at_ += 8;
  return true;
}

bool RecordIn::I64(std::int64_t& v) {
  std::uint64_t u;
  if (!U64(u)) return false;
  v = static_cast<std::int64_t>(u);
  return true;
}

// The length is compared with what is left before anything is allocated, so a damaged one cannot
// ask for huge memory. By then at_ is already past the length: after a failure the reader is out
// of step and must be dropped.
bool RecordIn::Text(std::string& v) {
  std::uint64_t n;
  if (!U64(n) || n > bytes_.size() - at_) return false;
  v.assign(bytes_.substr(at_, static_cast<std::size_t>(n)));
  at_ += static_cast<std::size_t>(n);
  return true;
}

bool RecordIn::State(FileState& state) {
  std::uint8_t kind;
  if (!U8(kind) || kind > 2 || !I64(state.size) || !U64(state.hash) || state.size < 0) return false;
  state.kind = static_cast<FileState::Kind>(kind);
  return true;
}

bool RecordIn::Place(const ChangePlaces& places, std::string& path) {
  std::uint8_t kind;
  std::string name;
  if (!U8(kind) || kind < 1 || kind > 3 || !Text(name)) return false;
  return places.Path(static_cast<PlaceKind>(kind), name, path);
}

// Eight bytes of magic, eight of identifier and eight of checksum make up kHeaderSize, 24.
std::string Header(std::string_view magic, std::uint64_t id) {
  std::string out(magic);
  PutLittleEndian(out, id, 8);
  PutLittleEndian(out, HashOf(out), 8);
  return out;
}

// The checksum covers the length as well as the body. A body of 5 bytes gives 4 + 5 + 8 = 17.
std::string Framed(const RecordOut& record) {
  std::string out;
  PutLittleEndian(out, record.Bytes().size(), 4);
  out += record.Bytes();
  PutLittleEndian(out, HashOf(out), 8);
  return out;
}

std::optional<ParsedFile> Parse(std::string_view bytes, std::string_view magic) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, 8) != magic ||
      LittleEndian(bytes.substr(16, 8)) != HashOf(bytes.substr(0, 16)))
    return std::nullopt;
  ParsedFile file;
  file.id = LittleEndian(bytes.substr(8, 8));
  // 12 is the smallest frame: a length of four bytes, no body, a checksum of eight.
  for (std::size_t at = kHeaderSize; bytes.size() - at >= 12;) {
    const std::uint64_t n = LittleEndian(bytes.substr(at, 4));
    if (n >= kMaxRecord || bytes.size() - at - 12 < n) break;
    const std::string_view framed = bytes.substr(at, 4 + static_cast<std::size_t>(n));
    // The loop stops instead of skipping, because a length that does not verify cannot tell where
    // the next frame begins.
    if (LittleEndian(bytes.substr(at + framed.size(), 8)) != HashOf(framed)) break;
    file.records.emplace_back(framed.substr(4));
    at += framed.size() + 8;
  }
  return file;
}

// On false the fields put so far stay in `out`, so the caller must throw that record away.
bool PutStep(RecordOut& out, const ChangePlaces& places, const Step& step) {
  out.U8(static_cast<std::uint8_t>(step.kind));
  if (step.kind == Step::Kind::Move && !out.Place(places, step.from)) return false;
  if (!out.Place(places, step.to)) return false;
  out.State(step.moved).State(step.before).State(step.after).U64(step.pieces.size());
  for (const Piece& p : step.pieces) out.I64(p.offset).Text(p.old).Text(p.now);
  out.Text(step.appended);
  return true;
}

bool GetStep(RecordIn& in, const ChangePlaces& places, Step& step) {
  std::uint8_t kind;
  std::uint64_t pieces;
  if (!in.U8(kind) || kind < 1 || kind > 5) return false;
  step = Step{};
  step.kind = static_cast<Step::Kind>(kind);
  if (step.kind == Step::Kind::Move && !in.Place(places, step.from)) return false;
  if (!in.Place(places, step.to) || !in.State(step.moved) || !in.State(step.before) ||
      !in.State(step.after) || !in.U64(pieces))
    return false;
  // Nothing is reserved for the count read: a false one ends at the first piece that the remaining
  // bytes cannot fill.
  for (std::uint64_t i = 0; i < pieces; ++i) {
    Piece p;
    if (!in.I64(p.offset) || !in.Text(p.old) || !in.Text(p.now) || p.offset < 0 ||
        p.old.size() != p.now.size())
      return false;
    step.pieces.push_back(std::move(p));
  }
  return in.Text(step.appended);
}

}  // namespace trelin::platform::journal
