// Removal of redundant wires: trelin.scm rebuilt from the copy file, keeping the copy's
// declarations whose pair trelin.scm still holds.
#include <string>
#include <unordered_set>
#include <utility>

#include "base/messages.h"
#include "editing/commands.h"
#include "editing/comment_pairs.h"
#include "editing/module_blocks.h"
#include "editing/module_rewrite.h"
#include "engine/records/program_files.h"
#include "platform/files.h"
#include "platform/transaction.h"

namespace trelin::editing {
namespace {

// The program has always compared against at most this many keys, duplicates included.
constexpr long long kMaxKeys = 50000;

// Both files must hold at least this much to take part.
constexpr std::int64_t kMinLength = 10;

PruneResult Failed(std::string text, Feedback& feedback, Outcome outcome = Outcome::Failed) {
  return Ended<PruneResult>(outcome, std::move(text), feedback);
}

PruneResult ChangeFailed(const platform::Transaction& change, Feedback& feedback) {
  return ChangeEnded<PruneResult>(change, msg::kModuleUnchanged, feedback);
}

PruneResult Rebuild(const std::string& folder, const std::string& copy, int undoChanges,
                    Feedback& feedback) {
  const std::string module = ModulePath(folder);
  std::unordered_set<std::string> keys;
  long long count = 0;
  const bool read = ForEachLine(module, [&](std::string_view line) {
    if (!IsCommentLine(line)) return true;
    std::string key = PairKey(line);
    if (key.empty()) return true;
    keys.insert(std::move(key));
    return ++count <= kMaxKeys;
  });
  if (!read) return Failed(ReadFailure(module, msg::kModuleUnchanged), feedback);
  if (count > kMaxKeys) {
    PruneResult result =
        Failed(std::string(msg::kTooManyPairs) + msg::kModuleUnchanged, feedback, Outcome::Refused);
    result.tooManyKeys = true;
    return result;
  }
  // The new content is staged under a name of its own: a copy file that is trelin.scm itself is
  // read whole before anything replaces it.
  platform::Transaction change(folder);
  change.Describe(msg::kLabelPrune);
  change.KeepGenerations(undoChanges);
  // The power source that trelin.scm holds before its first span stays: the kept spans' traction
  // wires name it.
  std::string sources;
  if (!LeadingSources(module, sources))
    return Failed(ReadFailure(module, msg::kModuleUnchanged), feedback);
  platform::TextWriter* out = change.Stage(module);
  if (!out) return ChangeFailed(change, feedback);
  out->Write(sources);
  bool keep = false;
  std::int64_t kept = 0, dropped = 0;
  const bool copied = ForEachLine(copy, [&](std::string_view line) {
    if (IsCommentLine(line)) {
      std::string key = PairKey(line);
      keep = !key.empty() && keys.count(key) != 0;
      ++(keep ? kept : dropped);
    }
    if (keep) out->WriteLine(line);
    return true;
  });
  if (!copied) return Failed(ReadFailure(copy, msg::kModuleUnchanged), feedback);
  if (!out->Ok()) return Failed(WriteFailure(msg::kModuleUnchanged), feedback);
  if (!change.Commit()) return ChangeFailed(change, feedback);
  PruneResult result;
  result.kept = kept;
  result.dropped = dropped;
  return result;
}

}  // namespace

PruneResult Prune(const std::string& programFolder, Settings& settings, Feedback& feedback) {
  const std::string unusable = UnusableFile(ModulePath(programFolder));
  if (!unusable.empty()) return Failed(unusable, feedback, Outcome::Refused);
  // Without either file the command ends without a message, as it always has.
  const PruneResult skipped = Failed("", feedback, Outcome::Refused);
  if (platform::FileLength(ModulePath(programFolder)) < kMinLength) return skipped;
  // Taken before the configuration is read again: this run keeps the path it started with.
  // A relative path resolves against the current folder, as the host opens it.
  const std::string copy = platform::ResolvePath(settings.CopyFilePath);
  if (platform::FileLength(copy) < kMinLength) return skipped;
  feedback.Status(msg::kPruning);
  feedback.PumpEvents();
  ReadSettingsForRun(programFolder, settings, feedback);
  PruneResult result = Rebuild(programFolder, copy, settings.UndoChanges, feedback);
  feedback.Status("");
  return result;
}

}  // namespace trelin::editing
