/*
 * Splits the spans into chunks, draws each into memory and replays the results in span order on
 * the calling thread. DrawsBefore first adds up the random draws ahead of each chunk, so that a
 * ChunkDrawer can skip to its place in the seed's sequence without drawing the earlier spans. Draw
 * fills a Chunk with text, marks, a wire count and perhaps a failure, and touches neither the
 * output nor the caller's marks. PutInPlace then turns the chunk into links, progress, writes and
 * marks. Without worker threads, or with a single chunk, the same two steps alternate on the
 * calling thread.
 */
#include "engine/wires/span_batch.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/ordered_jobs.h"

namespace trelin {
namespace {

constexpr std::size_t kChunkSpans = 256;  // some 300 KiB of declarations
constexpr std::size_t kChunksAhead = 4;   // per thread: bounds the memory of a long run

// What drawing a run of consecutive spans leaves for the calling thread to put in place.
struct Chunk {
  struct Mark {
    std::size_t span;  // index in the chunk
    std::int64_t pole;
    bool crossed;  // else turned
  };
  std::string text;               // the declarations of its spans, one after another
  std::vector<std::size_t> ends;  // where each drawn span's declarations end in `text`
  std::vector<Mark> marks;        // in the order made
  std::int64_t wires = 0;
  std::exception_ptr failure;  // what stopped span ends.size(), if anything

  // Empty for the next chunk, keeping the memory: a long run then allocates nothing new.
  void Clear() {
    text.clear();
    ends.clear();
    marks.clear();
    wires = 0;
    failure = nullptr;
  }
};

// Files each mark under the span being drawn. The number of finished spans is that span's index,
// which holds only because Draw extends `ends` after DrawSpan has returned.
class KeptMarks : public PoleMarks {
 public:
  Chunk* chunk = nullptr;
  void MarkTurned(std::int64_t pole) override { chunk->marks.push_back({Span(), pole, false}); }
  void MarkCrossed(std::int64_t pole) override { chunk->marks.push_back({Span(), pole, true}); }

 private:
  std::size_t Span() const { return chunk->ends.size(); }
};

// Draws chunks of spans, each from its own first random draw on.
class ChunkDrawer {
 public:
  // drawer_ is declared last because it keeps references to random_, collected_, kept_ and quiet_.
  // For the same reason a ChunkDrawer must stay where it was built, so DrawSpans holds each by
  // pointer.
  ChunkDrawer(const Settings& settings, const PoleTable& poles, const SpanList& spans,
              std::uint64_t seed, std::int64_t poleCount)
      : poles_(poles),
        spans_(spans),
        seed_(seed),
        random_(seed),
        drawer_(settings, collected_, random_, poleCount, kept_, quiet_) {}

  std::int64_t RandomDraws(int typeA, int typeB) const { return drawer_.RandomDraws(typeA, typeB); }

  void Draw(std::size_t first, std::size_t last, std::uint64_t draws, Chunk& chunk) {
    // Assigned in place, since drawer_ refers to this very object. Restarting from the seed makes
    // the result independent of which chunks this drawer handled before.
    random_ = SagRandom(seed_);
    random_.Skip(draws);
    collected_.clear();
    kept_.chunk = &chunk;
    const std::int64_t before = drawer_.Wires();
    try {
      for (std::size_t i = first; i < last; ++i) {
        drawer_.DrawSpan(SpanPoleOf(poles_, spans_[i].first), SpanPoleOf(poles_, spans_[i].second));
        chunk.ends.push_back(collected_.size());
      }
    } catch (...) {
      // Kept instead of thrown, so that the failure surfaces on the calling thread only after the
      // earlier spans have been put in place.
      chunk.failure = std::current_exception();
    }
    // The drawer's count runs on over all its chunks, so the chunk's share is a difference.
    chunk.wires = drawer_.Wires() - before;
    const std::size_t size = collected_.size();
    chunk.text.swap(collected_);
    collected_.reserve(size);  // the next chunk is much the same
  }

