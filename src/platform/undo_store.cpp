/*
 * Records what a change replaces as a numbered generation, lists the generations kept, and plays
 * the newest one backwards. Plan turns the staged, patched and removed targets of a Transaction
 * into entries, writes copies and the description as temporaries, and queues the moves and
 * deletions for the change to carry out. UndoLast reads the newest description back, compares
 * files with it and builds a second Transaction that reverses it. Encode and Decode share one
 * record layout and must change together.
 */
#include "platform/undo_store.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/files.h"

namespace trelin::platform {
namespace {

using journal::Piece;
using journal::RecordIn;
using journal::RecordOut;
using journal::Step;

// The numbers are stored in the .gen files and DecodeEntry accepts 1 to 3, so existing values must
// keep their meaning and a new kind needs that range widened.
enum class EntryKind : std::uint8_t { Whole = 1, Absent = 2, Patch = 3 };

// What one file was before the change.
struct Entry {
  EntryKind kind = EntryKind::Whole;
  std::string target, kept;  // Whole: the kept file
  std::int64_t size = -1;    // Whole: the kept file's length; Patch: the target's
  std::vector<Piece> pieces;
};

struct Generation {
  std::uint64_t number = 0;
  std::string path, label;
  std::vector<Entry> entries;
};

std::string UndoFolder(const std::string& folder) {
  return folder + kUndoFolderName + Separator();
}

// A header with the number, an L record with the label, an E record for each entry and a closing
// Z. The kept path is written for Whole alone, so a reader must know the kind before it goes on.
std::string Encode(const std::string& folder, const Generation& g) {
  std::string bytes = journal::Header(journal::kGenerationMagic, g.number);
  RecordOut label;
  bytes += journal::Framed(label.U8('L').Text(g.label));
  for (const Entry& e : g.entries) {
    RecordOut r;
    r.U8('E').U8(static_cast<std::uint8_t>(e.kind));
    journal::PutPath(r, folder, e.target);
    if (e.kind == EntryKind::Whole) journal::PutPath(r, folder, e.kept);
    r.I64(e.size).U64(e.pieces.size());
    for (const Piece& p : e.pieces) r.I64(p.offset).Text(p.old).Text(p.now);
    bytes += journal::Framed(r);
  }
  RecordOut end;
  return bytes + journal::Framed(end.U8('Z'));
}

bool DecodeEntry(RecordIn& in, const std::string& folder, Entry& e) {
  std::uint8_t kind;
  std::uint64_t pieces;
  // The range is tested before the cast, so a kind of 0 or 4 is refused and later code can rely on
  // the three known values.
  if (!in.U8(kind) || kind < 1 || kind > 3 || !journal::GetPath(in, folder, e.target)) return false;
  e.kind = static_cast<EntryKind>(kind);
  if (e.kind == EntryKind::Whole && !journal::GetPath(in, folder, e.kept)) return false;
  if (!in.I64(e.size) || !in.U64(pieces)) return false;
  // The count comes from the file, so no space is reserved from it and each read is tested. Old
  // and new bytes must have equal length, since undo overwrites in place and cannot shift what
  // follows.
  for (std::uint64_t i = 0; i < pieces; ++i) {
    Piece p;
    if (!in.I64(p.offset) || !in.Text(p.old) || !in.Text(p.now) || p.old.size() != p.now.size())
      return false;
    e.pieces.push_back(std::move(p));
  }
  return in.AtEnd();
}

std::optional<Generation> Decode(const std::string& folder, const std::string& path) {
  const std::optional<std::string> bytes = journal::ReadWhole(path);
  if (!bytes) return std::nullopt;
  const auto parsed = journal::Parse(*bytes, journal::kGenerationMagic);
  // The name must be the number exactly: id 12 is accepted in 12.gen but not in 012.gen.
  if (!parsed || NameOf(path) != std::to_string(parsed->id) + ".gen") return std::nullopt;
  Generation g{parsed->id, path, "", {}};
  for (const std::string& record : parsed->records) {
    RecordIn in(record);
    std::uint8_t tag = 0;
    in.U8(tag);
    if (tag == 'Z') return g;
    Entry e;
    if (tag == 'L' ? !in.Text(g.label) : tag != 'E' || !DecodeEntry(in, folder, e))
      return std::nullopt;
    if (tag == 'E') g.entries.push_back(std::move(e));
  }
  return std::nullopt;  // no end record: not a whole generation
}

// The generations, newest first, and the largest number that any name of the store begins with.
std::vector<Generation> ReadGenerations(const std::string& folder, std::uint64_t* largest) {
  std::vector<Generation> found;
  const std::string undo = UndoFolder(folder);
  if (largest) *largest = 0;
  if (KindOf(folder + kUndoFolderName) != PathKind::Folder) return found;
  for (const std::string& name : ListFiles(undo, "")) {
    std::uint64_t number = 0;
    // Kept files count too: 7-2.dat gives 7 even if 7.gen is gone, so a new generation does not
    // reuse that number and collide with its files. A name that begins with a letter gives 0.
    for (std::size_t i = 0; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]));
         ++i)
      number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
    if (largest) *largest = std::max(*largest, number);
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".gen") != 0) continue;
    if (KindOf(undo + name) != PathKind::Regular) continue;
    if (std::optional<Generation> g = Decode(folder, undo + name)) found.push_back(std::move(*g));
  }
  // By number, since by name 10.gen would come before 9.gen. UndoLast takes the front and
  // AddDropSteps counts from there.
  std::sort(found.begin(), found.end(),
            [](const Generation& a, const Generation& b) { return a.number > b.number; });
  return found;
}

