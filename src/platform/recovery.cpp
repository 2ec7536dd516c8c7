/*
 * Settles a change whose journal is still in the program folder, or shows a reader what settling
 * it would give. Both paths parse the journal into temporaries and committed steps, rebuild a
 * ChangeCourse from the steps and ask it how many are already done. RecoverChange applies the rest
 * in order and deletes the journal last, while CommittedView only plays the rest through for one
 * target and writes nothing. A journal without a commit record changed no target, so its
 * temporaries are simply removed.
 */
#include "platform/recovery.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/change_steps.h"
#include "platform/files.h"

namespace trelin::platform {
namespace {

using journal::RecordIn;
using journal::Step;
using journal::Tag;

// `intents` holds the temporaries that were recorded and not cancelled. `steps` is filled by a
// commit record alone, so it is empty while `committed` is false.
struct Journal {
  std::uint64_t id = 0;
  std::vector<std::string> intents;
  bool committed = false;
  std::vector<Step> steps;
};

bool IsTemporary(const std::string& path) {
  return IsTemporaryName(NameOf(path));
}

bool IsKept(const ChangePlaces& places, const std::string& path) {
  const std::string name = NameOf(path);
  // The length test keeps the subtraction from wrapping below zero and refuses a file named just
  // ".dat".
  return FolderOf(path) == places.UndoFolder() && !IsTemporaryName(name) && name.size() > 4 &&
         name.compare(name.size() - 4, 4, ".dat") == 0;
}

// The steps a change makes: a temporary of its own renamed over its target beside it, a file
// kept in the undo store or brought back from it; every other step on a file that is no
// temporary.
bool OfItsShape(const ChangePlaces& places, const Step& step, std::uint64_t id) {
  if (IsTemporary(step.to)) return false;
  if (step.kind != Step::Kind::Move) return true;
  if (IsTemporary(step.from))
    return IsTemporaryOf(NameOf(step.from), id) && FolderOf(step.from) == FolderOf(step.to);
  // Exactly one side must be a kept file: a move between two ordinary names, or between two kept
  // ones, is refused.
  return IsKept(places, step.to) != IsKept(places, step.from);
}

// Nothing when the file is not a journal of this program's, whole up to its last record, that
// names only what a change may touch.
std::optional<Journal> ReadJournal(const ChangePlaces& places, const std::string& path) {
  const std::optional<std::string> bytes = journal::ReadWhole(path);
  if (!bytes) return std::nullopt;
  const auto parsed = journal::Parse(*bytes, journal::kJournalMagic);
  if (!parsed) return std::nullopt;
  Journal j;
  j.id = parsed->id;
  // Records are replayed in order: an intent for a, an intent for b and a cancel of b leave only a
  // to remove.
  for (const std::string& record : parsed->records) {
    RecordIn in(record);
    std::uint8_t tag = 0;
    std::string name;
    if (!in.U8(tag)) return std::nullopt;
    if (tag == static_cast<std::uint8_t>(Tag::Intent) ||
        tag == static_cast<std::uint8_t>(Tag::Cancel)) {
      if (!in.Place(places, name) || !IsTemporaryOf(NameOf(name), j.id)) return std::nullopt;
      if (tag == static_cast<std::uint8_t>(Tag::Intent))
        j.intents.push_back(name);
      else
        j.intents.erase(std::remove(j.intents.begin(), j.intents.end(), name), j.intents.end());
    } else if (tag == static_cast<std::uint8_t>(Tag::Commit)) {
      std::uint64_t count = 0;
      // The count comes from the file, so it is bounded before the loop relies on it: a record of
      // 40 bytes that claims 41 steps is refused.
      if (!in.U64(count) || count > record.size()) return std::nullopt;
      for (std::uint64_t i = 0; i < count; ++i) {
        Step step;
        if (!journal::GetStep(in, places, step) || !OfItsShape(places, step, j.id))
          return std::nullopt;
        j.steps.push_back(std::move(step));
      }
      journal::ChangeCourse course;
      // Build is tested here because RecoverChange and CommittedView build the same steps again
      // without looking at the result.
      if (!in.AtEnd() || !course.Build(j.steps)) return std::nullopt;
      j.committed = true;
      // The commit ends the reading; a record behind it is not interpreted.
      return j;
    } else {
      return std::nullopt;
    }
    if (!in.AtEnd()) return std::nullopt;
  }
  return j;
}

// A journal whose making was cut short before its header was written: nothing was recorded, so
// nothing was done.
bool CutAtItsStart(const std::string& path) {
  const std::optional<std::string> bytes = journal::ReadWhole(path);
  const std::string_view magic = journal::kJournalMagic;
  // An empty file passes, as does one of 5 bytes that equal the first 5 of the magic. A longer one
  // still below kHeaderSize is judged by its first 8 bytes.
  return bytes && bytes->size() < journal::kHeaderSize &&
         magic.substr(0, std::min<std::size_t>(bytes->size(), 8)) ==
             std::string_view(*bytes).substr(0, std::min<std::size_t>(bytes->size(), 8));
}

// A temporary that was already renamed over its target is missing by now and is passed over.
void RemoveTemporaries(const Journal& j) {
  for (const std::string& name : j.intents)
    if (KindOf(name) == PathKind::Regular) RemoveFile(name);
}

// A rename alters the folder it leaves and the one it enters, so both are flushed; the set flushes
// a shared folder once.
void SyncFoldersOf(const std::string& folder, const std::vector<Step>& steps) {
  std::set<std::string> folders = {folder};
  for (const Step& step : steps) {
    folders.insert(FolderOf(step.to));
    if (!step.from.empty()) folders.insert(FolderOf(step.from));
  }
  for (const std::string& f : folders) SyncFolder(f);
}

Recovery Refused(ChangeError error, const std::string& path) {
  return Recovery{RecoveryResult::Refused, ChangeStatus{error, path}};
}

}  // namespace

Recovery RecoverChange(const ChangePlaces& places) {
  const std::string& folder = places.ProgramFolder();
  const std::string path = folder + kJournalName;
  const PathKind kind = KindOf(path);
  if (kind == PathKind::Missing) return Recovery{};
  if (kind != PathKind::Regular) return Refused(ChangeError::NotRegular, path);
  // This comes before ReadJournal, whose failure would turn a harmless half-made header into a
  // refusal.
  if (CutAtItsStart(path)) {
    if (!RemoveFile(path)) return Refused(ChangeError::Write, path);
    return Recovery{RecoveryResult::RolledBack, {}};
  }
  const std::optional<Journal> j = ReadJournal(places, path);
  if (!j) return Refused(ChangeError::Journal, path);
  // The temporaries go before the journal: if the process dies in between, the next run still
  // finds their names.
  if (!j->committed) {
    RemoveTemporaries(*j);
    if (!RemoveFile(path)) return Refused(ChangeError::Write, path);
    SyncFolder(folder);
    return Recovery{RecoveryResult::RolledBack, {}};
  }
  journal::ChangeCourse course;
  course.Build(j->steps);
  std::string differs;
  const int done = course.StepsDone(differs);
  if (done < 0) return Refused(ChangeError::Mismatch, differs);
  // With 5 steps of which 2 are done, this applies indexes 2, 3 and 4. A failure leaves the
  // journal in place, so a later run can count again and go on.
  for (std::size_t k = static_cast<std::size_t>(done); k < j->steps.size(); ++k)
    if (!journal::ApplyStep(j->steps[k])) return Refused(ChangeError::Write, j->steps[k].to);
  RemoveTemporaries(*j);
  SyncFoldersOf(folder, j->steps);
  if (!RemoveFile(path)) return Refused(ChangeError::Write, path);
  SyncFolder(folder);
  return Recovery{RecoveryResult::Finished, {}};
}

// Copies only where a piece and the bytes read meet. For 10 bytes read at offset 100 and a piece
// of 8 bytes at 95, `from` is 100 and `to` is 103, so bytes 0 to 2 take 5 to 7 of the piece. A
// piece wholly outside gives an empty loop.
void FileView::Apply(std::int64_t offset, char* bytes, std::size_t size) const {
  const std::int64_t end = offset + static_cast<std::int64_t>(size);
  for (const journal::Piece& p : overlay) {
    const std::int64_t from = std::max(offset, p.offset);
    const std::int64_t to = std::min(end, p.offset + static_cast<std::int64_t>(p.now.size()));
    for (std::int64_t at = from; at < to; ++at)
      bytes[at - offset] = p.now[static_cast<std::size_t>(at - p.offset)];
  }
}

FileView CommittedView(const ChangePlaces& places, const std::string& target) {
  FileView view{target, {}};
  // The target as the journal's names give it back: on Windows its separators may differ.
  PlaceKind kind;
  std::string name, named = target;
  if (places.Name(target, kind, name)) places.Path(kind, name, named);
  const std::string path = places.ProgramFolder() + kJournalName;
  if (KindOf(path) != PathKind::Regular) return view;
  const std::optional<Journal> j = ReadJournal(places, path);
  if (!j || !j->committed) return view;
  journal::ChangeCourse course;
  course.Build(j->steps);
  std::string differs;
  const int done = course.StepsDone(differs);
  if (done < 0) return view;
  // The steps still to do, in their order, as they would change the target.
  for (std::size_t k = static_cast<std::size_t>(done); k < j->steps.size(); ++k) {
    const Step& step = j->steps[k];
    if (step.kind == Step::Kind::Move && step.from == named) view.path.clear();  // moved away
    if (step.to != named) continue;
    if (step.kind == Step::Kind::Move || step.kind == Step::Kind::Delete) {
      // A target that is kept and then replaced is first moved away, which empties the path, and
      // then gets the temporary as its path, since that is where the content still lies. Patches
      // gathered before belonged to the old content and are dropped.
      view.path = step.kind == Step::Kind::Move ? step.from : "";
      view.overlay.clear();
    } else if (step.kind == Step::Kind::Patch) {
      // Pieces are added behind earlier ones, so where they overlap the later patch wins in Apply.
      view.overlay.insert(view.overlay.end(), step.pieces.begin(), step.pieces.end());
    }
  }
  return view;
}

}  // namespace trelin::platform
