/*
 * Hashes files, carries out the steps of a change, and works out from the files on disk how many
 * steps are already done. The hashing helpers share one chunked reader and give FileState values,
 * which the rest compares. ApplyStep changes the disk one step at a time. ChangeCourse only reads:
 * Build lays out the state of each named file after every count of steps, then StepsDone matches
 * the disk against that table. StepsDone needs a Build that returned true, and the list of steps
 * must outlive the object, which keeps a pointer to it.
 */
#include "platform/change_steps.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "platform/content_hash.h"
#include "platform/files.h"
#include "platform/raw_file.h"

namespace trelin::platform::journal {
namespace {

// Feeds the first `limit` bytes of `file` (all of them when negative) to `each(offset, bytes, n)`,
// a chunk at a time; false on a read error or a file shorter than `limit`.
template <typename Each>
bool ReadThrough(RawFile& file, std::int64_t limit, Each&& each,
                 const std::atomic<bool>* stop = nullptr) {
  std::unique_ptr<char[]> chunk(new char[kCopyChunk]);  // not zeroed: only filled
  std::int64_t at = 0;
  while (limit < 0 || at < limit) {
    // Relaxed order is enough: the flag only ends the loop, and no other data is read on the
    // strength of it.
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    const std::size_t ask =
        limit < 0 ? kCopyChunk
                  : static_cast<std::size_t>(std::min<std::int64_t>(kCopyChunk, limit - at));
    const std::int64_t n = file.ReadSome(chunk.get(), ask);
    if (n < 0) return false;
    // No more bytes is the normal end without a limit but a failure with one. With a limit of 10
    // and a file of 7 bytes, the second round asks for 3, gets 0 and returns false.
    if (n == 0) return limit < 0;
    each(at, chunk.get(), static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

// Puts the bytes of `pieces` (their old ones or their new ones) into `bytes`, which hold `n`
// bytes of the file from `offset`.
void Overlay(const std::vector<Piece>& pieces, bool old, std::int64_t offset, char* bytes,
             std::size_t n) {
  // A piece may straddle two chunks, so only its overlap with this one is copied. For a chunk of
  // 50 bytes at 100 and a piece of 20 at 140, bytes 40 to 49 take the first 10 of the piece; the
  // chunk at 150 takes the rest. Without an overlap, `from` is not below `to` and nothing is
  // written.
  const std::int64_t end = offset + static_cast<std::int64_t>(n);
  for (const Piece& p : pieces) {
    const std::string& put = old ? p.old : p.now;
    const std::int64_t from = std::max(offset, p.offset);
    const std::int64_t to = std::min(end, p.offset + static_cast<std::int64_t>(put.size()));
    for (std::int64_t at = from; at < to; ++at)
      bytes[at - offset] = put[static_cast<std::size_t>(at - p.offset)];
  }
}

// `hashed` is empty when the file was not hashed or could not be read, and then no Bytes state
// matches. Any accepts whatever a regular file holds, but not a missing one.
bool Matches(const FileState& state, PathKind kind, std::int64_t size,
             const std::optional<FileState>& hashed) {
  switch (state.kind) {
    case FileState::Kind::Missing:
      return kind == PathKind::Missing;
    case FileState::Kind::Any:
      return kind == PathKind::Regular;
    case FileState::Kind::Bytes:
      return kind == PathKind::Regular && size == state.size && hashed && *hashed == state;
  }
  return false;
}

}  // namespace

// An empty file gives an empty string, an unreadable one no value, so callers must test the
// optional and not the length.
std::optional<std::string> ReadWhole(const std::string& path) {
  RawFile file;
  if (!file.Open(path, RawFile::Mode::Read)) return std::nullopt;
  std::string bytes;
  const bool ok = ReadThrough(
      file, -1, [&](std::int64_t, const char* data, std::size_t n) { bytes.append(data, n); });
  if (!ok) return std::nullopt;
  return bytes;
}

namespace {

FileState StateOfHash(const ContentHash& hash) {
  return FileState::Bytes(static_cast<std::int64_t>(hash.Length()), hash.Value());
}

// Adds the first `limit` bytes of the regular file `path` (all when negative) to `hash`.
bool HashThrough(const std::string& path, std::int64_t limit, ContentHash& hash,
                 const std::atomic<bool>* stop = nullptr) {
  RawFile file;
  return file.Open(path, RawFile::Mode::Read) &&
         ReadThrough(
             file, limit,
             [&](std::int64_t, const char* data, std::size_t n) {
               hash.Add(std::string_view(data, n));
             },
             stop);
}

}  // namespace

FileState WrittenState(const TextWriter& out) {
  return FileState::Bytes(static_cast<std::int64_t>(out.Written()), out.Checksum());
}

std::optional<FileState> StateOf(const std::string& path, const std::atomic<bool>* stop) {
  switch (KindOf(path)) {
    case PathKind::Missing:
      return FileState::Missing();
    case PathKind::Regular:
      break;
    default:
      return std::nullopt;
  }
  // The hash counts the bytes it was fed, so the size and the checksum in the state come from the
  // same reading.
  ContentHash hash;
  if (!HashThrough(path, -1, hash, stop)) return std::nullopt;
  return StateOfHash(hash);
}

bool PieceStates(const std::string& path, const std::vector<Piece>& pieces, FileState& withOld,
                 FileState& withNew) {
  RawFile file;
  if (!file.Open(path, RawFile::Mode::Read)) return false;
  ContentHash oldHash, newHash;
  const bool ok = ReadThrough(file, -1, [&](std::int64_t at, char* data, std::size_t n) {
    // Both versions are made in the same buffer, one after the other. The second overlay must
    // cover what the first wrote, so the old and new bytes of a piece need the same length.
    Overlay(pieces, true, at, data, n);
    oldHash.Add(std::string_view(data, n));
    Overlay(pieces, false, at, data, n);
    newHash.Add(std::string_view(data, n));
  });
  if (!ok) return false;
  // The results are set only after a full reading; on failure both keep what the caller had in
  // them.
  withOld = StateOfHash(oldHash);
  withNew = StateOfHash(newHash);
  return true;
}

std::optional<FileState> AppendedState(const std::string& path, std::string_view appended) {
  ContentHash hash;
  if (!HashThrough(path, -1, hash)) return std::nullopt;
  hash.Add(appended);
  return StateOfHash(hash);
}

std::uint64_t NewIdentifier() {
  std::random_device device;
  // The clock and a stack address are mixed in because the standard lets random_device be a
  // deterministic generator.
  std::string seed = std::to_string(device()) + ":" + std::to_string(device()) + ":" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                     ":" + std::to_string(reinterpret_cast<std::uintptr_t>(&seed));
  return HashOf(seed);
}

bool ApplyStep(const Step& step) {
  RawFile file;
  switch (step.kind) {
    case Step::Kind::Move:
      // Move and Delete act on names, so they return here with no open file to sync. A Move cannot
      // simply be repeated: once done, its source is gone.
      return ReplaceFile(step.from, step.to);
    case Step::Kind::Delete:
      return RemoveFile(step.to);
    case Step::Kind::Patch:
      if (!file.Open(step.to, RawFile::Mode::Update)) return false;
      // The offsets are fixed, so writing every piece again over a half-done patch ends in the
      // same bytes.
      for (const Piece& p : step.pieces)
        if (!file.WriteAt(p.offset, p.now.data(), p.now.size())) return false;
      break;
    case Step::Kind::Append:
      if (!file.Open(step.to, RawFile::Mode::Update) ||
          !file.WriteAt(step.before.size, step.appended.data(), step.appended.size()) ||
          !file.Resize(step.after.size))
        return false;
      break;
    case Step::Kind::Truncate:
      if (!file.Open(step.to, RawFile::Mode::Update) || !file.Resize(step.after.size)) return false;
      break;
  }
  // The step counts as done only once its bytes are synced and the close succeeds.
  return file.Sync() && file.Close();
}

bool ChangeCourse::Build(const std::vector<Step>& steps) {
  steps_ = &steps;
  files_.clear();
  // The file at `path` after `k` steps must be `expected`; a file not named before was so from
  // the start.
  auto at = [&](const std::string& path, std::size_t k, const FileState& expected) -> File* {
    auto it =
        std::find_if(files_.begin(), files_.end(), [&](const File& f) { return f.path == path; });
    if (it == files_.end()) {
      files_.push_back(File{path, std::vector<FileState>(k + 1, expected)});
      return &files_.back();
    }
    return it->states[k] == expected ? &*it : nullptr;
  };
  for (std::size_t k = 0; k < steps.size(); ++k) {
    // Every known file starts with its state unchanged by step k; the cases below overwrite entry
    // k + 1 for the files the step touches. A file added during this step has only k + 1 entries,
    // hence the resize calls.
    for (File& f : files_) f.states.push_back(f.states.back());
    const Step& s = steps[k];
    File* to = at(s.to, k, s.before);
    if (!to) return false;
    switch (s.kind) {
      case Step::Kind::Move: {
        File* from = s.moved.kind == FileState::Kind::Bytes && s.from != s.to
                         ? at(s.from, k, s.moved)
                         : nullptr;
        if (!from) return false;
        // Say step 0 patches a from A0 to A1 and step 1 moves b, in state B, onto a. Then a gets
        // A0, A1, B and b gets B, B, Missing.
        from->states.resize(k + 2, from->states[k]);
        from->states[k + 1] = FileState::Missing();
        to = at(s.to, k, s.before);  // `from` may have grown the list
        to->states.resize(k + 2, to->states[k]);
        to->states[k + 1] = s.moved;
        continue;
      }
      case Step::Kind::Delete:
        if (s.before.kind == FileState::Kind::Missing) return false;
        to->states.resize(k + 2, to->states[k]);
        to->states[k + 1] = FileState::Missing();
        continue;
      case Step::Kind::Patch:
        if (s.before.kind != FileState::Kind::Bytes || s.after.kind != FileState::Kind::Bytes ||
            s.after.size != s.before.size)
          return false;
        for (const Piece& p : s.pieces)
          if (p.offset + static_cast<std::int64_t>(p.now.size()) > s.before.size) return false;
        break;
      case Step::Kind::Append:
        if (s.before.kind != FileState::Kind::Bytes || s.after.kind != FileState::Kind::Bytes ||
            s.after.size != s.before.size + static_cast<std::int64_t>(s.appended.size()))
          return false;
        break;
      case Step::Kind::Truncate:
        if (s.before.kind != FileState::Kind::Bytes || s.after.kind != FileState::Kind::Bytes ||
            s.after.size > s.before.size)
          return false;
        break;
    }
    to->states.resize(k + 2, to->states[k]);
    to->states[k + 1] = s.after;
  }
  return true;
}

bool ChangeCourse::CutShort(const File& file, std::size_t k) const {
  const Step& s = (*steps_)[k];
  const std::int64_t size = FileLength(file.path);
  RawFile in;
  if (!in.Open(file.path, RawFile::Mode::Read)) return false;
  if (s.kind == Step::Kind::Patch) {
    // A patch never changes the length, so another size rules it out before any bytes are read.
    if (size != s.before.size) return false;
    for (const Piece& p : s.pieces) {
      std::string bytes(p.now.size(), '\0');
      if (!in.ReadAt(p.offset, bytes.data(), bytes.size()) || (bytes != p.old && bytes != p.now))
        return false;
    }
    FileState withOld, withNew;
    // Some pieces may be old and others new, so the file is hashed as if all were old; the result
    // equals `before` only if the bytes outside the pieces are untouched too.
    return PieceStates(file.path, s.pieces, withOld, withNew) && withOld == s.before;
  }
  // With 100 bytes before and 20 to append, a file of 112 has 12 added: they must equal the first
  // 12 of the appended text, and the first 100 must still hash to `before`. A full 20 is left to
  // the comparison with the state after the step.
  const std::int64_t added = size - s.before.size;
  if (s.kind != Step::Kind::Append || added <= 0 ||
      added >= static_cast<std::int64_t>(s.appended.size()))
    return false;
  std::string tail(static_cast<std::size_t>(added), '\0');
  if (!in.ReadAt(s.before.size, tail.data(), tail.size()) ||
      tail != std::string_view(s.appended).substr(0, tail.size()))
    return false;
  ContentHash hash;
  return HashThrough(file.path, s.before.size, hash) && StateOfHash(hash) == s.before;
}

std::vector<bool> ChangeCourse::FitsAt(const File& file) const {
  const std::size_t n = steps_->size();
  const PathKind kind = KindOf(file.path);
  const std::int64_t size = kind == PathKind::Regular ? FileLength(file.path) : -1;
  // Hashed only when a state of that length is possible.
  std::optional<FileState> hashed;
  for (const FileState& s : file.states)
    if (s.kind == FileState::Kind::Bytes && s.size == size) {
      hashed = StateOf(file.path);
      break;
    }
  std::vector<bool> fits(n + 1, false);
  for (std::size_t k = 0; k <= n; ++k) {
    fits[k] = Matches(file.states[k], kind, size, hashed);
    // Only the target of step k can be caught halfway through it. Such a file fits count k, so the
    // step is taken as still to be done.
    if (!fits[k] && k < n && kind == PathKind::Regular && (*steps_)[k].to == file.path &&
        ((*steps_)[k].kind == Step::Kind::Patch || (*steps_)[k].kind == Step::Kind::Append))
      fits[k] = CutShort(file, k);
  }
  return fits;
}

int ChangeCourse::StepsDone(std::string& differs) const {
  std::vector<bool> possible(steps_->size() + 1, true);
  for (const File& file : files_) {
    const std::vector<bool> fits = FitsAt(file);
    bool any = false;
    // A count stays possible only if all files so far fit it. In the example of a and b in Build,
    // a in state A1 allows only 1 and b in state B allows 0 and 1, which leaves 1.
    for (std::size_t k = 0; k < possible.size(); ++k) any |= (possible[k] = possible[k] && fits[k]);
    if (!any) {
      differs = file.path;
      return -1;
    }
  }
  // The search stops at or above 0, since at least one count is still possible here. Taking the
  // largest skips steps that would change nothing.
  int done = static_cast<int>(possible.size()) - 1;
  while (!possible[static_cast<std::size_t>(done)]) --done;
  return done;
}

}  // namespace trelin::platform::journal