Step MoveStep(const std::string& from, const std::string& to, std::int64_t size,
              const TextWriter* written = nullptr) {
  Step move;
  move.from = from;
  move.to = to;
  move.size = size;
  if (written) {
    move.hashed = true;
    move.hash = written->Checksum();
  }
  return move;
}

Step DeleteStep(const std::string& path) {
  Step remove;
  remove.kind = Step::Kind::Delete;
  remove.to = path;
  return remove;
}

bool Regular(const std::string& path) {
  return KindOf(path) == PathKind::Regular;
}

// The steps that delete the generations of `kept` from the `from`th on, with their files.
void AddDropSteps(const std::vector<Generation>& kept, std::size_t from, std::vector<Step>& steps) {
  for (std::size_t i = from; i < kept.size(); ++i) {
    // The description goes first, so that no listed generation refers to kept files already
    // deleted.
    steps.push_back(DeleteStep(kept[i].path));
    for (const Entry& e : kept[i].entries)
      if (e.kind == EntryKind::Whole && Regular(e.kept)) steps.push_back(DeleteStep(e.kept));
  }
}

}  // namespace

std::vector<UndoGeneration> UndoGenerations(const std::string& programFolder) {
  std::vector<UndoGeneration> list;
  for (const Generation& g : ReadGenerations(programFolder, nullptr)) {
    UndoGeneration item{g.number, g.label, {}};
    for (const Entry& e : g.entries) item.targets.push_back(e.target);
    list.push_back(std::move(item));
  }
  return list;
}

std::unique_ptr<TextWriter> UndoAccess::NewTemporary(Transaction& change, const std::string& folder,
                                                     std::string& name) {
  return change.NewTemporary(folder, name);
}

// Replaces both lists rather than adding to them, so UndoLast collects its steps first and calls
// this once, just before Commit.
void UndoAccess::AddSteps(Transaction& change, std::vector<Step> before, std::vector<Step> after) {
  change.before_ = std::move(before);
  change.after_ = std::move(after);
}

// True also when there is nothing to record. On false the change must not go on, for example
// because a copy or the description could not be written.
bool UndoAccess::Plan(Transaction& change) {
  Generation g;
  for (const Transaction::Staged& s : change.staged_)
    g.entries.push_back({s.existed ? EntryKind::Whole : EntryKind::Absent, s.target, "", -1, {}});
  for (const Transaction::Patched& p : change.patched_)
    g.entries.push_back({EntryKind::Patch, p.target, "", p.size, p.pieces});
  for (const std::string& target : change.removed_)
    g.entries.push_back({EntryKind::Whole, target, "", -1, {}});
  if (g.entries.empty()) return true;
  const std::string& folder = change.folder_;
  const int generations = std::clamp(change.generations_, 0, kUndoGenerations);
  const std::string undo = UndoFolder(folder), undoName = folder + kUndoFolderName;
  const PathKind kind = KindOf(undoName);
  if (kind != PathKind::Folder && kind != PathKind::Missing)
    return change.Fail(ChangeError::NotRegular, undoName);
  if (!MakeFolder(undoName)) return change.Fail(ChangeError::Write, undoName);
  std::uint64_t largest = 0;
  const std::vector<Generation> kept = ReadGenerations(folder, &largest);
  if (generations == 0) {
    AddDropSteps(kept, 0, change.after_);
    return true;
  }
  // Counted from the names found, not from the generations decoded: with 3.gen readable and 4.gen
  // damaged, the new one is 5.
  g.number = largest + 1;
  g.path = undo + std::to_string(g.number) + ".gen";
  g.label = change.label_;
  int k = 0;
  for (Entry& e : g.entries) {
    if (e.kind != EntryKind::Whole) continue;
    e.kept = undo + std::to_string(g.number) + "-" + std::to_string(++k) + ".dat";
    e.size = FileLength(e.target);
    // A target in the program folder is not copied: the pair tells the change where to move it.
    if (FolderOf(e.target) == folder) {
      change.keptAs_.emplace_back(e.target, e.kept);
      continue;
    }
    // Another folder may be another disk: the previous content is copied.
    std::string copy;
    std::unique_ptr<TextWriter> out = change.NewTemporary(undo, copy);
    // The copy has to be complete and closed before its size and checksum go into the move step.
    if (!out || !AppendFile(e.target, *out) || !out->Flush(true) || !out->Close())
      return change.Fail(ChangeError::Write, e.target);
    change.after_.push_back(MoveStep(copy, e.kept, out->Written(), out.get()));
  }
  std::string description;
  std::unique_ptr<TextWriter> out = change.NewTemporary(undo, description);
  if (!out) return false;
  // Encoded after the loop, which fills in the kept paths and lengths.
  const std::string bytes = Encode(folder, g);
  out->Write(bytes);
  if (!out->Flush(true) || !out->Close()) return change.Fail(ChangeError::Write, g.path);
  // Queued after the copies, so the .gen file appears once they have their final names.
  change.after_.push_back(MoveStep(description, g.path, out->Written(), out.get()));
  // The new generation takes one place: with 3 allowed, the two newest older ones stay and those
  // from index 2 on are dropped.
  AddDropSteps(kept, static_cast<std::size_t>(generations - 1), change.after_);
  return true;
}

