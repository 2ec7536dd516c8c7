#include "plan/plan_reading.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "base/messages.h"
#include "base/ordered_jobs.h"
#include "editing/comment_pairs.h"
#include "engine/records/program_files.h"
#include "engine/records/run_record.h"
#include "plan/plan_tracks.h"
#include "platform/files.h"
#include "platform/raw_file.h"
#include "platform/recovery.h"

namespace trelin::plan {
namespace {

constexpr std::int64_t kChunk = 1 << 20;  // bytes of trelin.scm per job: its copy stays in cache

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

// The pairs that one part of trelin.scm names, in file order, as (a << 32) | b of pole
// indices, a < b.
struct ChunkPairs {
  std::vector<std::uint64_t> pairs;
  std::int64_t bad = 0;
  bool failed = false;
  void Clear() {
    pairs.clear();
    bad = 0;
    failed = false;
  }
};

// One thread's reader of the committed content of trelin.scm: its own buffer over the shared
// file. A part holds the lines that begin in it; a comment line that runs on past its end is
// completed from the file.
class ChunkScanner {
 public:
  ChunkScanner(const platform::RawFile& file, const platform::FileView& view, std::int64_t length,
               std::size_t poles)
      : file_(file), view_(view), length_(length), poles_(poles) {}

  void Scan(std::int64_t offset, std::int64_t length, ChunkPairs& out) {
    // One byte before the part tells whether its first byte begins a line.
    const std::int64_t from = offset > 0 ? offset - 1 : 0;
    const auto size = static_cast<std::size_t>(offset + length - from);
    if (buffer_.size() < size) buffer_.resize(size);
    if (!Read(from, buffer_.data(), size)) {
      out.failed = true;
      return;
    }
    const char* data = buffer_.data();
    const char* end = data + size;
    const char* p = data;
    if (offset > 0) {
      ++p;
      if (!IsLineEnd(data[0])) p = NextLine(p, end);
    }
    for (; p < end; p = NextLine(p, end)) {
      p = static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(end - p)));
      if (!p) break;
      if (p > data && !IsLineEnd(p[-1])) continue;
      p = TakeLine(p, end, offset + length, out);
    }
  }

 private:
  bool Read(std::int64_t offset, char* bytes, std::size_t size) const {
    if (!file_.ReadAt(offset, bytes, size)) return false;
    view_.Apply(offset, bytes, size);
    return true;
  }

  // The first byte after the next line end at or after `p`, or `end`.
  static const char* NextLine(const char* p, const char* end) {
    while (p < end && !IsLineEnd(*p)) ++p;
    while (p < end && IsLineEnd(*p)) ++p;
    return p;
  }

  // Reads the line that begins at `p`, completing it from the file past the part's end at
  // `partEnd`; gives where the search goes on.
  const char* TakeLine(const char* p, const char* end, std::int64_t partEnd, ChunkPairs& out) {
    const char* e = p;
    while (e < end && !IsLineEnd(*e)) ++e;
    if (e < end) {
      Parse(std::string_view(p, static_cast<std::size_t>(e - p)), out);
      return e;
    }
    std::string line(p, end);
    char more[4096];
    for (std::int64_t at = partEnd; at < length_;) {
      const auto n = static_cast<std::size_t>(std::min<std::int64_t>(sizeof more, length_ - at));
      if (!Read(at, more, n)) {
        out.failed = true;
        return end;
      }
      char* stop = std::find_if(more, more + n, IsLineEnd);
      line.append(more, stop);
      if (stop < more + n) break;
      at += static_cast<std::int64_t>(n);
    }
    Parse(line, out);
    return end;
  }

  void Parse(std::string_view line, ChunkPairs& out) {
    if (!editing::IsCommentLine(line)) return;
    std::int64_t a = 0, b = 0;
    // Pole indices are kept in 32 bits; dane.bin never holds that many records.
    const auto limit = static_cast<std::int64_t>(std::min<std::size_t>(poles_, 0xFFFFFFFFu)) + 1;
    if (!editing::SpanIds(line, a, b) || a < 2 || b < 2 || a > limit || b > limit) {
      ++out.bad;
      return;
    }
    if (a > b) std::swap(a, b);
    const std::uint64_t pair = (static_cast<std::uint64_t>(a - 2) << 32) | std::uint64_t(b - 2);
    // A span of many declarations repeats its comment line: keep one.
    if (out.pairs.empty() || out.pairs.back() != pair) out.pairs.push_back(pair);
  }

  const platform::RawFile& file_;
  const platform::FileView& view_;
  std::int64_t length_;
  std::size_t poles_;
  std::vector<char> buffer_;
};

void Merge(const ChunkPairs& part, std::vector<std::uint64_t>& pairs, std::int64_t& bad) {
  auto from = part.pairs.begin();
  if (from != part.pairs.end() && !pairs.empty() && pairs.back() == *from) ++from;
  pairs.insert(pairs.end(), from, part.pairs.end());
  bad += part.bad;
}

