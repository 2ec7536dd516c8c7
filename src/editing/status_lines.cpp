// The status line after each editing command.
#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "editing/commands.h"
#include "engine/electrify/electrify_run.h"

namespace trelin::editing {
namespace {}  // namespace

// The smaller number comes first whatever the order of entry: poles 7 and 3 give "3-7", as do 3
// and 7.
std::string PairText(const PoleCheck& check) {
  std::string text = WholeText(std::min(check.pole1, check.pole2));
  text += '-';
  AppendWholeText(text, std::max(check.pole1, check.pole2));
  return text;
}

std::string LinkLine(const PoleCheck& check) {
  return check.Accepted() ? msg::kLinked + PairText(check) + '.' : check.refusal;
}

// The check is asked first, since a refused one never reached the removal and RunUnlink then
// leaves the result's message empty. A removal that finds no such pair still counts as done, so
// `found` picks the wording.
std::string UnlinkLine(const PoleCheck& check, const UnlinkResult& result) {
  if (!check.Accepted()) return check.refusal;
  if (!result.Done()) return result.message;
  return (result.found ? msg::kUnlinked : msg::kPairNotFound) + PairText(check) + '.';
}

// Prune ends without a message when trelin.scm or the copy is under 10 bytes; the fallback text
// keeps the line from being blank then. The two counts are of declaration lines in the copy, not
// of all its lines.
std::string PruneLine(const PruneResult& result) {
  if (!result.Done()) return result.message.empty() ? msg::kPruneSkipped : result.message;
  std::string text = msg::kPrunedKept;
  AppendWholeText(text, result.kept);
  text += msg::kPrunedRemoved;
  AppendWholeText(text, result.dropped);
  return text + '.';
}

std::string InstallLine(const std::string& scenery, const InstallResult& result,
                        const std::string& moduleName) {
  if (!result.Done()) return result.message;
  if (result.masts)
    return msg::kInstalled + moduleName + msg::kInstalledAnd + kMastModuleName +
           (result.includeAdded ? msg::kInstalledBothAdded : msg::kInstalledBothPresent) + scenery +
           '.';
  return msg::kInstalled + moduleName +
         (result.includeAdded ? msg::kInstalledAdded : msg::kInstalledPresent) + scenery + '.';
}

}  // namespace trelin::editing