UndoOutcome UndoLast(const std::string& programFolder) {
  const std::vector<Generation> kept = ReadGenerations(programFolder, nullptr);
  if (kept.empty()) return UndoOutcome{};
  const Generation& g = kept.front();
  Transaction change(programFolder);
  // An undo that kept a generation would become the newest itself, and a second call would reverse
  // the first.
  change.KeepUndo(false);
  std::vector<Step> before, after;
  auto refused = [&] { return UndoOutcome{UndoResult::Refused, "", change.Status()}; };
  auto changed = [](const std::string& path) { return UndoOutcome{UndoResult::Changed, path, {}}; };
  for (const Entry& e : g.entries) {
    const bool inside = FolderOf(e.target) == programFolder;
    const auto place = inside ? Transaction::Place::ProgramFolder : Transaction::Place::Anywhere;
    const PathKind kind = KindOf(e.target);
    if (kind != PathKind::Missing && kind != PathKind::Regular)
      return UndoOutcome{UndoResult::Refused, "", {ChangeError::NotRegular, e.target}};
    if (IsReadOnlyFile(e.target))
      return UndoOutcome{UndoResult::Refused, "", {ChangeError::ReadOnly, e.target}};
    if (e.kind == EntryKind::Whole) {
      if (!Regular(e.kept) || FileLength(e.kept) != e.size) return changed(e.kept);
      // The kept file itself is moved back, so no deletion of it is queued.
      if (inside) {
        before.push_back(MoveStep(e.kept, e.target, e.size));
        continue;
      }
      // Elsewhere the content is copied through the change, and the kept file is deleted once the
      // target is in place.
      TextWriter* out = change.Stage(e.target, place);
      if (!out) return refused();
      if (!AppendFile(e.kept, *out))
        return UndoOutcome{UndoResult::Refused, "", {ChangeError::Write, e.target}};
      after.push_back(DeleteStep(e.kept));
    } else if (e.kind == EntryKind::Absent) {
      if (!change.Remove(e.target, place)) return refused();
    } else {
      // The length and every piece must still be what the change wrote. If it replaced AB with CD
      // at offset 10, CD must be there now, and AB is put back.
      RawFile file;
      if (!file.Open(e.target, RawFile::Mode::Read) || file.Size() != e.size)
        return changed(e.target);
      for (const Piece& p : e.pieces) {
        std::string now(p.now.size(), '\0');
        if (!file.ReadAt(p.offset, now.data(), now.size()) || now != p.now)
          return changed(e.target);
      }
      file.Close();
      for (const Piece& p : e.pieces)
        if (!change.Patch(e.target, p.offset, p.old, place)) return refused();
    }
  }
  // Queued last, so the generation stays listed until its files are restored; then the one before
  // it is the newest.
  after.push_back(DeleteStep(g.path));
  UndoAccess::AddSteps(change, std::move(before), std::move(after));
  if (!change.Commit()) return refused();
  return UndoOutcome{UndoResult::Done, "", {}};
}

}  // namespace trelin::platform
