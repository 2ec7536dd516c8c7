#include "platform/transaction.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/change_steps.h"
#include "platform/files.h"
#include "platform/undo_store.h"

namespace trelin::platform {

using journal::FileState;
using journal::RecordOut;
using journal::Step;

Transaction::Transaction(ChangePlaces places) : places_(std::move(places)) {}

Transaction::~Transaction() {
  if (!committed_) Abandon();
}

bool Transaction::Fail(ChangeError error, const std::string& path) {
  if (status_.Ok()) status_ = ChangeStatus{error, path};
  return false;
}

bool Transaction::Begin() {
  if (!status_.Ok()) return false;
  if (begun_) return true;
  const std::string path = ProgramFolder() + kJournalName;
  switch (KindOf(path)) {
    case PathKind::Missing:
      break;
    case PathKind::Regular:
      return Fail(ChangeError::Journal, path);
    default:
      return Fail(ChangeError::NotRegular, path);
  }
  id_ = journal::NewIdentifier();
  if (!journal_.Open(path, RawFile::Mode::CreateNew)) return Fail(ChangeError::Write, path);
  begun_ = true;
  const std::string header = journal::Header(journal::kJournalMagic, id_);
  return journal_.Write(header.data(), header.size()) || Fail(ChangeError::Write, path);
}

bool Transaction::CheckTarget(const std::string& target, bool mayBeMissing) {
  if (!status_.Ok()) return false;
  if (!places_.Allows(target)) return Fail(ChangeError::Outside, target);
  if (Known(target)) return Fail(ChangeError::Write, target);
  switch (KindOf(target)) {
    case PathKind::Missing:
      if (!mayBeMissing) return Fail(ChangeError::Write, target);
      break;
    case PathKind::Regular:
      if (IsReadOnlyFile(target)) return Fail(ChangeError::ReadOnly, target);
      break;
    default:
      return Fail(ChangeError::NotRegular, target);
  }
  return true;
}

bool Transaction::Known(const std::string& target) const {
  auto same = [&](const auto& entry) { return entry.target == target; };
  return std::any_of(staged_.begin(), staged_.end(), same) ||
         std::any_of(patched_.begin(), patched_.end(), same) ||
         std::any_of(appended_.begin(), appended_.end(), same) ||
         std::any_of(removed_.begin(), removed_.end(), same);
}

bool Transaction::AppendRecord(const RecordOut& record) {
  const std::string bytes = journal::Framed(record);
  return journal_.Write(bytes.data(), bytes.size()) ||
         Fail(ChangeError::Write, ProgramFolder() + kJournalName);
}

std::unique_ptr<TextWriter> Transaction::NewTemporary(const std::string& folder,
                                                      std::string& name) {
  if (!Begin()) return nullptr;
  do name = folder + TemporaryName(id_, ++temporaries_);
  while (KindOf(name) != PathKind::Missing);
  RecordOut intent;
  intent.Of(journal::Tag::Intent);
  if (!intent.Place(places_, name)) {
    Fail(ChangeError::Outside, name);
    return nullptr;
  }
  if (!AppendRecord(intent)) return nullptr;
  intents_.push_back(name);
  auto writer = std::make_unique<TextWriter>();
  if (writer->Open(name, TextWriter::Mode::CreateNew)) return writer;
  // Not created: the name is not ours, and recovery must not remove it.
  RecordOut cancel;
  cancel.Of(journal::Tag::Cancel).Place(places_, name);
  intents_.pop_back();
  AppendRecord(cancel);
  Fail(ChangeError::Write, name);
  return nullptr;
}

TextWriter* Transaction::Stage(const std::string& target) {
  if (!CheckTarget(target, true)) return nullptr;
  const bool existed = KindOf(target) == PathKind::Regular;
  std::string temporary;
  std::unique_ptr<TextWriter> writer = NewTemporary(FolderOf(target), temporary);
  if (!writer) return nullptr;
  std::future<std::optional<FileState>> reading;
  if (existed)
    reading = std::async(std::launch::async,
                         [target, this] { return journal::StateOf(target, &stopReading_); });
  staged_.push_back(Staged{target, temporary, existed, std::move(writer), std::move(reading), {}});
  return staged_.back().writer.get();
}

bool Transaction::Patch(const std::string& target, std::int64_t offset, std::string_view bytes) {
  auto entry = std::find_if(patched_.begin(), patched_.end(),
                            [&](const Patched& p) { return p.target == target; });
  if (entry == patched_.end()) {
    if (!CheckTarget(target, false)) return false;
    patched_.push_back(Patched{target, FileLength(target), {}, {}, {}});
    entry = patched_.end() - 1;
  }
  // Pieces that overlap become one, so that each byte has one old and one new value.
  std::int64_t lo = offset, hi = offset + static_cast<std::int64_t>(bytes.size());
  std::vector<journal::Piece> kept, merged;
  for (journal::Piece& p : entry->pieces) {
    const std::int64_t end = p.offset + static_cast<std::int64_t>(p.now.size());
    if (end < lo || p.offset > hi) {
      kept.push_back(std::move(p));
      continue;
    }
    lo = std::min(lo, p.offset);
    hi = std::max(hi, end);
    merged.push_back(std::move(p));
  }
  RawFile file;
  std::string old(static_cast<std::size_t>(hi - lo), '\0');
  if (offset < 0 || hi > entry->size || !file.Open(target, RawFile::Mode::Read) ||
      !file.ReadAt(lo, old.data(), old.size()))
    return Fail(ChangeError::Write, target);
  std::string now = old;
  merged.push_back(journal::Piece{offset, {}, std::string(bytes)});
  for (const journal::Piece& p : merged)
    now.replace(static_cast<std::size_t>(p.offset - lo), p.now.size(), p.now);
  kept.push_back(journal::Piece{lo, std::move(old), std::move(now)});
  entry->pieces = std::move(kept);
  return true;
}

bool Transaction::Append(const std::string& target, std::string_view bytes) {
  if (!CheckTarget(target, false)) return false;
  appended_.push_back(Appended{target, std::string(bytes), {}, {}});
  return true;
}

bool Transaction::Remove(const std::string& target) {
  if (!CheckTarget(target, true)) return false;
  if (KindOf(target) == PathKind::Regular) removed_.push_back(Removed{target, {}});
  return true;
}

bool Transaction::TakeStates() {
  auto state = [&](const std::string& path, FileState& out) {
    const std::optional<FileState> s = journal::StateOf(path);
    if (s) out = *s;
    return s.has_value() || Fail(ChangeError::Write, path);
  };
  for (Staged& s : staged_) {
    const std::optional<FileState> read =
        s.reading.valid() ? s.reading.get() : journal::StateOf(s.target);
    if (!read) return Fail(ChangeError::Write, s.target);
    s.before = *read;
  }
  for (Patched& p : patched_)
    if (!journal::PieceStates(p.target, p.pieces, p.before, p.after))
      return Fail(ChangeError::Write, p.target);
  for (Appended& a : appended_) {
    const std::optional<FileState> after = journal::AppendedState(a.target, a.bytes);
    if (!state(a.target, a.before) || !after) return Fail(ChangeError::Write, a.target);
    a.after = *after;
  }
  for (Removed& r : removed_)
    if (!state(r.target, r.before)) return false;
  return true;
}

void Transaction::DropUnchanged() {
  std::erase_if(staged_, [](Staged& s) {
    if (!s.existed || s.before != journal::WrittenState(*s.writer)) return false;
    s.writer->Close();
    RemoveFile(s.temporary);
    return true;
  });
  std::erase_if(patched_, [](const Patched& p) { return p.before == p.after; });
  std::erase_if(appended_, [](const Appended& a) { return a.bytes.empty(); });
}

std::vector<Step> Transaction::Steps() const {
  std::vector<Step> steps = before_;
  // Moved into the undo store when it keeps the target: true then.
  auto keep = [&](const std::string& target, const FileState& state) {
    for (const auto& [from, to] : keptAs_)
      if (from == target) {
        Step move;
        move.from = from;
        move.to = to;
        move.moved = move.after = state;
        steps.push_back(move);
        return true;
      }
    return false;
  };
  for (const Staged& s : staged_) {
    const bool kept = s.existed && keep(s.target, s.before);
    Step move;
    move.from = s.temporary;
    move.to = s.target;
    move.moved = move.after = journal::WrittenState(*s.writer);
    move.before = kept ? FileState::Missing() : s.before;
    steps.push_back(move);
  }
  for (const Patched& p : patched_) {
    Step patch;
    patch.kind = Step::Kind::Patch;
    patch.to = p.target;
    patch.before = p.before;
    patch.after = p.after;
    patch.pieces = p.pieces;
    steps.push_back(patch);
  }
  for (const Appended& a : appended_) {
    Step append;
    append.kind = Step::Kind::Append;
    append.to = a.target;
    append.before = a.before;
    append.after = a.after;
    append.appended = a.bytes;
    steps.push_back(append);
  }
  for (const Removed& r : removed_) {
    if (keep(r.target, r.before)) continue;
    Step remove;
    remove.kind = Step::Kind::Delete;
    remove.to = r.target;
    remove.before = r.before;
    steps.push_back(remove);
  }
  steps.insert(steps.end(), after_.begin(), after_.end());
  return steps;
}

bool Transaction::Rewrite(const Patched& p) {
  RawFile file;
  if (!file.Open(p.target, RawFile::Mode::Update)) return false;
  for (const journal::Piece& piece : p.pieces)
    if (!file.WriteAt(piece.offset, piece.old.data(), piece.old.size())) return false;
  return file.Sync() && file.Close();
}

bool Transaction::Commit() {
  if (!status_.Ok() || committed_) return false;
  // Written out, not yet onto the disk: a change that turns out to change nothing costs no wait.
  for (Staged& s : staged_)
    if (!s.writer->Flush(false)) return Fail(ChangeError::Write, s.target);
  // Each piece is written once with the bytes it holds: what the host cannot write (a hole of a
  // sparse file on a full disk, a file size limit) fails here, while nothing has changed.
  for (const Patched& p : patched_)
    if (!Rewrite(p)) return Fail(ChangeError::Write, p.target);
  if (!TakeStates()) return false;
  DropUnchanged();
  if (staged_.empty() && patched_.empty() && appended_.empty() && removed_.empty() &&
      before_.empty() && after_.empty()) {
    Abandon();
    committed_ = unchanged_ = true;
    return true;
  }
  for (Staged& s : staged_) {
    if (!s.writer->Flush(true) || !s.writer->Close()) return Fail(ChangeError::Write, s.target);
    // What it replaces keeps its permissions.
    if (s.existed && !CopyAttributes(s.target, s.temporary))
      return Fail(ChangeError::Write, s.target);
  }
  if (!Begin()) return false;
  if (keepUndo_ && !UndoAccess::Plan(*this)) return false;
  const std::vector<Step> steps = Steps();
  RecordOut commit;
  commit.Of(journal::Tag::Commit).U64(steps.size());
  for (const Step& step : steps)
    if (!journal::PutStep(commit, places_, step)) return Fail(ChangeError::Outside, step.to);
  const std::string journalPath = ProgramFolder() + kJournalName;
  if (!AppendRecord(commit) || !journal_.Sync()) return Fail(ChangeError::Write, journalPath);
  committed_ = true;
  // From here the change is made: a step the host refuses is left to the next recovery.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!journal::ApplyStep(steps[i])) return true;
    AfterStep(i + 1);
  }
  std::set<std::string> folders;
  for (const Step& step : steps) {
    folders.insert(FolderOf(step.to));
    if (!step.from.empty()) folders.insert(FolderOf(step.from));
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  journal_.Close();
  RemoveFile(journalPath);
  SyncFolder(ProgramFolder());
  return true;
}

void Transaction::LeaveAsKilled() {
  stopReading_ = true;
  for (Staged& s : staged_) s.writer->Close();
  journal_.Close();
  committed_ = true;
}

void Transaction::Abandon() {
  stopReading_ = true;
  for (Staged& s : staged_) s.writer->Close();
  for (const std::string& name : intents_)
    if (KindOf(name) == PathKind::Regular) RemoveFile(name);
  if (begun_) {
    journal_.Close();
    RemoveFile(ProgramFolder() + kJournalName);
  }
}

}  // namespace trelin::platform
