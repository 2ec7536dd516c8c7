#include "engine/scenery/scenery_files.h"

#include <algorithm>
#include <new>

#include "base/text.h"
#include "platform/files.h"
#include "platform/raw_file.h"

namespace trelin {
namespace {

// An include name as the program compares names: "/" written "\", any letter case.
void NormalisedKey(std::string_view name, std::string& key) {
  key.assign(name);
  for (char& c : key) c = c == '/' ? '\\' : LowerAscii(c);
}

}  // namespace

// What reading one file gives: its text where it has parameter marks, else the file parsed.
struct SceneryFiles::Loaded {
  bool ok = false, tooLarge = false, marks = false;
  std::shared_ptr<const std::string> text;
  std::shared_ptr<const ParsedFile> parsed;
};

struct SceneryFiles::Job {
  enum class State { Queued, Running, Done } state = State::Queued;
  Loaded result;
  std::size_t bytes = 0;
  Order order;  // its place in the queue while queued
};

// The parse context of one thread, with its own memory of which names name files, so that
// threads seldom meet at the lock.
class SceneryFiles::Context {
 public:
  explicit Context(SceneryFiles& owner) : owner_(owner) {
    context.types = &owner.settings_.Poles;
    context.poleType = [this](std::string_view name) {
      NormalisedKey(name, key_);
      const auto it = owner_.typeByName_.find(key_);
      return it == owner_.typeByName_.end() ? 0 : it->second;
    };
    context.fileOf = [this](std::string_view name) -> std::int64_t {
      if (IsOwnModule(name) || (!owner_.skipped_.empty() && NamesModule(name, owner_.skipped_)))
        return -1;
      NormalisedKey(name, key_);
      if (const auto it = files_.find(key_); it != files_.end()) return it->second;
      const std::int64_t file = owner_.Find(name);
      NormalisedKey(name, key_);
      files_.emplace(key_, file);
      return file;
    };
  }
  ParseContext context;
  // The memory files are read through, kept from one file to the next.
  TokenBuffer buffer;
  std::string text;  // a small file's bytes

 private:
  SceneryFiles& owner_;
  std::unordered_map<std::string, std::int64_t> files_;  // what Find gave for each name
  std::string key_;
};

SceneryFiles::SceneryFiles(const Settings& settings, int threads) : settings_(settings) {
  const PoleTypeTable& types = settings.Poles;
  std::string key;
  for (int row = types.PoleTypeCount(); row >= 1; --row) {
    NormalisedKey(types.Type(row).ModelName, key);
    typeByName_[key] = row;
  }
  mine_ = std::make_unique<Context>(*this);
  for (int w = 0; w < threads; ++w) workers_.emplace_back([this] { Work(); });
}

SceneryFiles::~SceneryFiles() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  queued_.notify_all();
  for (std::thread& t : workers_) t.join();
}

std::int64_t SceneryFiles::Find(std::string_view name) {
  std::string key;
  NormalisedKey(name, key);
  auto known = [&]() -> std::int64_t {
    const auto it = byName_.find(key);
    if (it == byName_.end()) return -2;
    return entries_[static_cast<std::size_t>(it->second)].length >= 4 ? it->second : -1;
  };
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (const std::int64_t id = known(); id != -2) return id;
  }
  // Found on the disk without the lock: matching the letter case may read whole folders.
  std::string shown(name);
  for (char& c : shown) c = c == '/' ? '\\' : c;
  Entry entry;
  entry.path = platform::ResolvePath(settings_.SimulatorFolder + "scenery\\" + shown);
  entry.length = platform::FileLength(entry.path);
  std::string lowerPath = LowerText(entry.path);
  std::lock_guard<std::mutex> lock(mutex_);
  if (const std::int64_t id = known(); id != -2) return id;  // another thread was quicker
  // Two spellings of one file are one file, so that a cycle through both is seen.
  const auto [byPath, added] =
      byPath_.emplace(std::move(lowerPath), static_cast<std::int64_t>(entries_.size()));
  if (added) entries_.push_back(std::move(entry));
  byName_.emplace(key, byPath->second);
  return known();
}

SceneryFiles::Entry& SceneryFiles::At(std::int64_t id) {
  // Other threads may add entries meanwhile: the lookup under the lock, the entry stays put.
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_[static_cast<std::size_t>(id)];
}

const std::string& SceneryFiles::PathOf(std::int64_t id) {
  return At(id).path;
}

std::int64_t SceneryFiles::LengthOf(std::int64_t id) {
  return At(id).length;
}

std::shared_ptr<const ParsedFile> SceneryFiles::Parse(std::string_view text,
                                                      std::span<const std::string_view> parameters,
                                                      bool marks, Context& context) {
  ParameterTokens tokens(text, parameters, marks);
  auto parsed = std::make_shared<ParsedFile>();
  ParseSceneryFile(tokens, context.context, *parsed);
  return parsed;
}

