/*
 * Collects proposals in runs of poles, on worker threads if there are enough poles, and joins the
 * runs into one flat list with a start offset per pole. Pair then looks up each proposal's target
 * in that list to decide which become spans. Joining in pole order makes the list independent of
 * which thread finishes first.
 */
#include "engine/pairing/side_proposals.h"

#include <algorithm>

#include "base/ordered_jobs.h"
#include "engine/pairing/neighbours.h"

namespace trelin {
namespace {

constexpr std::size_t kPolesPerJob = 2048;

// The proposals of a run of wire poles, in pole order.
struct Proposed {
  std::size_t from = 0;
  std::vector<PoleFindings> findings;  // per pole
  std::vector<std::uint32_t> counts;   // per pole
  std::vector<SideProposal> proposals;
  void Clear() {
    findings.clear();
    counts.clear();
    proposals.clear();
  }
};

// Appends to `out`, which must arrive empty, since its entry i is read as pole from + i.
void ProposeRange(const TrackRuleState& rule, std::size_t from, std::size_t to, Proposed& out) {
  out.from = from;
  std::vector<MastHit> mastHits;
  for (std::size_t n = from; n < to; ++n) {
    PoleFindings findings;
    std::uint32_t count = 0;
    if (n > 0 && rule.snaps.ClassOf(n) == PoleClass::Wire) {
      // The mast walks do not depend on the side, so one set serves both calls below.
      rule.fronts.MastWalks(n, mastHits);
      for (int side : {1, -1}) {
        const std::size_t before = out.proposals.size();
        const SideFinding f = rule.fronts.Propose(n, side, mastHits, out.proposals);
        if (f.found) findings.AddFound(side);
        if (f.gap) findings.AddGap(side);
        findings.crowded = findings.crowded || f.crowded;
        count += static_cast<std::uint32_t>(out.proposals.size() - before);
      }
    }
    // Poles that propose nothing get an entry too, or the later ones would shift to the wrong
    // pole.
    out.findings.push_back(findings);
    out.counts.push_back(count);
  }
}

}  // namespace

void SideProposals::Make(TrackRuleState& rule, Feedback& feedback) {
  const std::size_t n = rule.world.poles.size();
  rule.findings.assign(n, {});
  begin_.assign(n + 1, 0);
  proposals_.clear();
  // About one a side for every wire pole: grown by doubling it would be held twice over.
  std::size_t wire = 0;
  for (std::size_t i = 1; i < n; ++i) wire += rule.snaps.ClassOf(i) == PoleClass::Wire;
  proposals_.reserve(2 * wire + wire / 16 + 1024);
  // Runs must be taken in increasing order: each offset builds on the one before, the first on the
  // last offset of the previous run. Counts 2, 0, 1 after offset 5 give 7, 7, 8.
  auto take = [&](Proposed& p) {
    for (std::size_t i = 0; i < p.findings.size(); ++i) {
      rule.findings[p.from + i] = p.findings[i];
      begin_[p.from + i + 1] = begin_[p.from + i] + p.counts[i];
    }
    proposals_.insert(proposals_.end(), p.proposals.begin(), p.proposals.end());
  };
  auto progress = [&] { ShowNeighbourProgress(static_cast<std::int64_t>(n) - 1, feedback); };
  // Rounded up so that a short last run is kept: 5000 poles make 3 jobs, the last from 4096 to
  // 4999.
  const std::size_t jobs = (n + kPolesPerJob - 1) / kPolesPerJob;
  if (rule.threads <= 0 || jobs < 2) {
    progress();
    Proposed p;
    ProposeRange(rule, 0, n, p);
    take(p);
    return;
  }
  OrderedJobs<Proposed> work(rule.threads, 4 * static_cast<std::size_t>(rule.threads));
  // The job number is captured by value, because the loop has moved on by the time a job runs.
  for (std::size_t c = 0; c < jobs; ++c)
    work.Add([&rule, c, n](int, Proposed& p) {
      ProposeRange(rule, c * kPolesPerJob, std::min(n, (c + 1) * kPolesPerJob), p);
    });
  progress();
  for (std::size_t c = 0; c < jobs; ++c) {
    take(work.Wait(c));
    work.Release(c);
  }
}

void SideProposals::Pair(TrackRuleState& rule) const {
  for (std::size_t p = 1; p < rule.world.poles.size(); ++p)
    for (const SideProposal& mine : Of(p)) {
      const std::uint32_t q = mine.to;
      const auto theirs = Of(q);
      auto back = std::find_if(theirs.begin(), theirs.end(),
                               [&](const SideProposal& t) { return t.to == p; });
      if (back != theirs.end()) {
        // Both poles of a mutual pair come through here, and only the smaller number adds the
        // span: 3 and 7 are joined at 3 and passed over at 7.
        if (p < q) rule.spans.push_back({static_cast<std::uint32_t>(p), q, mine.side, back->side});
        continue;
      }
      // A one-sided proposal needs the facing side of q to be free: nothing found there, not
      // closed, and no proposal of its own leaving that way. Spans already added are not looked
      // at, so two poles may both join one free side, which then counts 2.
      const bool facingTaken =
          rule.findings[q].Found().Has(mine.facing) || rule.poles.closed[q].Has(mine.facing) ||
          std::any_of(theirs.begin(), theirs.end(),
                      [&](const SideProposal& t) { return t.side == mine.facing; });
      if (!facingTaken)
        rule.spans.push_back({static_cast<std::uint32_t>(p), q, mine.side, mine.facing});
    }
  // Runs over the whole list, spans of earlier steps included, so a span counted before this point
  // would count twice.
  for (const MadeSpan& s : rule.spans) rule.CountSides(s);
}

}  // namespace trelin