// The parts of the file, scanned on `threads` threads (or this one) and merged in order.
bool ScanParts(const platform::RawFile& file, const platform::FileView& view, std::int64_t length,
               std::size_t poles, int threads, std::vector<std::uint64_t>& pairs,
               std::int64_t& bad) {
  const std::int64_t parts = (length + kChunk - 1) / kChunk;
  auto part = [&](std::int64_t i) { return std::min(kChunk, length - i * kChunk); };
  bool ok = true;
  if (threads < 1 || parts < 2) {
    ChunkScanner scanner(file, view, length, poles);
    ChunkPairs result;
    for (std::int64_t i = 0; i < parts && ok; ++i) {
      result.Clear();
      scanner.Scan(i * kChunk, part(i), result);
      ok = !result.failed;
      Merge(result, pairs, bad);
    }
    return ok;
  }
  std::vector<std::unique_ptr<ChunkScanner>> scanners;
  for (int w = 0; w < threads; ++w)
    scanners.push_back(std::make_unique<ChunkScanner>(file, view, length, poles));
  OrderedJobs<ChunkPairs> jobs(threads, static_cast<std::size_t>(threads) * 4);
  for (std::int64_t i = 0; i < parts; ++i)
    jobs.Add(
        [&, i](int worker, ChunkPairs& out) { scanners[worker]->Scan(i * kChunk, part(i), out); });
  for (std::int64_t i = 0; i < parts; ++i) {
    const ChunkPairs& result = jobs.Wait(static_cast<std::size_t>(i));
    ok = ok && !result.failed;
    Merge(result, pairs, bad);
    jobs.Release(static_cast<std::size_t>(i));
  }
  return ok;
}

}  // namespace

bool ReadPlanPoles(const platform::FileView& view, std::vector<PlanPole>& poles,
                   const platform::FileView& roles) {
  poles.clear();
  PoleDataFile data;
  if (!data.OpenView(view)) return false;
  const PoleProblems problems(view, roles);
  poles.reserve(static_cast<std::size_t>(data.RecordCount()));
  PoleRecord record;
  for (std::int64_t n = 1; n <= data.RecordCount() && data.Read(n, record); ++n)
    poles.push_back(PlanModel::PoleOf(record, problems.RoleOf(n)));
  return data.Ok();
}

bool ReadPlanSpans(const platform::FileView& view, std::size_t poleCount,
                   std::vector<PlanSpan>& spans, std::int64_t& badComments, int threads) {
  spans.clear();
  badComments = 0;
  // A committed change that deletes the file, or no file: no spans.
  if (view.path.empty() || platform::KindOf(view.path) == platform::PathKind::Missing) return true;
  platform::RawFile file;
  if (!file.Open(view.path, platform::RawFile::Mode::Read)) return false;
  const std::int64_t length = file.Size();
  if (length < 0) return false;
  std::vector<std::uint64_t> pairs;
  if (length > 0 && !ScanParts(file, view, length, poleCount, threads, pairs, badComments))
    return false;
  // A whole-scenery run writes its spans in order; manual wiring appends a span anywhere.
  if (!std::is_sorted(pairs.begin(), pairs.end())) std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  spans.resize(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i)
    spans[i] = {static_cast<std::uint32_t>(pairs[i] >> 32), static_cast<std::uint32_t>(pairs[i])};
  return true;
}

PlanLoad LoadPlan(const std::string& folder, PlanModel& model, int threads, bool withTracks,
                  TractionLayer* traction) {
  model = PlanModel{};
  // What a change that a killed command committed makes of the files, though nothing here
  // settles it.
  const platform::FileView data = PoleDataView(folder);
  const platform::FileView module = platform::CommittedView(folder, ModulePath(folder));
  for (const std::string& path : {data.path, module.path})
    if (std::string unusable = UnusableFile(path); !path.empty() && !unusable.empty())
      return {unusable};
  if (data.path.empty() || !platform::FileExists(data.path)) return {msg::kNoData};
  if (!PoleDataHasData(data.path)) return {msg::kEmptyData};
  if (PoleDataTooLarge(data.path)) return {msg::kDataTooLarge};
  // The records on a thread of their own while the spans are read: the spans need only their
  // count, which the file's length gives.
  bool polesRead = false;
  std::thread poles([&] {
    try {
      polesRead = ReadPlanPoles(data, model.poles, PoleRolesView(folder));
    } catch (const std::bad_alloc&) {
      model.poles = {};  // more records than memory: as good as unreadable
    }
  });
  // The tracks of the recorded scenery meanwhile too, and the traction checks.
  std::thread tracks([&] {
    if (withTracks) model.tracks = ReadPlanTracks(folder, threads);
  });
  editing::ModuleTractionCheck check;
  bool tractionRead = true;
  std::thread checks([&] {
    try {
      tractionRead = editing::CheckModuleTraction(folder, check, threads);
    } catch (const std::bad_alloc&) {
      tractionRead = false;
    }
  });
  const auto count = static_cast<std::size_t>(PoleRecordCount(data.path));
  bool spansRead = false;
  try {
    spansRead = ReadPlanSpans(module, count, model.spans, model.badComments, threads);
  } catch (const std::bad_alloc&) {
    model.spans = {};
  }
  poles.join();
  tracks.join();
  checks.join();
  // The file may have changed between its length and its reading: the spans must name poles
  // that were read.
  if (polesRead && model.poles.size() < count) polesRead = false;
  if (!polesRead) return {std::string(msg::kCannotRead) + data.path, true};
  if (!spansRead || !tractionRead) return {std::string(msg::kCannotRead) + module.path, true};
  if (const auto record = ReadRunRecord(platform::CommittedView(folder, RunRecordPath(folder))))
    model.MarkPlaced(record->placedFrom, record->placed);
  TractionLayer layer = MakeTractionLayer(check, model.poles.size());
  model.tractionWires = static_cast<std::int64_t>(layer.wires.size());
  for (std::size_t index : layer.problemPoles) model.poles[index].traction = true;
  if (traction) *traction = std::move(layer);
  model.UpdateBounds();
  return {};
}

std::string PlanFilesStamp(const std::string& folder) {
  std::string stamp;
  for (const std::string& path : {PoleDataPath(folder), ModulePath(folder)}) {
    stamp += std::to_string(platform::FileLength(path)) + ':' +
             std::to_string(platform::FileWriteTime(path)) + ';';
  }
  return stamp;
}

}  // namespace trelin::plan
