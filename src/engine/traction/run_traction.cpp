/*
 * Checks the traction wires of a run straight from its spans. RunTractionSpans works out the
 * contact wires in parallel pieces and strings them together in span order. CheckRunTraction adds
 * the power sources, roles and tracks that are given, hands it all to CheckTraction and keeps only
 * the counts from the report.
 */
#include "engine/traction/run_traction.h"

#include <optional>

#include "base/ordered_jobs.h"
#include "engine/traction/traction_checks.h"

namespace trelin {

std::vector<TractionSpan> RunTractionSpans(const Settings& settings, const PoleTable& poles,
                                           const SpanList& spans, int threads) {
  const ContactRows rows(settings.Poles);
  constexpr std::size_t kPiece = 1 << 12;
  // Rounded up, so 4097 spans make 2 parts. Each piece writes to its own part and needs no lock.
  std::vector<std::vector<TractionSpan>> parts((spans.size() + kPiece - 1) / kPiece);
  ParallelFor(threads, spans.size(), kPiece, [&](std::size_t from, std::size_t to) {
    std::vector<TractionWire> wires;
    std::vector<TractionSpan>& part = parts[from / kPiece];
    for (std::size_t i = from; i < to; ++i) {
      const auto [a, b] = spans[i];
      wires.clear();
      SpanTractionWires(rows, SpanPoleOf(poles, a), SpanPoleOf(poles, b), wires);
      // The closing 0 is the wire's place in powerNames, which CheckRunTraction fills with a
      // single name.
      for (const TractionWire& w : wires) part.push_back({a, b, {w.contact[0], w.contact[1]}, 0});
    }
  });
  std::vector<TractionSpan> all;
  // Joining by piece keeps the order independent of which thread finished first.
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TractionCounts CheckRunTraction(const Settings& settings, const PoleTable& poles,
                                const SpanList& spans, const RunTractionFacts& facts, int threads) {
  TractionCounts counts;
  if (!settings.Traction.present) return counts;
  counts.used = true;
  TractionInput input;
  input.spans = RunTractionSpans(settings, poles, spans, threads);
  input.powerNames = {settings.Traction.power};
  // The module holds its source when it holds a wire.
  if (settings.Traction.WritesSource() && !input.spans.empty())
    input.sources.push_back(settings.Traction.power);
  if (facts.sceneSources)
    for (const PowerSourceNode& source : *facts.sceneSources) input.sources.push_back(source.name);
  // The checks find a pole's role by its record number less one, so the order must be kept. A pole
  // past the end of the list counts as a line pole.
  if (facts.roles)
    for (const PoleRoleEntry& role : *facts.roles) input.roles.push_back(role.role);
  // Declared out here because input.rails points into it until CheckTraction returns.
  std::optional<RailHeights> rails;
  if (facts.tracks) input.rails = &rails.emplace(*facts.tracks, threads);
  const TractionReport report = CheckTraction(input, threads);
  counts.nodes = report.nodes;
  counts.chains = report.chains;
  counts.steps = report.steps;
  counts.unpowered = report.unpowered;
  counts.heights = report.heights;
  counts.beside = report.beside;
  return counts;
}

}  // namespace trelin