SceneryFiles::Loaded SceneryFiles::Load(std::int64_t id, Context& context) {
  Loaded loaded;
  platform::RawFile file;
  if (!file.Open(PathOf(id), platform::RawFile::Mode::Read, platform::RawFile::Links::Follow))
    return loaded;
  try {
    // A small file is read whole, so that a template's marks are known before it is parsed; a
    // larger one is parsed as it is read, in the memory of a chunk, and read again with the
    // parameters of every include when it turns out to be a template after all.
    if (LengthOf(id) <= static_cast<std::int64_t>(kKeptBytes)) {
      std::string& text = context.text;
      text.resize(static_cast<std::size_t>(std::max<std::int64_t>(LengthOf(id), 0)));
      loaded.ok = file.ReadAt(0, text.data(), text.size());
      loaded.marks = HasParameterMarks(text);
      if (loaded.ok && loaded.marks)
        loaded.text = std::make_shared<const std::string>(text);
      else if (loaded.ok)
        loaded.parsed = Parse(text, {}, false, context);
      return loaded;
    }
    ParameterTokens tokens(file, {}, false, &context.buffer);
    auto parsed = std::make_shared<ParsedFile>();
    ParseSceneryFile(tokens, context.context, *parsed);
    loaded.ok = !tokens.Failed();
    loaded.marks = tokens.Marks();
    if (loaded.ok && !loaded.marks) loaded.parsed = std::move(parsed);
  } catch (const std::bad_alloc&) {
    // A file too large to hold is passed over like one that cannot be read, and counted.
    loaded = Loaded{};
    loaded.tooLarge = true;
  }
  return loaded;
}

std::shared_ptr<const ParsedFile> SceneryFiles::Streamed(
    std::int64_t id, std::span<const std::string_view> parameters, Context& context) {
  platform::RawFile file;
  if (!file.Open(PathOf(id), platform::RawFile::Mode::Read, platform::RawFile::Links::Follow))
    return nullptr;
  ParameterTokens tokens(file, parameters, true, &context.buffer);
  auto parsed = std::make_shared<ParsedFile>();
  ParseSceneryFile(tokens, context.context, *parsed);
  if (tokens.Failed()) return nullptr;
  return parsed;
}

void SceneryFiles::Work() {
  Context context(*this);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // Files in the making count as ahead too: the memory of a long scenery stays bounded.
    queued_.wait(lock, [&] {
      return stop_ || (!queue_.empty() && aheadBytes_ < kAheadBytes &&
                       aheadFiles_ < kAheadPerThread * workers_.size());
    });
    if (stop_) return;
    const std::int64_t id = queue_.begin()->second;
    queue_.erase(queue_.begin());
    const std::shared_ptr<Job> job = jobs_[id];
    job->state = Job::State::Running;
    ++aheadFiles_;
    lock.unlock();
    Loaded loaded = Load(id, context);
    // The files it includes come in the reading after it: queued in their place, they are
    // mostly parsed before the reading comes to them.
    lock.lock();
    std::size_t added = 0;
    if (loaded.parsed)
      for (std::uint32_t k = 0; k < loaded.parsed->includes.size(); ++k) {
        Order order = job->order;
        order.push_back(k);
        added += Enqueue(loaded.parsed->includes[k].file, std::move(order));
      }
    // This worker takes one; the others wake one each, not all for every job.
    for (std::size_t k = 1; k < added; ++k) queued_.notify_one();
    job->bytes = loaded.parsed ? loaded.parsed->Bytes() : loaded.text ? loaded.text->size() : 0;
    job->result = std::move(loaded);
    job->state = Job::State::Done;
    aheadBytes_ += job->bytes;
    done_.notify_all();
  }
}

bool SceneryFiles::Enqueue(std::int64_t id, Order order) {
  Entry& e = entries_[static_cast<std::size_t>(id)];
  if (const auto it = jobs_.find(id); it != jobs_.end()) {
    Job& job = *it->second;
    if (job.state == Job::State::Queued && order < job.order) {
      queue_.erase({job.order, id});
      job.order = std::move(order);
      queue_.emplace(job.order, id);
    }
    return false;
  }
  // Asked for before (and read, or being read): the reading takes it from there.
  if (e.asked) return false;
  e.asked = true;
  const auto job = std::make_shared<Job>();
  job->order = std::move(order);
  queue_.emplace(job->order, id);
  jobs_.emplace(id, job);
  return true;
}

void SceneryFiles::Prefetch(const std::vector<std::int64_t>& ids, const Order& parent) {
  if (workers_.empty() || ids.empty()) return;
  std::size_t queued = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::uint32_t k = 0; k < ids.size(); ++k) {
      Order order = parent;
      order.push_back(k);
      queued += Enqueue(ids[k], std::move(order));
    }
  }
  for (std::size_t k = 0; k < queued; ++k) queued_.notify_one();
}

std::shared_ptr<const ParsedFile> SceneryFiles::Take(std::int64_t id,
                                                     std::span<const std::string_view> parameters,
                                                     bool& tooLarge) {
  Entry& e = At(id);
  if (e.known && e.marks)
    return e.text ? Parse(*e.text, parameters, true, *mine_) : Streamed(id, parameters, *mine_);
  if (e.parsed) return e.parsed;
  Loaded loaded;
  bool mine = true;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    entries_[static_cast<std::size_t>(id)].asked = true;
    if (const auto it = jobs_.find(id); it != jobs_.end()) {
      const std::shared_ptr<Job> job = it->second;
      if (job->state == Job::State::Queued) {
        queue_.erase({job->order, id});
      } else {
        done_.wait(lock, [&] { return job->state == Job::State::Done; });
        loaded = std::move(job->result);
        aheadBytes_ -= job->bytes;
        --aheadFiles_;
        mine = false;
      }
      jobs_.erase(it);
    }
  }
  if (!mine) queued_.notify_one();  // room for one more ahead
  if (mine) loaded = Load(id, *mine_);
  if (!loaded.ok) {
    tooLarge = loaded.tooLarge;
    return nullptr;
  }
  e.known = true;
  e.marks = loaded.marks;
  if (loaded.marks) {
    e.text = loaded.text;
    return e.text ? Parse(*e.text, parameters, true, *mine_) : Streamed(id, parameters, *mine_);
  }
  if (loaded.parsed->Bytes() <= kKeptBytes) e.parsed = loaded.parsed;
  return loaded.parsed;
}

}  // namespace trelin
