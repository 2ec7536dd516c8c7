#pragma once
// The spans of a whole-scenery run, drawn by several threads at once and written in their
// order: the same bytes, marks and progress texts as drawing them one after another.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/feedback.h"
#include "base/ordered_jobs.h"
#include "engine/records/pole_table.h"
#include "engine/wires/span.h"
#include "platform/text_writer.h"
#include "settings/settings.h"

namespace trelin {

// The pairs (A, B) of the spans to draw, A the smaller pole number, in drawing order.
using SpanList = std::vector<std::pair<std::int64_t, std::int64_t>>;

// The marks of a whole-scenery run: the links of both poles of a span besides its turn and
// crossings.
class RunMarks : public PoleMarks {
 public:
  virtual void AddLink(std::int64_t pole) = 0;
};

// The pole of row n as a span takes it.
SpanPole SpanPoleOf(const PoleTable& poles, std::int64_t n);

// With "[Siec trakcyjna]" naming a source that the module holds: the source's node at the
// contact point of the first span that carries traction, to stand before the spans. Else, or
// when no span carries traction, "".
std::string PowerSourceText(const Settings& settings, const PoleTable& poles,
                            const SpanList& spans);

// Draws every span of `spans` as this loop would: AddLink of A and B, then SpanDrawer::DrawSpan
// with the poles of `poles` and one SagRandom(seed) for all spans, into `out`. With `threads`
// above 0 that many threads draw ahead of the calling one; `out`, `marks` and `feedback` are
// used by the calling thread only, in the loop's order. Returns the wires drawn. Throws what
// DrawSpan throws, with the spans before the failing one written and the failing one's links
// and turn marked, as the loop leaves them.
std::int64_t DrawSpans(const Settings& settings, const PoleTable& poles, const SpanList& spans,
                       std::uint64_t seed, platform::TextWriter& out, RunMarks& marks,
                       Feedback& feedback, int threads = WorkerThreads());

}  // namespace trelin
