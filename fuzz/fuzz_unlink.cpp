// Wire removal over a fuzzed trelin.scm and fuzzed identifiers. Input: the text of "ID słupa
// 1:", a line feed, the text of "ID słupa 2:", a line feed, then trelin.scm. dane.bin holds 20
// records and a partial one. A refusal changes nothing; an accepted removal gives exactly the
// copy that a plain model of the filter gives and lowers the two counts once when it removed
// anything.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "core/editing_support.h"
#include "editing/commands.h"
#include "editing/comment_pairs.h"
#include "engine/records/pole_data.h"
#include "fuzz_configs.h"
#include "fuzz_support.h"

namespace trelin::fuzz {
namespace {

struct Copy {
  std::string text;
  bool found = false;
};

// The filter, line by line, as the command is meant to work.
Copy ModelCopy(std::string_view module, double id1, double id2) {
  Copy copy;
  bool removing = false, started = false;
  int blanks = 0;
  for (std::string_view line : Lines(module)) {
    if (editing::NamesPair(line, id1, id2)) removing = copy.found = true;
    const bool empty = removing || line.empty();
    blanks = empty ? blanks + 1 : 0;
    if (!removing && blanks < 2) {
      started = started || !empty;
      if (started) copy.text.append(line).append("\r\n");
    }
    if (ContainsNoCase(line, "endline")) removing = false;
  }
  return copy;
}

bool KnownRefusal(const std::string& text) {
  const std::string module = Folder() + "trelin.scm";
  for (std::string known :
       {std::string(msg::kBadPole1), std::string(msg::kBadPole2), std::string(msg::kSamePoles),
        msg::kNoFile + module, msg::kFilePrefix + module + msg::kFileEmptySuffix})
    if (text == known) return true;
  return false;
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  static const std::string records = [] {
    std::vector<PoleRecord> row = test::PoleRow(20);
    row[2].LinkCount = INT32_MIN;                           // lowered, it wraps
    return test::DataBytes(row) + std::string(20, '\x7f');  // and a partial record
  }();
  static const bool configured = (Put("trelin.ini", Configuration(false, "", "")), true);
  (void)configured;
  auto [text3, rest] = Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n");
  auto [text4, module] = Split(rest, "\n");
  Put("dane.bin", records);
  Put("trelin.scm", module);

  editing::PoleCheck check = editing::CheckUnlink(Folder(), text3, text4);
  if (!check.Accepted()) {
    FUZZ_EXPECT(KnownRefusal(check.refusal));
    FUZZ_EXPECT(Get("trelin.scm") == module && Get("dane.bin") == records);
    FUZZ_EXPECT(!Exists("temp.scm") && !Exists("dane.tmp"));
    return 0;
  }
  static Settings settings;  // reused: a fresh 5000-row table per input costs more than the run
  QuietFeedback feedback;
  editing::UnlinkResult result = editing::RunUnlink(Folder(), settings, check, feedback);
  FUZZ_EXPECT(result.Done() && feedback.OnlyWarningsOf(settings));
  FUZZ_EXPECT(!Exists("temp.scm") && !Exists("dane.tmp"));
  const Copy model =
      ModelCopy(module, static_cast<double>(check.pole1), static_cast<double>(check.pole2));
  const std::string copied = Get("trelin.scm");
  FUZZ_EXPECT(copied == model.text);
  FUZZ_EXPECT(result.found == model.found);
  std::string expected = records;
  if (model.found)
    for (std::int64_t id : {check.pole1, check.pole2}) {
      const std::size_t at = static_cast<std::size_t>(id - 2) * kRecordSize;
      PoleRecord r = DecodeRecord(reinterpret_cast<const unsigned char*>(expected.data()) + at);
      r.LinkCount = AddWrapping(r.LinkCount, -1);
      RecordBytes b = EncodeRecord(r);
      expected.replace(at, kRecordSize, reinterpret_cast<const char*>(b.data()), b.size());
    }
  FUZZ_EXPECT(Get("dane.bin") == expected);

  return 0;
}
