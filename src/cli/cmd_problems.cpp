// trelin-cli problems: the problem poles of one map mode.
#include <cstdio>

#include "cli/cli_app.h"
#include "engine/map_search.h"
#include "platform/files.h"
#include "settings/messages.h"
#include "settings/numbers.h"

namespace trelin::cli {
namespace {

// The mode as the map buttons give it, or 0 for anything but "1", "2", "3".
int ModeArgument(const std::string& text) {
  return text.size() == 1 && text[0] >= '1' && text[0] <= '3' ? text[0] - '0' : 0;
}

std::string ProblemLine(std::int64_t record, const PoleRecord& r) {
  std::string line = NumberText(static_cast<double>(record + 1));
  for (double value : {r.PosX, r.PosY, r.PosZ, static_cast<double>(r.LinkCount),
                       static_cast<double>(r.Turned), static_cast<double>(r.Crossed)})
    line += ' ' + NumberText(value);
  return line + '\n';
}

}  // namespace

int Problems(Context& context, const Args& args) {
  int mode = args.size() == 1 ? ModeArgument(args[0]) : 0;
  if (mode == 0) {
    std::fputs("usage: trelin-cli problems MODE (1, 2 or 3)\n", stderr);
    return kUsage;
  }
  std::string path = PoleDataPath(context.programFolder);
  MapData data;
  if (!platform::FileExists(path)) {
    context.feedback.Message(msg::kNoData);
    return kRefused;
  }
  if (!PoleDataHasData(path)) {
    context.feedback.Message(msg::kEmptyData);
    return kRefused;
  }
  // A file that exists but cannot be read is as good as none.
  if (!ReadMapData(path, data)) {
    context.feedback.Message(msg::kNoData);
    return kRefused;
  }
  std::vector<std::int64_t> found = ProblemRecords(data, mode);
  if (found.empty()) {
    context.feedback.Message(MapNothingFound(mode));
    return kRefused;
  }
  for (std::int64_t record : found) {
    std::string line = ProblemLine(record, data.records[static_cast<std::size_t>(record - 1)]);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return kDone;
}

}  // namespace trelin::cli
