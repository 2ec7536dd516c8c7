#include "engine/span_batch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ordered_jobs.h"
#include "engine/wiring_run.h"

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

class KeptMarks : public PoleMarks {
 public:
  Chunk* chunk = nullptr;
  void MarkTurned(std::int64_t pole) override { chunk->marks.push_back({Span(), pole, false}); }
  void MarkCrossed(std::int64_t pole) override { chunk->marks.push_back({Span(), pole, true}); }

 private:
  std::size_t Span() const { return chunk->ends.size(); }
};

class NoFeedback : public Feedback {
 public:
  void Message(const std::string&) override {}
  void Status(const std::string&) override {}
  void PumpEvents() override {}
};

// Draws chunks of spans, each from its own first random draw on.
class ChunkDrawer {
 public:
  ChunkDrawer(const Settings& settings, const PoleTable& poles, const SpanList& spans,
              std::uint64_t seed, std::int64_t poleCount)
      : poles_(poles),
        spans_(spans),
        seed_(seed),
        random_(seed),
        drawer_(settings, collected_, random_, poleCount, kept_, quiet_) {}

  std::int64_t RandomDraws(int typeA, int typeB) const { return drawer_.RandomDraws(typeA, typeB); }

  void Draw(std::size_t first, std::size_t last, std::uint64_t draws, Chunk& chunk) {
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
      chunk.failure = std::current_exception();
    }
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
  NoFeedback quiet_;
  SpanDrawer drawer_;
};

// The random draws made before each chunk's first span.
std::vector<std::uint64_t> DrawsBefore(const ChunkDrawer& drawer, const Settings& settings,
                                       const PoleTable& poles, const SpanList& spans,
                                       std::size_t chunks) {
  const std::size_t types = static_cast<std::size_t>(settings.Poles.PoleTypeCount()) + 1;
  std::vector<std::int64_t> byTypes(types * types, -1);
  std::vector<std::uint64_t> before(chunks, 0);
  std::uint64_t draws = 0;
  for (std::size_t i = 0; i < spans.size(); ++i) {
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

// How far the declarations of a chunk were written: its first `spans` spans; the next one, if
// any, could not be written (or was not drawn).
struct Written {
  std::size_t spans = 0;
  std::exception_ptr error;  // what stopped the writing, if not a failing write
};

Written WriteChunk(const Chunk& chunk, platform::TextWriter& out) {
  Written written;
  try {
    std::size_t begin = 0;
    for (std::size_t end : chunk.ends) {
      out.Write(std::string_view(chunk.text).substr(begin, end - begin));
      if (!out.Ok()) break;
      begin = end;
      ++written.spans;
    }
  } catch (...) {
    written.error = std::current_exception();
  }
  return written;
}

// Writes the declarations of the drawn chunks in order on a thread of its own, while the
// calling thread puts the chunk before in place. After a chunk that could not be drawn or
// written whole it writes nothing more: the run ends there.
class ChunkWriter {
 public:
  explicit ChunkWriter(platform::TextWriter& out) : out_(out), thread_([this] { Work(); }) {}
  ~ChunkWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  // The chunk stays the caller's to read, and unchanged, until Wait for it returns.
  void Submit(const Chunk& chunk) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(&chunk);
    }
    changed_.notify_all();
  }
  Written Wait(std::size_t n) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return written_.size() > n; });
    return written_[n];
  }

 private:
  void Work() {
    bool ended = false;
    for (std::size_t n = 0;; ++n) {
      const Chunk* chunk;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || queue_.size() > n; });
        if (queue_.size() <= n) return;
        chunk = queue_[n];
      }
      Written written;
      if (!ended) written = WriteChunk(*chunk, out_);
      ended = ended || chunk->failure || written.error || written.spans < chunk->ends.size();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        written_.push_back(written);
      }
      changed_.notify_all();
    }
  }

  platform::TextWriter& out_;
  std::vector<const Chunk*> queue_;
  std::vector<Written> written_;
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;  // last: it starts when the rest is ready
};

