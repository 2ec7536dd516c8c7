#include "platform/recovery.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/files.h"

namespace trelin::platform {
namespace {

using journal::RecordIn;
using journal::Step;

struct Journal {
  std::vector<std::string> intents;
  bool committed = false;
  std::vector<Step> steps;
};

// Nothing when the file is not a journal of this program's, whole up to its last record.
std::optional<Journal> ReadJournal(const std::string& folder, const std::string& path) {
  const std::optional<std::string> bytes = journal::ReadWhole(path);
  if (!bytes) return std::nullopt;
  const auto parsed = journal::Parse(*bytes, journal::kJournalMagic);
  if (!parsed) return std::nullopt;
  Journal j;
  for (const std::string& record : parsed->records) {
    RecordIn in(record);
    std::uint8_t tag = 0;
    std::string name;
    if (!in.U8(tag)) return std::nullopt;
    if (tag == 'I' || tag == 'X') {
      if (!journal::GetPath(in, folder, name) || !journal::IsTemporaryName(name))
        return std::nullopt;
      if (tag == 'I')
        j.intents.push_back(name);
      else
        j.intents.erase(std::remove(j.intents.begin(), j.intents.end(), name), j.intents.end());
    } else if (tag == 'C') {
      std::uint64_t count = 0;
      if (!in.U64(count)) return std::nullopt;
      for (std::uint64_t i = 0; i < count; ++i) {
        Step step;
        if (!journal::GetStep(in, folder, step)) return std::nullopt;
        j.steps.push_back(std::move(step));
      }
      j.committed = true;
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
  return bytes && bytes->size() < 24 &&
         journal::kJournalMagic.substr(0, std::min<std::size_t>(bytes->size(), 8)) ==
             std::string_view(*bytes).substr(0, std::min<std::size_t>(bytes->size(), 8));
}

void RemoveTemporaries(const Journal& j) {
  for (const std::string& name : j.intents)
    if (KindOf(name) == PathKind::Regular) RemoveFile(name);
}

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

Recovery RecoverChange(const std::string& programFolder) {
  const std::string path = programFolder + kJournalName;
  const PathKind kind = KindOf(path);
  if (kind == PathKind::Missing) return Recovery{};
  if (kind != PathKind::Regular) return Refused(ChangeError::NotRegular, path);
  if (CutAtItsStart(path)) {
    if (!RemoveFile(path)) return Refused(ChangeError::Write, path);
    return Recovery{RecoveryResult::RolledBack, {}};
  }
  const std::optional<Journal> j = ReadJournal(programFolder, path);
  if (!j) return Refused(ChangeError::Journal, path);
  if (!j->committed) {
    RemoveTemporaries(*j);
    if (!RemoveFile(path)) return Refused(ChangeError::Write, path);
    SyncFolder(programFolder);
    return Recovery{RecoveryResult::RolledBack, {}};
  }
  // Every step still to do must fit the files before any is done.
  for (const Step& step : j->steps)
    if (!journal::StepDone(step) && !journal::StepFits(step))
      return Refused(ChangeError::Journal, path);
  for (const Step& step : j->steps)
    if (!journal::StepDone(step) && !journal::ApplyStep(step))
      return Refused(ChangeError::Write, step.to);
  RemoveTemporaries(*j);
  SyncFoldersOf(programFolder, j->steps);
  if (!RemoveFile(path)) return Refused(ChangeError::Write, path);
  SyncFolder(programFolder);
  return Recovery{RecoveryResult::Finished, {}};
}

void FileView::Apply(std::int64_t offset, char* bytes, std::size_t size) const {
  const std::int64_t end = offset + static_cast<std::int64_t>(size);
  for (const journal::Piece& p : overlay) {
    const std::int64_t from = std::max(offset, p.offset);
    const std::int64_t to = std::min(end, p.offset + static_cast<std::int64_t>(p.now.size()));
    for (std::int64_t at = from; at < to; ++at)
      bytes[at - offset] = p.now[static_cast<std::size_t>(at - p.offset)];
  }
}

FileView CommittedView(const std::string& programFolder, const std::string& target) {
  FileView view{target, {}};
  const std::string path = programFolder + kJournalName;
  if (KindOf(path) != PathKind::Regular) return view;
  const std::optional<Journal> j = ReadJournal(programFolder, path);
  if (!j || !j->committed) return view;
  for (const Step& step : j->steps)
    if (!journal::StepDone(step) && !journal::StepFits(step)) return view;
  // The steps still to do, in their order, as they would change the target.
  for (const Step& step : j->steps) {
    if (step.kind == Step::Kind::Patch) {
      if (step.to == target)
        view.overlay.insert(view.overlay.end(), step.pieces.begin(), step.pieces.end());
      continue;
    }
    if (journal::StepDone(step)) continue;
    if (step.to == target) view.path = step.kind == Step::Kind::Move ? step.from : "";
    if (step.kind == Step::Kind::Move && step.from == target) view.path.clear();  // moved away
  }
  return view;
}

}  // namespace trelin::platform
