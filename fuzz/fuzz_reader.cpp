// The scenery reader over a fuzzed main file and one fuzzed included file. Input: one byte, then
// the main file, the separator line "--8<--", then the included file, which lies at
// scenery\Sub\Inc.scm (so an include must find it without regard to letter case). Bit 0 of the
// first byte picks the configuration. The reader must end, fail only on an include cycle, and
// give poles with whole rotations 0..359 and paths of finite points in the order of their arc
// length, with joints between ends that are near each other, and no more than the budget allows
// (taken small here; beyond it the run fails naming the limit). Skipping to an end word by the
// byte scan stops where reading token by token stops, and a file read a few bytes at a time
// gives the tokens of the whole text.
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
#include "platform/raw_file.h"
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

// What reading to the end by turns of SkipPast and Next gives.
std::string Trace(ParameterTokens& tokens) {
  std::string trace;
  std::string_view token;
  for (int k = 0; k < 100000; ++k) {
    if (k % 3 == 2) {
      trace += tokens.SkipPast("endtri", k % 2 == 0) ? "\1" : "\2";
    } else {
      if (!tokens.Next(token)) break;
      trace.append(token).push_back('\3');
    }
  }
  return trace;
}

// The text streamed from a file in chunks of a few bytes reads as the text in memory.
void CheckStreamed(std::string_view text, std::size_t chunk) {
  Put("streamed.scm", text);
  platform::RawFile file;
  FUZZ_EXPECT(file.Open(Folder() + "streamed.scm", platform::RawFile::Mode::Read));
  ParameterTokens whole(text, {}, false), streamed(file, {}, false, nullptr, chunk);
  FUZZ_EXPECT(Trace(whole) == Trace(streamed));
  FUZZ_EXPECT(streamed.Marks() == HasParameterMarks(text));
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  const Settings* loaded = PutSceneryInput(data, size);
  if (!loaded) return 0;
  const Settings& settings = *loaded;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckSkip(text);
  CheckStreamed(text, 1 + data[0] % 13);
  QuietFeedback feedback;
  SceneryWorld world;
  // The budget at a small scale: the same failures, reached in far less work.
  const ReaderBudget budget{1 << 20, 2000, 2000, 4000};
  try {
    SceneryReader reader(settings, feedback);
    reader.Limit(budget);
    reader.Read("main.scn", world);
  } catch (const RunFailure& failure) {
    FUZZ_EXPECT(failure.UserMessage().rfind(msg::kIncludeCycle, 0) == 0 ||
                failure.UserMessage().rfind(msg::kSceneryTooLarge, 0) == 0);
    return 0;
  }
  FUZZ_EXPECT(feedback.messages.empty());
  CheckPoles(world, settings);
  CheckTracks(world.tracks);
  FUZZ_EXPECT(static_cast<std::int64_t>(world.poles.size()) <= budget.poles + 1);
  return 0;
}
