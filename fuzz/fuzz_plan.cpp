// The plan over a fuzzed dane.bin and trelin.scm. Input: dane.bin, the separator "--8<--",
// then trelin.scm. The plan holds every whole record and exactly the distinct pairs that a
// line-by-line model finds in the comment lines, read alike on one thread and on three; its
// index gives every placed pole of the plane; its SVG close in has a circle for each placed
// pole and a line for each span whose poles are placed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editing/comment_pairs.h"
#include "engine/records/pole_data.h"
#include "fuzz_support.h"
#include "plan/plan_reading.h"
#include "plan/plan_scene.h"
#include "plan/plan_svg.h"

namespace trelin::fuzz {
namespace {

std::set<std::pair<std::uint32_t, std::uint32_t>> ModelSpans(std::string_view module,
                                                             std::int64_t poles) {
  std::set<std::pair<std::uint32_t, std::uint32_t>> spans;
  for (std::string_view line : Lines(module)) {
    std::int64_t a, b;
    if (!editing::SpanIds(line, a, b) || std::min(a, b) < 2 || std::max(a, b) > poles + 1) continue;
    spans.emplace(static_cast<std::uint32_t>(std::min(a, b) - 2),
                  static_cast<std::uint32_t>(std::max(a, b) - 2));
  }
  return spans;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void CheckPicture(const plan::PlanModel& model) {
  plan::SvgPicture picture;
  picture.area = plan::WholePlanArea(model);
  FUZZ_EXPECT(plan::SavePlanSvg(model, picture, Folder() + "plan.svg", 2));
  const std::string svg = Get("plan.svg");
  std::size_t placed = 0, drawable = 0;
  for (const plan::PlanPole& p : model.poles) placed += p.placed;
  for (const plan::PlanSpan& s : model.spans)
    drawable += model.poles[s.a].placed && model.poles[s.b].placed;
  if (plan::SvgOverviewLevels(picture, plan::PoleIndex(model.poles)).Overview()) {
    // From far a pole is named only where it is alone in its cell, and the spans shorter than
    // the wired line is wide are part of it.
    FUZZ_EXPECT(Count(svg, "<circle id=\"p") <= placed);
    FUZZ_EXPECT(Count(svg, "<line data-a=") <= drawable);
  } else {
    FUZZ_EXPECT(Count(svg, "<circle id=\"p") == placed);
    // The whole plan's area holds every placed pole, so every span between two of them.
    FUZZ_EXPECT(Count(svg, "<line data-a=") == drawable);
  }
  FUZZ_EXPECT(svg.size() >= 6 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0);
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  const auto [records, module] =
      Split(std::string_view(reinterpret_cast<const char*>(data), size), "--8<--");
  Put("dane.bin", records);
  Put("trelin.scm", module);
  plan::PlanModel model;
  const plan::PlanLoad load = plan::LoadPlan(Folder(), model, 0);
  if (records.size() <= 4) {
    FUZZ_EXPECT(!load.Ok() && !load.readFailure);
    return 0;
  }
  FUZZ_EXPECT(load.Ok());
  FUZZ_EXPECT(model.poles.size() == records.size() / kRecordSize);
  const auto expected = ModelSpans(module, static_cast<std::int64_t>(model.poles.size()));
  FUZZ_EXPECT(model.spans.size() == expected.size());
  std::size_t i = 0;
  for (const auto& [a, b] : expected) {
    FUZZ_EXPECT(model.spans[i].a == a && model.spans[i].b == b);
    ++i;
  }
  plan::PlanModel threaded;
  FUZZ_EXPECT(plan::LoadPlan(Folder(), threaded, 3).Ok());
  FUZZ_EXPECT(threaded.spans.size() == model.spans.size() &&
              threaded.badComments == model.badComments);
  CheckPicture(model);
  const plan::PlanScene scene(std::move(model));
  std::vector<std::uint32_t> found;
  const double most = std::numeric_limits<double>::max();
  scene.Poles().PolesIn({-most, -most, most, most}, found);
  std::size_t placed = 0;
  for (const plan::PlanPole& p : scene.Model().poles) placed += p.placed;
  FUZZ_EXPECT(found.size() == placed);
  return 0;
}
