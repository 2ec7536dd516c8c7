// The scenery scan and the whole-scenery run over a fuzzed main file and one fuzzed included
// file. Input: one byte, then the main file, the separator line "--8<--", then the included
// file, which lies at scenery\Sub\Inc.scm (so an include line must find it without regard to
// letter case). Every input is scanned in one thread. One input in 64 (by a hash of all its
// bytes: waiting for threads makes these a hundred times slower) is scanned again with two
// reading threads, which must agree in everything, and then wired whole with the run values
// that bit 0 of the first byte picks.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/pole_data.h"
#include "engine/scenery/scan.h"
#include "engine/wiring_run.h"
#include "fuzz_support.h"
#include "settings/settings.h"

namespace trelin::fuzz {
namespace {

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

// What a scan gives: its poles, files, progress texts, counts and failure.
struct Scanned {
  PoleTable poles;
  std::vector<std::string> files, statuses;
  ScanStats stats;
  std::string failure;
};

class StatusFeedback : public QuietFeedback {
 public:
  explicit StatusFeedback(std::vector<std::string>& statuses) : statuses_(statuses) {}
  void Status(const std::string& text) override { statuses_.push_back(text); }

 private:
  std::vector<std::string>& statuses_;
};

Scanned Scan(const Settings& settings, int threads) {
  Scanned out;
  StatusFeedback feedback(out.statuses);
  SceneryScan scan(settings, out.poles, feedback, threads);
  try {
    scan.Run("main.scn");
  } catch (const RunFailure& failure) {
    out.failure = failure.what();
  }
  out.files = scan.Files();
  out.stats = scan.Stats();
  return out;
}

// FNV-1a: any change of the input moves it in or out of the slow sample.
std::uint64_t Hash(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

bool Same(double a, double b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool SamePoles(const PoleTable& a, const PoleTable& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Pole &p = a[i], &q = b[i];
    if (!Same(p.x, q.x) || !Same(p.y, q.y) || !Same(p.z, q.z) || !Same(p.rotZ, q.rotZ) ||
        !Same(p.rotX, q.rotX) || !Same(p.rotY, q.rotY) || p.type != q.type)
      return false;
  }
  return true;
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  const Settings* loaded = PutSceneryInput(data, size);
  if (!loaded) return 0;
  const Settings& settings = *loaded;
  const Scanned alone = Scan(settings, 0);
  if (Hash(data, size) % 64 != 0) return 0;
  const Scanned ahead = Scan(settings, 2);
  FUZZ_EXPECT(SamePoles(alone.poles, ahead.poles));
  FUZZ_EXPECT(alone.files == ahead.files && alone.statuses == ahead.statuses);
  FUZZ_EXPECT(alone.stats.files == ahead.stats.files && alone.stats.bytesIn == ahead.stats.bytesIn);
  FUZZ_EXPECT(alone.failure == ahead.failure);

  const std::string selected = "main.scn";
  QuietFeedback feedback;
  RunStats stats;
  try {
    stats = WireScenery(Folder(), settings, &selected, 1, feedback).stats;
  } catch (const RunFailure&) {
    // A fatal failure of the run (what was written before it stays); the scan's failures fail
    // the run.
    return 0;
  }
  FUZZ_EXPECT(alone.failure.empty());
  FUZZ_EXPECT(stats.poles == static_cast<std::int64_t>(alone.poles.size()) - 1);
  FUZZ_EXPECT(feedback.messages.empty());
  CheckRecords(Get("dane.bin"), settings, stats);
  const std::string module = Get("trelin.scm");
  FUZZ_EXPECT(ModuleLooksWritten(module, stats.poles + 1));
  FUZZ_EXPECT(stats.spans == 0 ? module.empty() : !module.empty());
  return 0;
}
