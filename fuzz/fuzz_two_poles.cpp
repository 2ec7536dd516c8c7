// The two-pole run over a fuzzed dane.bin: any TypeIndex, NaN and infinite positions and
// rotations, record numbers inside and outside the file. Input: byte 0 (its low 7 bits) and
// byte 1 give the two record numbers, each minus 2; the top bit of byte 0 leaves trelin.scm
// missing; the rest is dane.bin. The run either fails with RunFailure or refuses a pair outside
// the distance window, and changes no file, or appends one span and raises the two counts,
// changing nothing else.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/records/pole_data.h"
#include "engine/records/pole_table.h"
#include "engine/wiring_run.h"
#include "fuzz_configs.h"
#include "fuzz_support.h"
#include "settings/settings.h"

namespace trelin::fuzz {
namespace {

const char* kModule =
    "// 2-3 3-2\r\nnode 1000 0 none lines 30 30 30 2 \r\n1 2 3 4 5 6\r\nendline\r\n\r\n";

const Settings& Loaded() {
  static const Settings settings = [] {
    Settings s;
    QuietFeedback feedback;
    Put("trelin.ini", Configuration(false, "", ""));
    ReadSettings(Folder(), s, feedback);
    if (!feedback.messages.empty()) Broken("the configuration does not read", __FILE__, __LINE__);
    return s;
  }();
  return settings;
}

void CheckChangedRecord(const std::string& before, const std::string& after, std::int64_t n) {
  const std::size_t at = static_cast<std::size_t>(n - 1) * kRecordSize;
  FUZZ_EXPECT(std::memcmp(before.data() + at, after.data() + at, 40) == 0);
  PoleRecord old = DecodeRecord(reinterpret_cast<const unsigned char*>(before.data()) + at);
  PoleRecord now = DecodeRecord(reinterpret_cast<const unsigned char*>(after.data()) + at);
  FUZZ_EXPECT(now.LinkCount == AddWrapping(old.LinkCount, 1));
  FUZZ_EXPECT(now.Turned == old.Turned || now.Turned == 1);
  FUZZ_EXPECT(now.Crossed == old.Crossed || now.Crossed == 1);
}

// A refused pair: two poles of the file whose distance lies outside the window.
void CheckOutsideWindow(const Settings& settings, const std::string& records, std::int64_t a,
                        std::int64_t b) {
  const std::int64_t count = static_cast<std::int64_t>(records.size()) / kRecordSize;
  FUZZ_EXPECT(a >= 1 && b <= count && a != b);
  Pole p[2];
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = static_cast<std::size_t>((i ? b : a) - 1) * kRecordSize;
    const PoleRecord r = DecodeRecord(reinterpret_cast<const unsigned char*>(records.data()) + at);
    p[i].x = r.PosX, p[i].y = r.PosY, p[i].z = r.PosZ;
  }
  const double d = PoleDistance(p[0], p[1]);
  FUZZ_EXPECT(d < settings.MinPoleDistance || d > settings.MaxPoleDistance);
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  if (size < 2) return 0;
  const Settings& settings = Loaded();
  const std::int64_t first = (data[0] & 0x7f) - 2, second = data[1] - 2;
  const bool withModule = (data[0] & 0x80) == 0;
  const std::string records(reinterpret_cast<const char*>(data) + 2, size - 2);
  Put("dane.bin", records);
  Remove("trelin.scm");
  if (withModule) Put("trelin.scm", kModule);
  const std::string before = withModule ? kModule : "";

  RunRequest request;
  request.mode = WiringMode::TwoPoles;
  request.ManualPole1 = std::min(first, second);
  request.ManualPole2 = std::max(first, second);
  request.Seed = 1;
  QuietFeedback feedback;
  bool failed = false;
  try {
    if (RunWiring(Folder(), settings, request, feedback).refusal) {
      CheckOutsideWindow(settings, records, request.ManualPole1, request.ManualPole2);
      failed = true;
    }
  } catch (const RunFailure&) {
    failed = true;
  }
  FUZZ_EXPECT(!Exists("temp.scm") && !Exists("dane.tmp"));
  const std::string after = Get("dane.bin"), module = Get("trelin.scm");
  if (failed) {
    FUZZ_EXPECT(Exists("trelin.scm") == withModule);
    FUZZ_EXPECT(module == before);
    FUZZ_EXPECT(after == records);
    return 0;
  }
  const std::int64_t count = static_cast<std::int64_t>(records.size()) / kRecordSize;
  FUZZ_EXPECT(first != second && request.ManualPole1 >= 1 && request.ManualPole2 <= count);
  FUZZ_EXPECT(module.compare(0, before.size(), before) == 0);
  const std::string span = module.substr(before.size());
  FUZZ_EXPECT(!span.empty() && ModuleLooksWritten(span, count + 1));
  const std::string head = "// " + std::to_string(request.ManualPole1 + 1) + "-" +
                           std::to_string(request.ManualPole2 + 1) + " ";
  FUZZ_EXPECT(span.compare(0, head.size(), head) == 0);
  FUZZ_EXPECT(after.size() == records.size());
  std::string unchanged = records, now = after;
  for (std::int64_t n : {request.ManualPole1, request.ManualPole2}) {
    CheckChangedRecord(records, after, n);
    const std::size_t at = static_cast<std::size_t>(n - 1) * kRecordSize;
    std::fill_n(unchanged.begin() + at, kRecordSize, '\0');
    std::fill_n(now.begin() + at, kRecordSize, '\0');
  }
  FUZZ_EXPECT(unchanged == now);
  return 0;
}
