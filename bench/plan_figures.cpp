#include "bench/plan_figures.h"

#include <algorithm>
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
    while (std::fread(buffer.data(), 1, buffer.size(), in) == buffer.size()) {
    }
    std::fclose(in);
  }
}

// What `trelin-cli plan OUT.svg --no-tracks` does after its arguments: read the plan, write the
// picture.
bool PlanCommand(const std::string& folder, const std::string& svg) {
  plan::PlanModel model;
  if (!plan::LoadPlan(folder, model, WorkerThreads(), false).Ok()) return false;
  plan::SvgPicture picture;
  picture.area = plan::WholePlanArea(model);
  return plan::SavePlanSvg(model, picture, svg, WorkerThreads());
}

}  // namespace

bool MeasurePlan(const std::string& folder, int repeat) {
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
  const double replacing = Fastest(repeat, nothing, [&] { ok = PlanCommand(folder, svg) && ok; });
  plan::PlanModel model;
  const double load = Fastest(repeat, nothing, [&] {
    ok = plan::LoadPlan(folder, model, WorkerThreads(), false).Ok() && ok;
  });
  if (!ok) return false;
  double index = 1e30;
  for (int i = 0; i < std::max(1, repeat); ++i) {
    plan::PlanModel copy = model;
    const auto start = Clock::now();
    plan::PlanScene scene(std::move(copy));
    index = std::min(index, std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::printf("plan_poles: %zu\n", model.poles.size());
  std::printf("plan_spans: %zu\n", model.spans.size());
  std::printf("plan_files_bytes: %lld\n",
              static_cast<long long>(platform::FileLength(data) + platform::FileLength(module)));
  std::printf("plan_svg_bytes: %lld\n", static_cast<long long>(platform::FileLength(svg)));
  std::printf("read_files_s: %.3f\n", plain);
  std::printf("plan_load_s: %.3f\n", load);
  std::printf("plan_cli_s: %.3f\n", fresh);
  std::printf("plan_cli_ratio: %.2f\n", plain > 0 ? fresh / plain : 0);
  std::printf("plan_cli_replacing_s: %.3f\n", replacing);
  std::printf("plan_cli_replacing_ratio: %.2f\n", plain > 0 ? replacing / plain : 0);
  std::printf("plan_index_s: %.3f\n", index);
  std::printf(
      "plan_note: without the tracks (--no-tracks): reading the scenery again is the scenery "
      "reader's own time\n");
  std::filesystem::remove(svg);
  return ok;
}

}  // namespace trelin::bench
