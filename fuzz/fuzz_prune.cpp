// Removal of redundant wires over a fuzzed trelin.scm and a fuzzed copy file. Input: trelin.scm,
// the separator line "--8<--", then the copy file. When both hold 10 bytes or more the new
// trelin.scm is exactly what a plain model of the two passes gives; otherwise nothing changes. The
// copy file never changes.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "editing/commands.h"
#include "editing/comment_pairs.h"
#include "fuzz_configs.h"
#include "fuzz_support.h"

namespace trelin::fuzz {
namespace {

// The two passes as the command is meant to work: the pairs of trelin.scm, then the copy's
// declarations of those pairs.
std::string ModelPrune(std::string_view module, std::string_view copy) {
  std::unordered_set<std::string> keys;
  for (std::string_view line : Lines(module))
    if (editing::IsCommentLine(line)) keys.insert(editing::PairKey(line));
  keys.erase("");
  std::string out;
  bool keep = false;
  for (std::string_view line : Lines(copy)) {
    if (editing::IsCommentLine(line)) keep = keys.count(editing::PairKey(line)) != 0;
    if (keep) out.append(line).append("\r\n");
  }
  return out;
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  static const bool configured =
      (Put("trelin.ini", Configuration(false, "", Folder() + "copy.scm")), true);
  (void)configured;
  auto [module, copy] =
      Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n--8<--\n");
  Put("trelin.scm", module);
  Put("copy.scm", copy);
  static Settings settings;  // reused: a fresh 5000-row table per input costs more than the run
  settings.CopyFilePath = Folder() + "copy.scm";  // as the start-up read names it
  QuietFeedback feedback;
  editing::PruneResult result = editing::Prune(Folder(), settings, feedback);
  FUZZ_EXPECT(feedback.OnlyWarningsOf(settings) && result.message.empty() && !result.tooManyKeys);
  FUZZ_EXPECT(!Exists("temp.scm") && Get("copy.scm") == copy);
  const std::string rebuilt = Get("trelin.scm");
  if (module.size() < 10 || copy.size() < 10) {
    FUZZ_EXPECT(!result.Done() && rebuilt == module);
    return 0;
  }
  FUZZ_EXPECT(result.Done());
  FUZZ_EXPECT(rebuilt == ModelPrune(module, copy));
  return 0;
}
