/*
 * Times the steps of making a wired folder's plan and prints them with their ratios to plain file
 * reading or to a wiring run. Repeated runs keep the shortest time, so one disturbed run does not
 * count. The pictures go to one file in the measured folder, so the order matters: its size and
 * elements are read before the run with tracks writes over it, and it is removed last. A failed
 * step clears a flag that a later success cannot set again.
 */
#include "bench/plan_figures.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/ordered_jobs.h"
#include "plan/plan_reading.h"
#include "plan/plan_scene.h"
#include "plan/plan_svg.h"
#include "platform/files.h"

namespace trelin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The fastest of `repeat` runs of `body`, each after an untimed `prepare`, in seconds.
double Fastest(int repeat, const std::function<void()>& prepare,
               const std::function<void()>& body) {
  // Larger than a real run's time, so the first run replaces it; a `repeat` of 0 or less still
  // makes one run.
  double best = 1e30;
  for (int i = 0; i < std::max(1, repeat); ++i) {
    prepare();
    const auto start = Clock::now();
    body();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Reads a file to its end with plain buffered I/O.
void ReadPlain(const std::string& path, std::vector<char>& buffer) {
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    // A full buffer means there may be more; a short count is the end or an error and stops the
    // loop. The buffer must not be empty, since reading 0 bytes returns 0, equal to its size, for
    // ever.
    while (std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size()) {
    }
    std::fclose(in);
  }
}

// What `trelin-cli plan OUT.svg` does after its arguments (with --no-tracks unless `tracks`):
// read the plan, write the picture.
bool PlanCommand(const std::string& folder, const std::string& svg, bool tracks = false) {
  plan::PlanModel model;
  if (!plan::LoadPlan(folder, model, WorkerThreads(), tracks).Ok()) return false;
  plan::SvgPicture picture;
  picture.area = plan::WholePlanArea(model);
  plan::MakeRoomForLegend(picture, !model.tracks.empty());
  return plan::SavePlanSvg(model, picture, svg, WorkerThreads());
}

// The elements of an SVG file: its tags that open one.
std::int64_t SvgElements(const std::string& path) {
  std::int64_t elements = 0;
  std::vector<char> buffer(1u << 20);
  // Kept from one block to the next, so that a '<' ending one and a letter starting the next still
  // count as a tag. In `<g><path/></g>` the letters after '<' are g and p, which makes 2; the
  // closing tag has a slash there.
  char previous = 0;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in)) {
      for (std::size_t i = 0; i < n; previous = buffer[i++])
        elements += previous == '<' && std::isalpha(static_cast<unsigned char>(buffer[i]));
    }
    std::fclose(in);
  }
  return elements;
}

// The whole command with the tracks against a wiring run, in turn.
bool MeasureWithTracks(const std::string& folder, const std::string& svg, int repeat,
                       const std::function<void()>& wire) {
  double plan = 1e30, wired = 1e30;
  bool ok = true;
  // Both are run once per round, so that a change in the machine's load over time falls on both
  // figures alike.
  for (int i = 0; i < std::max(1, repeat); ++i) {
    wired = std::min(wired, Fastest(
                                1, [] {}, wire));
    plan = std::min(plan, Fastest(
                              1, [] {}, [&] { ok = PlanCommand(folder, svg, true) && ok; }));
  }
  std::printf("plan_tracks_cli_s: %.3f\n", plan);
  std::printf("plan_wire_s: %.3f\n", wired);
  std::printf("plan_tracks_ratio: %.2f\n", wired > 0 ? plan / wired : 0);
  std::printf("plan_tracks_svg_bytes: %lld\n", static_cast<long long>(platform::FileLength(svg)));
  std::printf("plan_tracks_svg_elements: %lld\n", static_cast<long long>(SvgElements(svg)));
  return ok;
}

}  // namespace

bool MeasurePlan(const std::string& folder, int repeat, const std::function<void()>& wire) {
  // The file names are appended as they are, so `folder` must end in a separator.
  const std::string data = folder + "dane.bin", module = folder + "trelin.scm";
  const std::string svg = folder + "plan_bench.svg";
  std::vector<char> buffer(1u << 20);
  auto nothing = [] {};
  auto noPicture = [&] { std::filesystem::remove(svg); };
  bool ok = true;
  const double plain = Fastest(repeat, nothing, [&] {
    ReadPlain(data, buffer);
    ReadPlain(module, buffer);
  });
  // A new picture; replacing the one written before adds the removal of its pages from the
  // cache, measured apart.
  const double fresh = Fastest(repeat, noPicture, [&] { ok = PlanCommand(folder, svg) && ok; });
  // The runs before leave their picture behind, so even the first run here replaces a file.
  const double replacing = Fastest(repeat, nothing, [&] { ok = PlanCommand(folder, svg) && ok; });
  plan::PlanModel model;
  const double load = Fastest(repeat, nothing, [&] {
    ok = plan::LoadPlan(folder, model, WorkerThreads(), false).Ok() && ok;
  });
  if (!ok) return false;
  double index = 1e30;
  for (int i = 0; i < std::max(1, repeat); ++i) {
    // Copied before the clock starts, because the scene takes its model by move and the original
    // is still needed for the next round and the counts.
    plan::PlanModel copy = model;
    const auto start = Clock::now();
    plan::PlanScene scene(std::move(copy));
    // Read while the scene still exists, so its destruction is not in the time.
    index = std::min(index, std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::printf("plan_poles: %zu\n", model.poles.size());
  std::printf("plan_spans: %zu\n", model.spans.size());
  std::printf("plan_files_bytes: %lld\n",
              static_cast<long long>(platform::FileLength(data) + platform::FileLength(module)));
  std::printf("plan_svg_bytes: %lld\n", static_cast<long long>(platform::FileLength(svg)));
  std::printf("plan_svg_elements: %lld\n", static_cast<long long>(SvgElements(svg)));
  std::printf("read_files_s: %.3f\n", plain);
  std::printf("plan_load_s: %.3f\n", load);
  std::printf("plan_cli_s: %.3f\n", fresh);
  std::printf("plan_cli_ratio: %.2f\n", plain > 0 ? fresh / plain : 0);
  std::printf("plan_cli_replacing_s: %.3f\n", replacing);
  std::printf("plan_cli_replacing_ratio: %.2f\n", plain > 0 ? replacing / plain : 0);
  std::printf("plan_index_s: %.3f\n", index);
  std::printf(
      "plan_note: above without the tracks (--no-tracks): reading the scenery again is the "
      "scenery reader's own time, below\n");
  ok = MeasureWithTracks(folder, svg, repeat, wire) && ok;
  std::filesystem::remove(svg);
  return ok;
}

}  // namespace trelin::bench
