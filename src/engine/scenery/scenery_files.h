#pragma once
// The files of a scenery for its reader: which file an include name names, and each file read
// and parsed, on a few threads ahead of the reading order when asked to, or at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/scenery/scenery_parse.h"
#include "settings/settings.h"

namespace trelin {

class SceneryFiles {
 public:
  // Files up to this size stay parsed in memory once read; those with parameter marks stay as
  // text (they are templates, read with other parameters at every include). Larger files are
  // read a chunk at a time, templates again at every include.
  static constexpr std::size_t kKeptBytes = 64 << 10;
  // Parsed files waiting to be taken hold at most about this much memory, and are at most
  // kAheadPerThread times the threads.
  static constexpr std::size_t kAheadBytes = 64 << 20;
  static constexpr std::size_t kAheadPerThread = 8;

  SceneryFiles(const Settings& settings, int threads);
  ~SceneryFiles();
  SceneryFiles(const SceneryFiles&) = delete;
  SceneryFiles& operator=(const SceneryFiles&) = delete;

  // The file an include name names (relative to the scenery folder, any letter case, "/" or
  // "\"), or -1 when there is none of 4 bytes or more. Any thread.
  std::int64_t Find(std::string_view name);
  const std::string& PathOf(std::int64_t id);
  // Includes of the module `module` (NamesModule) name no file, as the wire module's; set
  // before the first Prefetch.
  void SkipModule(std::string module) { skipped_ = std::move(module); }
  std::int64_t LengthOf(std::int64_t id);

  // Where a file comes in the reading: the numbers of the includes that lead to it, from the
  // selected file down; files are read ahead in this order (the first place counts for a
  // file met twice).
  using Order = std::vector<std::uint32_t>;

  // Reads and parses these files ahead: the includes of the file at `parent`, in their order
  // (the k-th at `parent` + k), along with the files they include.
  void Prefetch(const std::vector<std::int64_t>& ids, const Order& parent);
  // File `id` parsed with `parameters` (which matter only where it has parameter marks); null
  // when it cannot be read (or is too large to hold: `tooLarge` is set then).
  std::shared_ptr<const ParsedFile> Take(std::int64_t id,
                                         std::span<const std::string_view> parameters,
                                         bool& tooLarge);

 private:
  struct Entry {
    std::string path;
    std::int64_t length = -1;
    bool asked = false;                 // under the lock: a job was made for it, or it was taken
    bool marks = false, known = false;  // known: read once, `marks` tells how it reads
    std::shared_ptr<const std::string> text;   // of a file with marks
    std::shared_ptr<const ParsedFile> parsed;  // of a small file without
  };
  struct Job;
  struct Loaded;
  class Context;
  std::string skipped_;

  Entry& At(std::int64_t id);
  // Under the lock: file `id` is to be read ahead at `order` (sooner, when it waits already).
  // True when a job was made for it.
  bool Enqueue(std::int64_t id, Order order);
  Loaded Load(std::int64_t id, Context& context);
  // A template too large to keep, read again from the file with `parameters`.
  std::shared_ptr<const ParsedFile> Streamed(std::int64_t id,
                                             std::span<const std::string_view> parameters,
                                             Context& context);
  void Work();
  std::shared_ptr<const ParsedFile> Parse(std::string_view text,
                                          std::span<const std::string_view> parameters, bool marks,
                                          Context& context);

  const Settings& settings_;
  std::unordered_map<std::string, int> typeByName_;  // model name, lower case
  std::mutex mutex_;
  std::condition_variable queued_, done_;
  std::deque<Entry> entries_;                             // by id; stays in place
  std::unordered_map<std::string, std::int64_t> byName_;  // normalised, lower case
  std::unordered_map<std::string, std::int64_t> byPath_;  // resolved, lower case
  std::unordered_map<std::int64_t, std::shared_ptr<Job>> jobs_;
  std::set<std::pair<Order, std::int64_t>> queue_;  // the first in reading order first
  std::size_t aheadBytes_ = 0, aheadFiles_ = 0;
  bool stop_ = false;
  std::unique_ptr<Context> mine_;  // the calling thread's
  std::vector<std::thread> workers_;
};

}  // namespace trelin