 private:
  const PoleTable& poles_;
  const SpanList& spans_;
  std::uint64_t seed_;
  SagRandom random_;
  std::string collected_;
  KeptMarks kept_;
  NullFeedback quiet_;
  SpanDrawer drawer_;
};

// The random draws made before each chunk's first span.
std::vector<std::uint64_t> DrawsBefore(const ChunkDrawer& drawer, const Settings& settings,
                                       const PoleTable& poles, const SpanList& spans,
                                       std::size_t chunks) {
  const std::size_t types = static_cast<std::size_t>(settings.Poles.PoleTypeCount()) + 1;
  // -1 stands for a pair not asked about yet, as 0 draws is a valid answer. Each ordered pair of
  // types is worked out once, however many spans share it.
  std::vector<std::int64_t> byTypes(types * types, -1);
  std::vector<std::uint64_t> before(chunks, 0);
  std::uint64_t draws = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // Stored before the span's own draws are added: before[1] holds the draws of spans 0 to 255,
    // and before[0] is 0.
    if (i % kChunkSpans == 0) before[i / kChunkSpans] = draws;
    const int a = poles[static_cast<std::size_t>(spans[i].first)].type;
    const int b = poles[static_cast<std::size_t>(spans[i].second)].type;
    std::int64_t& known =
        byTypes[static_cast<std::size_t>(a) * types + static_cast<std::size_t>(b)];
    if (known < 0) known = drawer.RandomDraws(a, b);
    draws += static_cast<std::uint64_t>(known);
  }
  return before;
}

// Puts a drawn chunk in place as the one-after-another loop would: links, progress, the turn,
// the declarations, the crossings.
void PutInPlace(const Chunk& chunk, std::size_t first, std::size_t count, const SpanList& spans,
                std::int64_t poleCount, platform::TextWriter& out, RunMarks& marks,
                Feedback& feedback) {
  std::size_t mark = 0, begin = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const auto [a, b] = spans[first + k];
    marks.AddLink(a);
    marks.AddLink(b);
    feedback.ShowProgress({Phase::Drawing, a, poleCount, {}});
    // Stops at the span's first crossing, which has to wait until the declarations are written.
    // `mark` only moves forward, relying on marks being kept in drawing order.
    for (; mark < chunk.marks.size() && chunk.marks[mark].span == k && !chunk.marks[mark].crossed;
         ++mark)
      marks.MarkTurned(chunk.marks[mark].pole);
    // `ends` is shorter than the chunk only when a span failed. Its links and turn are marked by
    // now, and none of its text is written.
    if (k == chunk.ends.size()) std::rethrow_exception(chunk.failure);
    // With ends of 500 and 900, span 1 is the 400 bytes from 500 on.
    out.Write(std::string_view(chunk.text).substr(begin, chunk.ends[k] - begin));
    begin = chunk.ends[k];
    if (!out.Ok()) throw RunFailure("trelin.scm cannot be written");
    for (; mark < chunk.marks.size() && chunk.marks[mark].span == k; ++mark)
      marks.MarkCrossed(chunk.marks[mark].pole);
  }
}

}  // namespace

// Filled by position: the order must follow SpanPole's fields, with rotZ ahead of rotX and rotY.
SpanPole SpanPoleOf(const PoleTable& poles, std::int64_t n) {
  const Pole& p = poles[static_cast<std::size_t>(n)];
  return SpanPole{n, p.x, p.y, p.z, p.rotZ, p.rotX, p.rotY, p.type};
}

std::string PowerSourceText(const Settings& settings, const PoleTable& poles,
                            const SpanList& spans) {
  if (!settings.Traction.present || !settings.Traction.WritesSource()) return "";
  const ContactRows rows(settings.Poles);
  std::vector<TractionWire> wires;
  for (const auto& [a, b] : spans) {
    const SpanPole pa = SpanPoleOf(poles, a), pb = SpanPoleOf(poles, b);
    if (!CarriesTraction(rows, pa.type, pb.type)) continue;
    // CarriesTraction pairs the wires by the same rule, so at least one wire is added and front()
    // exists. contact[0] is its end at pole A.
    SpanTractionWires(rows, pa, pb, wires);
    return TractionText(settings).SourceNode(wires.front().contact[0]);
  }
  return "";
}

std::int64_t DrawSpans(const Settings& settings, const PoleTable& poles, const SpanList& spans,
                       std::uint64_t seed, platform::TextWriter& out, RunMarks& marks,
                       Feedback& feedback, int threads) {
  const std::int64_t poleCount = static_cast<std::int64_t>(poles.size()) - 1;
  // Rounded up: 600 spans give 3 chunks, the last with 88 spans; no spans give none.
  const std::size_t chunks = (spans.size() + kChunkSpans - 1) / kChunkSpans;
  std::vector<std::unique_ptr<ChunkDrawer>> drawers;
  drawers.push_back(std::make_unique<ChunkDrawer>(settings, poles, spans, seed, poleCount));
  const std::vector<std::uint64_t> draws = DrawsBefore(*drawers[0], settings, poles, spans, chunks);
  std::int64_t wires = 0;
  auto draw = [&](std::size_t c, std::size_t worker, Chunk& chunk) {
    const std::size_t first = c * kChunkSpans;
    drawers[worker]->Draw(first, std::min(first + kChunkSpans, spans.size()), draws[c], chunk);
  };
  auto put = [&](const Chunk& chunk, std::size_t c) {
    StopPoint(feedback);
    const std::size_t first = c * kChunkSpans;
    PutInPlace(chunk, first, std::min(kChunkSpans, spans.size() - first), spans, poleCount, out,
               marks, feedback);
    wires += chunk.wires;
  };
  if (threads <= 0 || chunks < 2) {
    Chunk chunk;
    for (std::size_t c = 0; c < chunks; ++c) {
      draw(c, 0, chunk);
      put(chunk, c);
      chunk.Clear();
    }
    return wires;
  }
  for (int t = 1; t < threads; ++t)
    drawers.push_back(std::make_unique<ChunkDrawer>(settings, poles, spans, seed, poleCount));
  // Declared after the drawers and `draws` that its jobs refer to, so it is destroyed before them,
  // also when put throws.
  OrderedJobs<Chunk> jobs(threads, kChunksAhead * static_cast<std::size_t>(threads));
  for (std::size_t c = 0; c < chunks; ++c)
    jobs.Add(
        [&, c](int worker, Chunk& chunk) { draw(c, static_cast<std::size_t>(worker), chunk); });
  for (std::size_t c = 0; c < chunks; ++c) {
    put(jobs.Wait(c), c);
    jobs.Release(c);
  }
  return wires;
}

}  // namespace trelin
