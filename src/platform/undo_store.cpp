#include "platform/undo_store.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

#include "platform/change_steps.h"
#include "platform/files.h"

namespace trelin::platform {
namespace {

using journal::FileState;
using journal::Piece;
using journal::RecordIn;
using journal::RecordOut;
using journal::Step;
using journal::Tag;
using journal::WrittenState;

enum class EntryKind : std::uint8_t { Whole = 1, Absent = 2, Patch = 3, Append = 4 };

// One file as the change found it and left it.
struct Entry {
  EntryKind kind = EntryKind::Whole;
  std::string target, kept;  // Whole: the kept file, in the undo store
  // A scenery file that the simulator folder of now does not reach (none configured, or a
  // link on the way): `target` is its name below the simulator folder.
  bool unreached = false;
  FileState before, after;
  std::vector<Piece> pieces;  // Patch
};

struct Generation {
  std::uint64_t number = 0;
  std::string path, label;
  std::vector<Entry> entries;
  bool old = false;      // of the version before: no states, never undone
  std::string oldFirst;  // its first target as it recorded it
};

// The number a name of the store begins with, and whether it has one.
bool LeadingNumber(const std::string& name, std::uint64_t& number) {
  number = 0;
  std::size_t i = 0;
  for (; i < name.size() && i < 19 && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
    number = number * 10 + static_cast<std::uint64_t>(name[i] - '0');
  return i > 0;
}

// The numbers of the store's generation files, newest first, and the largest number any name
// of the store begins with.
std::vector<std::uint64_t> GenerationNumbers(const ChangePlaces& places, std::uint64_t* largest) {
  std::vector<std::uint64_t> numbers;
  if (largest) *largest = 0;
  if (KindOf(places.ProgramFolder() + kUndoFolderName) != PathKind::Folder) return numbers;
  for (const std::string& name : ListFiles(places.UndoFolder(), "")) {
    std::uint64_t number = 0;
    if (!LeadingNumber(name, number)) continue;
    if (largest) *largest = std::max(*largest, number);
    if (name == std::to_string(number) + ".gen") numbers.push_back(number);
  }
  std::sort(numbers.rbegin(), numbers.rend());
  return numbers;
}

std::string GenerationPath(const ChangePlaces& places, std::uint64_t number) {
  return places.UndoFolder() + std::to_string(number) + ".gen";
}

std::optional<std::string> Encode(const ChangePlaces& places, const Generation& g) {
  std::string bytes = journal::Header(journal::kGenerationMagic, g.number);
  RecordOut label;
  bytes += journal::Framed(label.Of(Tag::Label).Text(g.label));
  for (const Entry& e : g.entries) {
    RecordOut r;
    r.Of(Tag::Entry).U8(static_cast<std::uint8_t>(e.kind));
    if (!r.Place(places, e.target) || (e.kind == EntryKind::Whole && !r.Place(places, e.kept)))
      return std::nullopt;
    r.State(e.before).State(e.after).U64(e.pieces.size());
    for (const Piece& p : e.pieces) r.I64(p.offset).Text(p.old).Text(p.now);
    bytes += journal::Framed(r);
  }
  RecordOut end;
  return bytes + journal::Framed(end.Of(Tag::End));
}

bool DecodeEntry(RecordIn& in, const ChangePlaces& places, Entry& e) {
  std::uint8_t kind;
  std::uint64_t pieces;
  std::uint8_t place;
  if (!in.U8(kind) || kind < 1 || kind > 4 || !in.U8(place) || !in.Text(e.target)) return false;
  e.kind = static_cast<EntryKind>(kind);
  std::string path;
  if (places.Path(static_cast<PlaceKind>(place), e.target, path))
    e.target = path;
  else if (place == static_cast<std::uint8_t>(PlaceKind::SceneryFile) && !e.target.empty())
    e.unreached = true;
  else
    return false;
  if (e.kind == EntryKind::Whole && !in.Place(places, e.kept)) return false;
  if (!in.State(e.before) || !in.State(e.after) || !in.U64(pieces)) return false;
  for (std::uint64_t i = 0; i < pieces; ++i) {
    Piece p;
    if (!in.I64(p.offset) || !in.Text(p.old) || !in.Text(p.now) || p.old.size() != p.now.size())
      return false;
    e.pieces.push_back(std::move(p));
  }
  return in.AtEnd();
}

// A generation of the version before: its label and the first file it names, for the refusal.
std::optional<Generation> DecodeOld(const ChangePlaces& places, const journal::ParsedFile& file) {
  Generation g;
  g.old = true;
  for (const std::string& record : file.records) {
    RecordIn in(record);
    std::uint8_t tag = 0, kind = 0, outside = 0;
    in.U8(tag);
    if (tag == static_cast<std::uint8_t>(Tag::Label) && !in.Text(g.label)) return std::nullopt;
    if (tag == static_cast<std::uint8_t>(Tag::Entry) && g.oldFirst.empty()) {
      if (!in.U8(kind) || !in.U8(outside) || !in.Text(g.oldFirst)) return std::nullopt;
      if (outside == 0) {
        std::replace(g.oldFirst.begin(), g.oldFirst.end(), '/', Separator());
        g.oldFirst = places.ProgramFolder() + g.oldFirst;
      }
    }
    if (tag == static_cast<std::uint8_t>(Tag::End)) return g;
  }
  return std::nullopt;
}

// Nothing when the file is no whole generation of this program's, or names a file no change
// may touch.
std::optional<Generation> Decode(const ChangePlaces& places, const std::string& path,
                                 std::uint64_t number) {
  const std::optional<std::string> bytes = journal::ReadWhole(path);
  if (!bytes) return std::nullopt;
  if (const auto old = journal::Parse(*bytes, journal::kOldGenerationMagic))
    return old->id == number ? DecodeOld(places, *old) : std::nullopt;
  const auto parsed = journal::Parse(*bytes, journal::kGenerationMagic);
  if (!parsed || parsed->id != number) return std::nullopt;
  Generation g{number, path, "", {}, false, ""};
  for (const std::string& record : parsed->records) {
    RecordIn in(record);
    std::uint8_t tag = 0;
    in.U8(tag);
    if (tag == static_cast<std::uint8_t>(Tag::End)) return g;
    Entry e;
    if (tag == static_cast<std::uint8_t>(Tag::Label)
            ? !in.Text(g.label)
            : tag != static_cast<std::uint8_t>(Tag::Entry) || !DecodeEntry(in, places, e))
      return std::nullopt;
    if (tag == static_cast<std::uint8_t>(Tag::Entry)) g.entries.push_back(std::move(e));
  }
  return std::nullopt;  // no end record: not a whole generation
}

Step MoveStep(const std::string& from, const std::string& to, const FileState& moved,
              const FileState& before) {
  Step move;
  move.from = from;
  move.to = to;
  move.moved = move.after = moved;
  move.before = before;
  return move;
}

Step DeleteStep(const std::string& path, const FileState& before) {
  Step remove;
  remove.kind = Step::Kind::Delete;
  remove.to = path;
  remove.before = before;
  return remove;
}

// The store's files of generations older than the `kept` newest, and those that belong to none
// of them: dropped by the next change.
std::vector<std::string> DroppedFiles(const ChangePlaces& places,
                                      const std::vector<std::uint64_t>& numbers, std::size_t kept) {
  std::vector<std::string> dropped;
  if (numbers.size() < kept) return dropped;
  // None kept: every generation goes.
  const std::uint64_t oldestKept =
      kept == 0 ? std::numeric_limits<std::uint64_t>::max() : numbers[kept - 1];
  for (const std::string& name : ListFiles(places.UndoFolder(), "")) {
    std::uint64_t number = 0;
    PlaceKind kind;
    std::string shown;
    const std::string path = places.UndoFolder() + name;
    if (LeadingNumber(name, number) && number < oldestKept && places.Name(path, kind, shown))
      dropped.push_back(path);
  }
  return dropped;
}

}  // namespace

std::vector<UndoGeneration> UndoGenerations(const std::string& programFolder) {
  const ChangePlaces places(programFolder);
  std::vector<UndoGeneration> list;
  for (std::uint64_t number : GenerationNumbers(places, nullptr)) {
    const std::optional<Generation> g = Decode(places, GenerationPath(places, number), number);
    if (!g && !list.empty()) continue;  // an older one that fails its checks is passed over
    UndoGeneration item{number, g ? g->label : "", {}, !g};
    if (g)
      for (const Entry& e : g->entries) item.targets.push_back(e.target);
    list.push_back(std::move(item));
    if (list.size() == static_cast<std::size_t>(kUndoGenerations)) break;
  }
  return list;
}

void UndoAccess::AddSteps(Transaction& change, std::vector<Step> before, std::vector<Step> after) {
  change.before_ = std::move(before);
  change.after_ = std::move(after);
}

bool UndoAccess::Plan(Transaction& change) {
  Generation g;
  for (const Transaction::Staged& s : change.staged_)
    g.entries.push_back({s.existed ? EntryKind::Whole : EntryKind::Absent,
                         s.target,
                         "",
                         false,
                         s.before,
                         WrittenState(*s.writer),
                         {}});
  for (const Transaction::Patched& p : change.patched_)
    g.entries.push_back({EntryKind::Patch, p.target, "", false, p.before, p.after, p.pieces});
  for (const Transaction::Appended& a : change.appended_)
    g.entries.push_back({EntryKind::Append, a.target, "", false, a.before, a.after, {}});
  for (const Transaction::Removed& r : change.removed_)
    g.entries.push_back(
        {EntryKind::Whole, r.target, "", false, r.before, FileState::Missing(), {}});
  if (g.entries.empty()) return true;
  const ChangePlaces& places = change.places_;
  const int generations = std::clamp(change.generations_, 0, kUndoGenerations);
  const std::string undo = places.UndoFolder(), undoName = places.ProgramFolder() + kUndoFolderName;
  const PathKind kind = KindOf(undoName);
  if (kind != PathKind::Folder && kind != PathKind::Missing)
    return change.Fail(ChangeError::NotRegular, undoName);
  if (!MakeFolder(undoName)) return change.Fail(ChangeError::Write, undoName);
  std::uint64_t largest = 0;
  const std::vector<std::uint64_t> numbers = GenerationNumbers(places, &largest);
  if (generations == 0) {
    for (const std::string& path : DroppedFiles(places, numbers, 0))
      change.after_.push_back(DeleteStep(path, FileState::Any()));
    return true;
  }
  g.number = largest + 1;
  g.path = GenerationPath(places, g.number);
  g.label = change.label_;
  int k = 0;
  for (Entry& e : g.entries) {
    if (e.kind != EntryKind::Whole) continue;
    e.kept = undo + std::to_string(g.number) + "-" + std::to_string(++k) + ".dat";
    PlaceKind place;
    std::string name;
    if (places.Name(e.target, place, name) && place == PlaceKind::ProgramFile) {
      change.keptAs_.emplace_back(e.target, e.kept);
      continue;
    }
    // A scenery file may be on another disk: its previous content is copied.
    std::string copy;
    std::unique_ptr<TextWriter> out = change.NewTemporary(undo, copy);
    if (!out || !AppendFile(e.target, *out) || !out->Flush(true) || !out->Close() ||
        WrittenState(*out) != e.before)
      return change.Fail(ChangeError::Write, e.target);
    change.after_.push_back(MoveStep(copy, e.kept, e.before, FileState::Missing()));
  }
  std::string description;
  std::unique_ptr<TextWriter> out = change.NewTemporary(undo, description);
  const std::optional<std::string> bytes = Encode(places, g);
  if (!out || !bytes) return change.Fail(ChangeError::Write, g.path);
  out->Write(*bytes);
  if (!out->Flush(true) || !out->Close()) return change.Fail(ChangeError::Write, g.path);
  change.after_.push_back(MoveStep(description, g.path, WrittenState(*out), FileState::Missing()));
  for (const std::string& path :
       DroppedFiles(places, numbers, static_cast<std::size_t>(generations - 1)))
    change.after_.push_back(DeleteStep(path, FileState::Any()));
  return true;
}

namespace {

// The restoring change's part for one entry; the outcome of a refusal, or Done to go on.
UndoOutcome Restore(const Entry& e, Transaction& change, std::vector<Step>& before,
                    std::vector<Step>& after) {
  auto refused = [&] { return UndoOutcome{UndoResult::Refused, "", change.Status()}; };
  PlaceKind place;
  std::string name;
  change.Places().Name(e.target, place, name);
  const bool moved = e.kind == EntryKind::Whole && place == PlaceKind::ProgramFile;
  if (moved || e.kind == EntryKind::Append) {
    // Steps of the store's own: the target is checked here as the change checks its targets.
    const PathKind kind = KindOf(e.target);
    if (kind != PathKind::Missing && kind != PathKind::Regular)
      return UndoOutcome{UndoResult::Refused, "", {ChangeError::NotRegular, e.target}};
    if (IsReadOnlyFile(e.target))
      return UndoOutcome{UndoResult::Refused, "", {ChangeError::ReadOnly, e.target}};
  }
  if (moved) {
    before.push_back(MoveStep(e.kept, e.target, e.before, e.after));
  } else if (e.kind == EntryKind::Append) {
    Step truncate;
    truncate.kind = Step::Kind::Truncate;
    truncate.to = e.target;
    truncate.before = e.after;
    truncate.after = e.before;
    before.push_back(truncate);
  } else if (e.kind == EntryKind::Whole) {
    TextWriter* out = change.Stage(e.target);
    if (!out) return refused();
    if (!AppendFile(e.kept, *out) || WrittenState(*out) != e.before)
      return UndoOutcome{UndoResult::Refused, "", {ChangeError::Write, e.target}};
    after.push_back(DeleteStep(e.kept, e.before));
  } else if (e.kind == EntryKind::Absent) {
    if (!change.Remove(e.target)) return refused();
  } else {
    for (const Piece& p : e.pieces)
      if (!change.Patch(e.target, p.offset, p.old)) return refused();
  }
  return UndoOutcome{UndoResult::Done, "", {}};
}

}  // namespace

UndoOutcome UndoLast(const ChangePlaces& places) {
  const std::vector<std::uint64_t> numbers = GenerationNumbers(places, nullptr);
  if (numbers.empty()) return UndoOutcome{};
  const std::string path = GenerationPath(places, numbers.front());
  const std::optional<Generation> g = Decode(places, path, numbers.front());
  if (!g) return UndoOutcome{UndoResult::Damaged, path, {}};
  if (g->old) return UndoOutcome{UndoResult::Changed, g->oldFirst, {}};
  // Only what the change left is undone, and only from what it kept as it kept it.
  for (const Entry& e : g->entries) {
    if (e.unreached) return UndoOutcome{UndoResult::Changed, e.target, {}};
    const std::optional<FileState> now = journal::StateOf(e.target);
    if (!now || *now != e.after) return UndoOutcome{UndoResult::Changed, e.target, {}};
  }
  for (const Entry& e : g->entries)
    if (e.kind == EntryKind::Whole && journal::StateOf(e.kept) != e.before)
      return UndoOutcome{UndoResult::Damaged, path, {}};
  Transaction change(places);
  change.KeepUndo(false);
  std::vector<Step> before, after;
  for (const Entry& e : g->entries)
    if (UndoOutcome o = Restore(e, change, before, after); o.result != UndoResult::Done) return o;
  after.push_back(DeleteStep(path, FileState::Any()));
  UndoAccess::AddSteps(change, std::move(before), std::move(after));
  if (!change.Commit()) return UndoOutcome{UndoResult::Refused, "", change.Status()};
  return UndoOutcome{UndoResult::Done, "", {}};
}

}  // namespace trelin::platform
