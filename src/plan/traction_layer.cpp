/*
 * Joins the spans of a traction check with its report into the flat list of wires to draw, and
 * picks the colours of chains. Spans and the report's chain and power lists go by the same index.
 */
#include "plan/traction_layer.h"

namespace trelin::plan {

TractionLayer MakeTractionLayer(const editing::ModuleTractionCheck& check, std::size_t poleCount) {
  TractionLayer layer;
  const TractionReport& report = check.report;
  layer.chains = report.chains;
  layer.steps = report.steps;
  layer.unpowered = report.unpowered;
  const std::vector<TractionSpan>& spans = check.traction.spans;
  layer.wires.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Where the report's lists are shorter than the spans, a wire gets chain 0 and counts as
    // powered.
    const TractionSpan& s = spans[i];
    layer.wires.push_back({{s.p[0].x, s.p[0].y},
                           {s.p[1].x, s.p[1].y},
                           i < report.chainOf.size() ? report.chainOf[i] : 0,
                           i >= report.powered.size() || report.powered[i] != 0});
  }
  // Records count from 1 and pole indices from 0: record 1 becomes index 0. The report's order is
  // kept.
  for (std::int64_t record : report.problemPoles)
    if (record >= 1 && static_cast<std::size_t>(record) <= poleCount)
      layer.problemPoles.push_back(static_cast<std::size_t>(record - 1));
  return layer;
}

std::uint32_t ChainRgb(std::uint32_t chain) {
  // Hues a golden angle apart, in a band of middle lightness that stands out on white.
  static constexpr std::uint32_t kShades[] = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0x9467bd, 0x8c564b,
                                              0x17becf, 0xbcbd22, 0xe377c2, 0x3b5b92, 0x7f7f00};
  // Shades repeat after ten chains: chain 10 looks like chain 0.
  return kShades[chain % (sizeof kShades / sizeof kShades[0])];
}

}  // namespace trelin::plan
