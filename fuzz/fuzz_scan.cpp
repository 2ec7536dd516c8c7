// The scenery scan and the whole-scenery run over a fuzzed main file and one fuzzed included
// file. Input: one byte that picks the run values (its lowest bit), then the main file, the
// separator line "--8<--", then the included file, which lies at scenery\Sub\Inc.scm (so an
// include line must find it without regard to letter case).
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/pole_data.h"
#include "engine/wiring_run.h"
#include "fuzz_configs.h"
#include "fuzz_support.h"
#include "settings/settings.h"

namespace trelin::fuzz {
namespace {

const Settings& Loaded(bool wide) {
  auto load = [](bool w) {
    Settings s;
    QuietFeedback feedback;
    Put("trelin.ini", Configuration(w, Folder() + "sim", ""));
    Put("sim/scenery/Sub/Inc.scm", "");
    odczyt_ini(Folder(), s, feedback);
    if (!feedback.messages.empty() || s.SimulatorFolder.empty())
      Broken("the harness's configuration does not read", __FILE__, __LINE__);
    return s;
  };
  static const Settings narrow = load(false), broad = load(true);
  return wide ? broad : narrow;
}

void CheckRecords(const std::string& data, const Settings& settings, const RunStats& stats) {
  FUZZ_EXPECT(data.size() == static_cast<std::size_t>(stats.poles) * kRecordSize);
  std::int64_t links = 0;
  for (std::size_t at = 0; at + kRecordSize <= data.size(); at += kRecordSize) {
    PoleRecord r = DecodeRecord(reinterpret_cast<const unsigned char*>(data.data()) + at);
    FUZZ_EXPECT(settings.Poles.HasType(r.TypeIndex) && settings.Poles.Slots(r.TypeIndex).Usable());
    FUZZ_EXPECT(r.RotZ >= 0 && r.RotZ <= 359 && r.RotZ == std::floor(r.RotZ));
    FUZZ_EXPECT(r.LinkCount >= 0 && r.LinkCount <= 2);
    FUZZ_EXPECT(r.Turned <= 1 && r.Crossed <= 1);
    links += r.LinkCount;
  }
  FUZZ_EXPECT(links == 2 * stats.spans);
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  if (size == 0) return 0;
  const Settings& settings = Loaded(data[0] & 1);
  auto [main, included] =
      Split(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "\n--8<--\n");
  Put("sim/scenery/main.scn", main);
  Put("sim/scenery/Sub/Inc.scm", included);
  const std::string selected = "main.scn";
  QuietFeedback feedback;
  RunStats stats;
  try {
    stats = WireScenery(Folder(), settings, &selected, 1, feedback);
  } catch (const RunFailure&) {
    return 0;  // a fatal failure of the run: what was written before it stays
  }
  FUZZ_EXPECT(feedback.messages.empty());
  CheckRecords(Get("dane.bin"), settings, stats);
  const std::string module = Get("trelin.scm");
  FUZZ_EXPECT(ModuleLooksWritten(module, stats.poles + 1));
  FUZZ_EXPECT(stats.spans == 0 ? module.empty() : !module.empty());
  return 0;
}
