/*
 * Changes several files as one unit. New content goes into temporaries, patches and removals are
 * only remembered, and Commit journals the full list of steps before it changes any target. Each
 * temporary is named in the journal before it is created, so that a killed run can be cleaned up.
 * The first failure stays in status_ and makes Commit refuse. Destroying an uncommitted object
 * abandons its work; once the commit record is synced the change counts as made, and steps that
 * could not be applied are left to recovery.
 */
#include "platform/transaction.h"

#include <algorithm>
#include <set>

#include "platform/files.h"
#include "platform/undo_store.h"

namespace trelin::platform {

using journal::RecordOut;
using journal::Step;

Transaction::Transaction(std::string programFolder) : folder_(std::move(programFolder)) {}

Transaction::~Transaction() {
  if (!committed_) Abandon();
}

// Keeps the first error, since later ones are often its consequences, and returns false so that
// callers can return the call itself.
bool Transaction::Fail(ChangeError error, const std::string& path) {
  if (status_.Ok()) status_ = ChangeStatus{error, path};
  return false;
}

bool Transaction::Begin() {
  if (!status_.Ok()) return false;
  // Safe to repeat: every new temporary comes through here, and Commit calls it for a change that
  // made none.
  if (begun_) return true;
  const std::string path = folder_ + kJournalName;
  switch (KindOf(path)) {
    case PathKind::Missing:
      break;
    case PathKind::Regular:
      // A journal already there belongs to a change not yet settled; it must be recovered before a
      // new one starts.
      return Fail(ChangeError::Journal, path);
    default:
      return Fail(ChangeError::NotRegular, path);
  }
  id_ = journal::NewIdentifier();
  if (!journal_.Open(path, RawFile::Mode::CreateNew)) return Fail(ChangeError::Write, path);
  // Set as soon as the exclusive creation succeeds, even if the header then fails, because Abandon
  // deletes the journal only when this object made it.
  begun_ = true;
  const std::string header = journal::Header(journal::kJournalMagic, id_);
  return journal_.Write(header.data(), header.size()) || Fail(ChangeError::Write, path);
}

bool Transaction::CheckTarget(const std::string& target, Place place, bool mayBeMissing) {
  if (!status_.Ok()) return false;
  const bool inside = FolderOf(target) == folder_;
  if (!inside && place != Place::Anywhere) return Fail(ChangeError::Write, target);
  // A target takes part in one way only, staged, patched or removed. Patch therefore runs this
  // check for the first piece alone; a second would be refused as known.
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
  if (!inside) outside_.push_back(target);
  return true;
}

bool Transaction::Known(const std::string& target) const {
  auto same = [&](const auto& entry) { return entry.target == target; };
  return std::any_of(staged_.begin(), staged_.end(), same) ||
         std::any_of(patched_.begin(), patched_.end(), same) ||
         std::find(removed_.begin(), removed_.end(), target) != removed_.end();
}

bool Transaction::AppendRecord(const RecordOut& record) {
  const std::string bytes = journal::Framed(record);
  return journal_.Write(bytes.data(), bytes.size()) ||
         Fail(ChangeError::Write, folder_ + kJournalName);
}

std::unique_ptr<TextWriter> Transaction::NewTemporary(const std::string& folder,
                                                      std::string& name) {
  if (!Begin()) return nullptr;
  do name = journal::TemporaryName(folder, id_, ++temporaries_);
  while (KindOf(name) != PathKind::Missing);
  RecordOut intent;
  intent.U8('I');
  journal::PutPath(intent, folder_, name);
  // The record precedes the file: a process killed in between leaves a name without a file, which
  // recovery passes over, while the other order could leave a file that nobody knows of.
  if (!AppendRecord(intent)) return nullptr;
  intents_.push_back(name);
  auto writer = std::make_unique<TextWriter>();
  if (writer->Open(name, TextWriter::Mode::CreateNew)) return writer;
  // Not created: the name is not ours, and recovery must not remove it.
  RecordOut cancel;
  cancel.U8('X');
  journal::PutPath(cancel, folder_, name);
  intents_.pop_back();
  AppendRecord(cancel);
  Fail(ChangeError::Write, name);
  return nullptr;
}

TextWriter* Transaction::Stage(const std::string& target, Place place) {
  if (!CheckTarget(target, place, true)) return nullptr;
  const bool existed = KindOf(target) == PathKind::Regular;
  std::string temporary;
  std::unique_ptr<TextWriter> writer = NewTemporary(FolderOf(target), temporary);
  if (!writer) return nullptr;
  staged_.push_back(Staged{target, temporary, existed, std::move(writer)});
  // The entry owns the writer through a unique_ptr, so this pointer stays valid when staged_ grows
  // and ends with the entry.
  return staged_.back().writer.get();
}

bool Transaction::Patch(const std::string& target, std::int64_t offset, std::string_view bytes,
                        Place place) {
  auto entry = std::find_if(patched_.begin(), patched_.end(),
                            [&](const Patched& p) { return p.target == target; });
  if (entry == patched_.end()) {
    if (!CheckTarget(target, place, false)) return false;
    patched_.push_back(Patched{target, FileLength(target), {}});
    entry = patched_.end() - 1;
  }
  // Pieces that overlap become one, so that each byte has one old and one new value.
  std::int64_t lo = offset, hi = offset + static_cast<std::int64_t>(bytes.size());
  std::vector<journal::Piece> kept, merged;
  // Pieces that merely touch are joined too. A held piece of 4 bytes at 10 and a new one of 3 at
  // 13 give `lo` 10 and `hi` 16, one piece of 6 bytes. Held pieces neither overlap nor touch each
  // other, so one pass is enough.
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
  // The old bytes are read from the file, which keeps its content until Commit. A patch cannot
  // reach past the length taken at the first piece, so it never makes the file longer.
  if (offset < 0 || hi > entry->size || !file.Open(target, RawFile::Mode::Read) ||
      !file.ReadAt(lo, old.data(), old.size()))
    return Fail(ChangeError::Write, target);
  std::string now = old;
  // The new piece goes last so that its bytes win over those of earlier patches.
  merged.push_back(journal::Piece{offset, {}, std::string(bytes)});
  for (const journal::Piece& p : merged)
    now.replace(static_cast<std::size_t>(p.offset - lo), p.now.size(), p.now);
  kept.push_back(journal::Piece{lo, std::move(old), std::move(now)});
  entry->pieces = std::move(kept);
  return true;
}

// The writers must be closed before this, as Commit does, or SameBytes would compare unfinished
// temporaries. When a file cannot be read SameBytes is false, so the staged file stays in the
// change.
void Transaction::DropUnchanged() {
  for (Patched& p : patched_)
    std::erase_if(p.pieces, [](const journal::Piece& piece) { return piece.old == piece.now; });
  std::erase_if(patched_, [](const Patched& p) { return p.pieces.empty(); });
  std::erase_if(staged_, [](const Staged& s) {
    if (!s.existed || !SameBytes(s.temporary, s.target)) return false;
    RemoveFile(s.temporary);
    return true;
  });
}

bool Transaction::Remove(const std::string& target, Place place) {
  if (!CheckTarget(target, place, true)) return false;
  // Removing a missing file succeeds and adds no step.
  if (KindOf(target) == PathKind::Regular) removed_.push_back(target);
  return true;
}

// The order matters: a kept target must move away before its temporary takes the name. Staging a
// and removing b, both kept, gives three steps: a to its kept name, the temporary to a, b to its
// kept name.
std::vector<Step> Transaction::Steps() const {
  std::vector<Step> steps = before_;
  auto keep = [&](const std::string& target) {
    for (const auto& [from, to] : keptAs_)
      if (from == target) {
        Step move;
        move.from = from;
        move.to = to;
        move.doneWhenDestExists = true;
        steps.push_back(move);
        return true;
      }
    return false;
  };
  for (const Staged& s : staged_) {
    keep(s.target);
    Step move;
    move.from = s.temporary;
    move.to = s.target;
    // Size and checksum come from what the writer counted, so the temporary is not read again.
    move.size = static_cast<std::int64_t>(s.writer->Written());
    move.hashed = true;
    move.hash = s.writer->Checksum();
    steps.push_back(move);
  }
  for (const Patched& p : patched_) {
    Step patch;
    patch.kind = Step::Kind::Patch;
    patch.to = p.target;
    patch.size = p.size;
    patch.pieces = p.pieces;
    steps.push_back(patch);
  }
  for (const std::string& target : removed_) {
    // Moving the file to its kept name already removes it, so no delete step follows.
    if (keep(target)) continue;
    Step remove;
    remove.kind = Step::Kind::Delete;
    remove.to = target;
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
  if (staged_.empty() && patched_.empty() && removed_.empty() && before_.empty() &&
      after_.empty()) {
    Abandon();
    committed_ = true;
    return true;
  }
  // The temporaries are synced before the commit record is written; otherwise a power cut could
  // leave a journal that orders renames of files whose content was lost.
  for (Staged& s : staged_)
    if (!s.writer->Flush(true) || !s.writer->Close()) return Fail(ChangeError::Write, s.target);
  DropUnchanged();
  if (staged_.empty() && patched_.empty() && removed_.empty() && before_.empty() &&
      after_.empty()) {
    Abandon();
    committed_ = unchanged_ = true;
    return true;
  }
  // Each piece is written once with the bytes it holds: what the host cannot write (a hole of a
  // sparse file on a full disk, a file size limit) fails here, while nothing has changed.
  for (const Patched& p : patched_)
    if (!Rewrite(p)) return Fail(ChangeError::Write, p.target);
  if (!Begin()) return false;
  if (keepUndo_ && !UndoAccess::Plan(*this)) return false;
  const std::vector<Step> steps = Steps();
  RecordOut commit;
  commit.U8('C').U64(steps.size());
  for (const Step& step : steps) journal::PutStep(commit, folder_, step);
  const std::string journalPath = folder_ + kJournalName;
  // This sync is the turning point: until it succeeds, committed_ stays false and the destructor
  // undoes the work.
  if (!AppendRecord(commit) || !journal_.Sync()) return Fail(ChangeError::Write, journalPath);
  committed_ = true;
  // From here the change is made: a step the host refuses is left to the next recovery.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Returning here skips the removal of the journal, which recovery needs to finish the steps.
    if (!journal::ApplyStep(steps[i])) return true;
    AfterStep(i + 1);
  }
  std::set<std::string> folders;
  for (const Step& step : steps) {
    folders.insert(FolderOf(step.to));
    if (!step.from.empty()) folders.insert(FolderOf(step.from));
  }
  // The renames are flushed before the journal goes. If its deletion reached the disk first, a
  // power cut could leave half a change and nothing to finish it from.
  for (const std::string& folder : folders) SyncFolder(folder);
  journal_.Close();
  RemoveFile(journalPath);
  SyncFolder(folder_);
  return true;
}

// Leaves the temporaries and the journal on the disk; setting committed_ keeps the destructor from
// abandoning them. Closing the writers still flushes their buffers.
void Transaction::LeaveAsKilled() {
  for (Staged& s : staged_) s.writer->Close();
  journal_.Close();
  committed_ = true;
}

// Writers are closed first, as Windows normally refuses to delete an open file. The journal goes
// last, so that its names outlive the temporaries.
void Transaction::Abandon() {
  for (Staged& s : staged_) s.writer->Close();
  for (const std::string& name : intents_)
    if (KindOf(name) == PathKind::Regular) RemoveFile(name);
  // Without this test, a Begin refused because of another change's journal would end with that
  // journal deleted.
  if (begun_) {
    journal_.Close();
    RemoveFile(folder_ + kJournalName);
  }
}

}  // namespace trelin::platform