// Puts a drawn and written chunk in place as the one-after-another loop would: links,
// progress, the turn, then the failure of drawing or writing the span, else its crossings.
void PutInPlace(const Chunk& chunk, const Written& written, std::size_t first, std::size_t count,
                const SpanList& spans, std::int64_t poleCount, RunMarks& marks, Feedback& feedback,
                std::string& status) {
  std::size_t mark = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const auto [a, b] = spans[first + k];
    marks.AddLink(a);
    marks.AddLink(b);
    SpanProgress(status, a, poleCount);
    feedback.Status(status);
    for (; mark < chunk.marks.size() && chunk.marks[mark].span == k && !chunk.marks[mark].crossed;
         ++mark)
      marks.MarkTurned(chunk.marks[mark].pole);
    if (k == chunk.ends.size()) std::rethrow_exception(chunk.failure);
    if (k == written.spans) {
      if (written.error) std::rethrow_exception(written.error);
      throw RunFailure("trelin.scm cannot be written");
    }
    for (; mark < chunk.marks.size() && chunk.marks[mark].span == k; ++mark)
      marks.MarkCrossed(chunk.marks[mark].pole);
  }
}

}  // namespace

SpanPole SpanPoleOf(const PoleTable& poles, std::int64_t n) {
  const Pole& p = poles[static_cast<std::size_t>(n)];
  return SpanPole{n, p.x, p.y, p.z, p.rotZ, p.rotX, p.rotY, p.type};
}

std::int64_t DrawSpans(const Settings& settings, const PoleTable& poles, const SpanList& spans,
                       std::uint64_t seed, platform::TextWriter& out, RunMarks& marks,
                       Feedback& feedback, int threads) {
  const std::int64_t poleCount = static_cast<std::int64_t>(poles.size()) - 1;
  const std::size_t chunks = (spans.size() + kChunkSpans - 1) / kChunkSpans;
  std::vector<std::unique_ptr<ChunkDrawer>> drawers;
  drawers.push_back(std::make_unique<ChunkDrawer>(settings, poles, spans, seed, poleCount));
  const std::vector<std::uint64_t> draws = DrawsBefore(*drawers[0], settings, poles, spans, chunks);
  std::string status;
  std::int64_t wires = 0;
  auto draw = [&](std::size_t c, std::size_t worker, Chunk& chunk) {
    const std::size_t first = c * kChunkSpans;
    drawers[worker]->Draw(first, std::min(first + kChunkSpans, spans.size()), draws[c], chunk);
  };
  auto put = [&](const Chunk& chunk, const Written& written, std::size_t c) {
    const std::size_t first = c * kChunkSpans;
    PutInPlace(chunk, written, first, std::min(kChunkSpans, spans.size() - first), spans, poleCount,
               marks, feedback, status);
    wires += chunk.wires;
  };
  if (threads <= 0 || chunks < 2) {
    Chunk chunk;
    for (std::size_t c = 0; c < chunks; ++c) {
      draw(c, 0, chunk);
      put(chunk, WriteChunk(chunk, out), c);
      chunk.Clear();
    }
    return wires;
  }
  for (int t = 1; t < threads; ++t)
    drawers.push_back(std::make_unique<ChunkDrawer>(settings, poles, spans, seed, poleCount));
  OrderedJobs<Chunk> jobs(threads, kChunksAhead * static_cast<std::size_t>(threads));
  for (std::size_t c = 0; c < chunks; ++c)
    jobs.Add(
        [&, c](int worker, Chunk& chunk) { draw(c, static_cast<std::size_t>(worker), chunk); });
  // Chunk c is written while chunk c - 1 is put in place; the writer ends before the jobs.
  ChunkWriter writer(out);
  for (std::size_t c = 0; c <= chunks; ++c) {
    if (c < chunks) writer.Submit(jobs.Wait(c));
    if (c == 0) continue;
    put(jobs.Wait(c - 1), writer.Wait(c - 1), c - 1);
    jobs.Release(c - 1);
  }
  return wires;
}

}  // namespace trelin
