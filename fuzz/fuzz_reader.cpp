// The scenery reader over a fuzzed main file and one fuzzed included file. Input: one byte, then
// the main file, the separator line "--8<--", then the included file, which lies at
// scenery\Sub\Inc.scm (so an include must find it without regard to letter case). Bit 0 of the
// first byte picks the configuration. The reader must end, fail only on an include cycle, and
// give poles with whole rotations 0..359 and paths of finite points in the order of their arc
// length, with joints between ends that are near each other, and no more track than the budget
// allows (taken small here). Skipping to an end word by the byte scan stops where reading token
// by token stops.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/messages.h"
#include "base/text.h"
#include "engine/scenery/scenery_reader.h"
#include "engine/scenery/scenery_tokens.h"
#include "engine/wiring_run.h"
#include "fuzz_support.h"
#include "settings/settings.h"

namespace trelin::fuzz {
namespace {

void CheckPoles(const SceneryWorld& world, const Settings& settings) {
  for (std::size_t n = 1; n < world.poles.size(); ++n) {
    const Pole& p = world.poles[n];
    FUZZ_EXPECT(settings.Poles.HasType(p.type));
    FUZZ_EXPECT(p.rotZ >= 0 && p.rotZ <= 359 && p.rotZ == std::floor(p.rotZ));
  }
}

void CheckTracks(const TrackNetwork& net) {
  for (std::size_t p = 0; p < net.Paths(); ++p) {
    FUZZ_EXPECT(net.PointCount(p) >= 2);
    FUZZ_EXPECT(std::isfinite(net.Length(p)) && net.Length(p) > 0);
    double s = -1;
    for (std::size_t k = 0; k < net.PointCount(p); ++k) {
      const PathPoint q = net.Point(p, k);
      FUZZ_EXPECT(std::isfinite(q.x) && std::isfinite(q.y) && q.s >= s);
      s = q.s;
    }
    for (PathEnd e : {PathEnd(2 * p), PathEnd(2 * p + 1)})
      for (const JointLink& link : net.Joined(e)) {
        const PathPoint a = net.EndPoint(e), b = net.EndPoint(link.end);
        FUZZ_EXPECT(std::hypot(a.x - b.x, a.y - b.y) <= TrackNetwork::kJointGap * 1.0001);
      }
  }
}

// The byte scan that skips to an end word stops where reading token by token stops.
void CheckSkip(std::string_view text) {
  for (const bool stopAtNode : {false, true}) {
    ParameterTokens fast(text, {}, false), slow(text, {}, false);
    std::string_view a, b;
    for (int round = 0; round < 64; ++round) {
      bool found = false, ended = true;
      while (slow.Next(b)) {
        if (b.size() == 6 && EqualNoCase(b, "endtri")) {
          found = true, ended = false;
          break;
        }
        if (stopAtNode && b.size() == 4 && EqualNoCase(b, "node")) {
          slow.Unread();
          ended = false;
          break;
        }
      }
      FUZZ_EXPECT(fast.SkipPast("endtri", stopAtNode) == found);
      if (ended) break;
      const bool more = slow.Next(b);
      FUZZ_EXPECT(fast.Next(a) == more);
      if (!more) break;
      FUZZ_EXPECT(a == b && a.data() == b.data());
    }
  }
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  const Settings* loaded = PutSceneryInput(data, size);
  if (!loaded) return 0;
  const Settings& settings = *loaded;
  CheckSkip(std::string_view(reinterpret_cast<const char*>(data), size));
  QuietFeedback feedback;
  SceneryWorld world;
  // The bound on the track placed at a small scale: the same cut, reached in far less work.
  constexpr std::size_t kBase = 2000, kPerByte = 2;
  try {
    SceneryReader reader(settings, feedback);
    reader.LimitTrackPoints(kBase, kPerByte);
    reader.Read("main.scn", world);
  } catch (const RunFailure& failure) {
    FUZZ_EXPECT(failure.UserMessage().rfind(msg::kIncludeCycle, 0) == 0);
    return 0;
  }
  FUZZ_EXPECT(feedback.messages.empty());
  CheckPoles(world, settings);
  CheckTracks(world.tracks);
  FUZZ_EXPECT(world.tracks.PointsHeld() <=
              kBase + kPerByte * static_cast<std::size_t>(world.stats.bytesIn));
  return 0;
}
