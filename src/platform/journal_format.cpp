#include "platform/journal_format.h"

#include <chrono>
#include <memory>
#include <random>

#include "platform/content_hash.h"
#include "platform/files.h"
#include "platform/raw_file.h"

namespace trelin::platform::journal {
namespace {

constexpr std::size_t kHeaderSize = 24;
constexpr std::uint64_t kMaxRecord = 1ull << 32;

std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t v = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

void PutLittleEndian(std::string& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool Inside(const std::string& folder, const std::string& path) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

// A relative name of our own making: plain components joined by "/", none of them "..".
bool SafeRelative(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find('/', start);
    const std::string part = name.substr(start, end == std::string::npos ? end : end - start);
    if (part.empty() || part == "." || part == ".." || part.find_first_of("\\:") != part.npos)
      return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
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

bool RecordIn::Text(std::string& v) {
  std::uint64_t n;
  if (!U64(n) || n > bytes_.size() - at_) return false;
  v.assign(bytes_.substr(at_, static_cast<std::size_t>(n)));
  at_ += static_cast<std::size_t>(n);
  return true;
}

std::string Header(std::string_view magic, std::uint64_t id) {
  std::string out(magic);
  PutLittleEndian(out, id, 8);
  PutLittleEndian(out, HashOf(out), 8);
  return out;
}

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
  for (std::size_t at = kHeaderSize; bytes.size() - at >= 12;) {
    const std::uint64_t n = LittleEndian(bytes.substr(at, 4));
    if (n >= kMaxRecord || bytes.size() - at - 12 < n) break;
    const std::string_view framed = bytes.substr(at, 4 + static_cast<std::size_t>(n));
    if (LittleEndian(bytes.substr(at + framed.size(), 8)) != HashOf(framed)) break;
    file.records.emplace_back(framed.substr(4));
    at += framed.size() + 8;
  }
  return file;
}

void PutPath(RecordOut& out, const std::string& folder, const std::string& path) {
  if (!Inside(folder, path)) {
    out.U8(1).Text(path);
    return;
  }
  std::string name = path.substr(folder.size());
  for (char& c : name)
    if (c == '\\') c = '/';
  out.U8(0).Text(name);
}

bool GetPath(RecordIn& in, const std::string& folder, std::string& path) {
  std::uint8_t outside;
  if (!in.U8(outside) || !in.Text(path) || path.empty()) return false;
  if (outside == 1) return true;
  if (outside != 0 || !SafeRelative(path)) return false;
  for (char& c : path)
    if (c == '/') c = Separator();
  path = folder + path;
  return true;
}

void PutStep(RecordOut& out, const std::string& folder, const Step& step) {
  out.U8(static_cast<std::uint8_t>(step.kind));
  if (step.kind == Step::Kind::Move) PutPath(out, folder, step.from);
  PutPath(out, folder, step.to);
  out.U8(step.doneWhenDestExists).I64(step.size).U8(step.hashed).U64(step.hash);
  out.U64(step.pieces.size());
  for (const Piece& p : step.pieces) out.I64(p.offset).Text(p.old).Text(p.now);
}

bool GetStep(RecordIn& in, const std::string& folder, Step& step) {
  std::uint8_t kind, dest, hashed;
  std::uint64_t pieces;
  if (!in.U8(kind) || kind < 1 || kind > 3) return false;
  step = Step{};
  step.kind = static_cast<Step::Kind>(kind);
  if (step.kind == Step::Kind::Move && !GetPath(in, folder, step.from)) return false;
  if (!GetPath(in, folder, step.to) || !in.U8(dest) || !in.I64(step.size) || !in.U8(hashed) ||
      !in.U64(step.hash) || !in.U64(pieces))
    return false;
  step.doneWhenDestExists = dest != 0;
  step.hashed = hashed != 0;
  for (std::uint64_t i = 0; i < pieces; ++i) {
    Piece p;
    if (!in.I64(p.offset) || !in.Text(p.old) || !in.Text(p.now) || p.offset < 0 ||
        p.old.size() != p.now.size())
      return false;
    step.pieces.push_back(std::move(p));
  }
  return true;
}

bool StepDone(const Step& step) {
  switch (step.kind) {
    case Step::Kind::Move:
      return step.doneWhenDestExists ? KindOf(step.to) != PathKind::Missing
                                     : KindOf(step.from) == PathKind::Missing;
    case Step::Kind::Delete:
      return KindOf(step.to) == PathKind::Missing;
    default:
      return false;
  }
}

bool StepFits(const Step& step) {
  if (step.kind == Step::Kind::Delete) return KindOf(step.to) == PathKind::Regular;
  if (step.kind == Step::Kind::Move) {
    if (KindOf(step.from) != PathKind::Regular) return false;
    const PathKind to = KindOf(step.to);
    if (to != PathKind::Missing && to != PathKind::Regular) return false;
    std::int64_t length = FileLength(step.from);
    if (step.hashed) {
      const std::optional<std::uint64_t> hash = HashFile(step.from, length);
      if (!hash || *hash != step.hash) return false;
    }
    return step.size < 0 || length == step.size;
  }
  RawFile file;
  if (!file.Open(step.to, RawFile::Mode::Read) || (step.size >= 0 && file.Size() != step.size))
    return false;
  for (const Piece& p : step.pieces) {
    std::string bytes(p.now.size(), '\0');
    if (!file.ReadAt(p.offset, bytes.data(), bytes.size()) || (bytes != p.old && bytes != p.now))
      return false;
  }
  return true;
}

bool ApplyStep(const Step& step) {
  switch (step.kind) {
    case Step::Kind::Move:
      return ReplaceFile(step.from, step.to);
    case Step::Kind::Delete:
      return RemoveFile(step.to);
    case Step::Kind::Patch: {
      RawFile file;
      if (!file.Open(step.to, RawFile::Mode::Update)) return false;
      for (const Piece& p : step.pieces)
        if (!file.WriteAt(p.offset, p.now.data(), p.now.size())) return false;
      return file.Sync() && file.Close();
    }
  }
  return false;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  RawFile file;
  if (!file.Open(path, RawFile::Mode::Read)) return std::nullopt;
  std::string bytes;
  char chunk[1 << 16];
  for (;;) {
    const std::int64_t n = file.ReadSome(chunk, sizeof chunk);
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<std::uint64_t> HashFile(const std::string& path, std::int64_t& length) {
  RawFile file;
  if (!file.Open(path, RawFile::Mode::Read)) return std::nullopt;
  ContentHash hash;
  std::unique_ptr<char[]> chunk(new char[kCopyChunk]);  // not zeroed: only filled
  for (;;) {
    const std::int64_t n = file.ReadSome(chunk.get(), kCopyChunk);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hash.Add(std::string_view(chunk.get(), static_cast<std::size_t>(n)));
  }
  length = static_cast<std::int64_t>(hash.Length());
  return hash.Value();
}

std::string TemporaryName(const std::string& folder, std::uint64_t id, int n) {
  static const char* const kDigits = "0123456789abcdef";
  std::string hex;
  for (int shift = 60; shift >= 0; shift -= 4) hex += kDigits[(id >> shift) & 0xF];
  return folder + "trelin-" + hex + "-" + std::to_string(n) + ".tmp";
}

bool IsTemporaryName(const std::string& path) {
  const std::string name = NameOf(path);
  if (name.size() < 7 + 16 + 1 + 1 + 4 || name.compare(0, 7, "trelin-") != 0 ||
      name.compare(name.size() - 4, 4, ".tmp") != 0 || name[23] != '-')
    return false;
  for (std::size_t i = 7; i < 23; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  for (std::size_t i = 24; i + 4 < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::uint64_t NewIdentifier() {
  std::random_device device;
  std::string seed = std::to_string(device()) + ":" + std::to_string(device()) + ":" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                     ":" + std::to_string(reinterpret_cast<std::uintptr_t>(&seed));
  return HashOf(seed);
}

}  // namespace trelin::platform::journal
