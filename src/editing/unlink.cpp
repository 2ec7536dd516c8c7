// Wire removal: trelin.scm written anew without the blocks of one pair (its declarations and its
// traction nodes), and the pair's two counts lowered once, in one change.
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "editing/commands.h"
#include "editing/comment_pairs.h"
#include "editing/module_blocks.h"
#include "editing/module_rewrite.h"
#include "editing/pole_ids.h"
#include "engine/records/pole_data.h"
#include "engine/records/program_files.h"
#include "platform/files.h"
#include "platform/transaction.h"

namespace trelin::editing {
namespace {

bool HeadsSection(std::string_view line) {
  return line.find("//") != std::string_view::npos;
}

// The copy's state between lines: one line is held at a time. A block of the pair ends where
// `ends` says, from a first reading of the module.
class PairFilter {
 public:
  PairFilter(double id1, double id2, const BlockEnds& ends, platform::TextWriter& out)
      : id1_(id1), id2_(id2), ends_(ends), out_(out) {}

  void Line(std::string_view line) {
    if (NamesPair(line, id1_, id2_)) {
      removing_ = found_ = true;
      stopAt_ = ends_.EndOf(blocks_++);
    }
    std::string_view output = removing_ ? std::string_view() : line;
    blanks_ = output.empty() ? blanks_ + 1 : 0;
    // A left-out declaration counts as blank lines: the kept ones around it stay one empty
    // line apart, and empty lines at the start are dropped.
    if (!removing_ && blanks_ < 2) {
      if (!output.empty()) started_ = true;
      if (started_) out_.WriteLine(output);
    }
    if (stopAt_ >= 0 ? number_ == stopAt_ : ContainsNoCase(line, "endline")) removing_ = false;
    ++number_;
  }
  bool Found() const { return found_; }

 private:
  double id1_, id2_;
  const BlockEnds& ends_;
  platform::TextWriter& out_;
  bool removing_ = false, started_ = false, found_ = false;
  long long blanks_ = 0;
  std::int64_t number_ = 0, stopAt_ = -1;
  std::size_t blocks_ = 0;
};

// The pair's two counts lowered once, as in-place updates of `change`; false when a record
// cannot be read, with `refusal` set when the change refused the update.
bool LowerCounts(const std::string& folder, const PoleCheck& check, platform::Transaction& change) {
  PoleDataFile data;
  if (!data.OpenForReading(PoleDataPath(folder))) return false;
  for (std::int64_t id : {check.pole1, check.pole2}) {
    PoleRecord record;
    if (!data.Read(id - 1, record)) return false;
    record.LinkCount = AddWrapping(record.LinkCount, -1);
    if (!PatchRecord(change, folder, id - 1, record)) return false;
  }
  return true;
}

UnlinkResult Failed(std::string text, Feedback& feedback) {
  return Ended<UnlinkResult>(Outcome::Failed, std::move(text), feedback);
}

UnlinkResult ChangeFailed(const platform::Transaction& change, Feedback& feedback) {
  return ChangeEnded<UnlinkResult>(change, msg::kFilesUnchanged, feedback);
}

UnlinkResult RemovePair(const std::string& folder, const Settings& settings, const PoleCheck& check,
                        Feedback& feedback) {
  platform::Transaction change(folder);
  change.Describe(msg::kLabelUnlink);
  change.KeepGenerations(settings.UndoChanges);
  const std::string module = ModulePath(folder);
  platform::TextWriter* out = change.Stage(module);
  if (!out) return ChangeFailed(change, feedback);
  const double id1 = static_cast<double>(check.pole1), id2 = static_cast<double>(check.pole2);
  BlockEnds ends;
  std::int64_t number = 0;
  bool read = ForEachLine(module, [&](std::string_view line) {
    ends.Line(number++, line, HeadsSection(line), NamesPair(line, id1, id2));
    return true;
  });
  PairFilter filter(id1, id2, ends, *out);
  read = read && ForEachLine(module, [&](std::string_view line) {
           filter.Line(line);
           return true;
         });
  if (!read) return Failed(ReadFailure(module, msg::kFilesUnchanged), feedback);
  if (!out->Ok()) return Failed(WriteFailure(msg::kFilesUnchanged), feedback);
  if (filter.Found() && !LowerCounts(folder, check, change)) {
    if (!change.Status().Ok()) return ChangeFailed(change, feedback);
    return Failed(ReadFailure(PoleDataPath(folder), msg::kFilesUnchanged), feedback);
  }
  // Without the pair the copy is the file itself, unless it had empty lines to fold: then it
  // is no change, and keeps no undo generation.
  if (!change.Commit()) return ChangeFailed(change, feedback);
  UnlinkResult result;
  result.found = filter.Found();
  return result;
}

}  // namespace

PoleCheck CheckUnlink(const std::string& programFolder, std::string_view text3,
                      std::string_view text4) {
  PoleCheck check = CheckPoleIds(programFolder, text3, text4);
  if (!check.Accepted()) return check;
  const std::string module = ModulePath(programFolder);
  if (!platform::FileExists(module))
    check.refusal = msg::kNoFile + module;
  else if (platform::FileLength(module) <= 4)
    check.refusal = msg::kFilePrefix + module + msg::kFileEmptySuffix;
  return check;
}

UnlinkResult RunUnlink(const std::string& programFolder, Settings& settings, const PoleCheck& check,
                       Feedback& feedback) {
  if (!check.Accepted()) return Ended<UnlinkResult>(Outcome::Refused, "", feedback);
  ReadSettingsForRun(programFolder, settings, feedback);
  feedback.Status(msg::kRemoving);
  feedback.PumpEvents();
  UnlinkResult result = RemovePair(programFolder, settings, check, feedback);
  feedback.Status("");
  return result;
}

}  // namespace trelin::editing
