#include "editing/pole_ids.h"

#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "base/messages.h"
#include "base/numbers.h"
#include "engine/records/pole_data.h"
#include "engine/records/program_files.h"
#include "platform/files.h"

namespace trelin::editing {
namespace {

// The checks compare doubles, as the identifiers were read; the stored whole number is only
// clamped into range, since an accepted identifier is small anyway.
std::int64_t Clamped(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(value == value)) return 0;
  if (value >= kLimit) return INT64_MAX;
  if (value < -kLimit) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

// The identifiers that dane.bin holds, as a refusal's second line; "" when it holds none.
std::string Range(std::int64_t length) {
  const std::int64_t records = length / kRecordSize;
  return records < 1 ? std::string() : msg::kPoleRange + WholeText(records + 1) + '.';
}

// The refusal (empty when accepted) and its second line.
std::pair<std::string, std::string> Refusal(const std::string& folder, double id1, double id2) {
  const std::string data = PoleDataPath(folder);
  const auto range = [&] {
    return platform::KindOf(data) == platform::PathKind::Regular && !PoleDataTooLarge(data)
               ? Range(platform::FileLength(data))
               : std::string();
  };
  if (id1 < 2) return {msg::kBadPole1, range()};
  if (id2 < 2) return {msg::kBadPole2, range()};
  if (id1 == id2) return {msg::kSamePoles, {}};
  const std::string unusable = UnusableFile(data);
  if (!unusable.empty()) return {unusable, {}};
  if (!platform::FileExists(data))
    return {msg::kNoData, msg::kLookedInProgramFolder + folder + '.' + msg::kWireFirst};
  const std::int64_t length = platform::FileLength(data);
  if (length <= 4) return {msg::kEmptyData, {}};
  if (PoleDataTooLarge(data)) return {msg::kDataTooLarge, {}};
  const double records = static_cast<double>(length) / kRecordSize;
  if (id1 - 1 > records) return {msg::kBadPole1, Range(length)};
  if (id2 - 1 > records) return {msg::kBadPole2, Range(length)};
  return {};
}

}  // namespace

PoleCheck CheckPoleIds(const std::string& programFolder, std::string_view text3,
                       std::string_view text4) {
  const double id1 = std::floor(LeadingNumber(text3));
  const double id2 = std::floor(LeadingNumber(text4));
  PoleCheck check;
  check.pole1 = Clamped(id1);
  check.pole2 = Clamped(id2);
  check.text3 = std::string(text3);
  check.text4 = std::string(text4);
  std::tie(check.refusal, check.hint) = Refusal(programFolder, id1, id2);
  return check;
}

}  // namespace trelin::editing
