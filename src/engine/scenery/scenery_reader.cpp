/*
 * Walks the parsed files depth first from the selected one and places what each step gives into
 * one world, so that everything comes out in reading order. Read sets the state up, ReadFile takes
 * one parsed file and hands it to Place, and Place goes back to ReadFile at an include. The
 * transforms and their stacks belong to the reader, not to a file: an origin, scale or rotate left
 * in force by an included file still holds after it. Budgets are running totals over the whole
 * reading, and passing one ends it with an exception.
 */
#include "engine/scenery/scenery_reader.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/ordered_jobs.h"
#include "engine/scenery/scenery_files.h"

namespace trelin {

// The reader's files are SceneryFiles; the name keeps the header free of its threads.
class SceneryReader::Files : public SceneryFiles {
 public:
  using SceneryFiles::SceneryFiles;
  std::vector<char> announced;  // by id: its progress text has been shown
};

SceneryReader::SceneryReader(const Settings& settings, Feedback& feedback, int threads)
    : settings_(settings), feedback_(feedback), threads_(threads) {}

// Defined here, where Files is a complete type: the unique_ptr cannot delete it from the header.
SceneryReader::~SceneryReader() = default;

void SceneryReader::Read(const std::string& selected, SceneryWorld& world, double kinkDegrees) {
  world = SceneryWorld{};
  world.poles.resize(1);
  world_ = &world;
  files_ = std::make_unique<Files>(settings_, threads_);
  open_.clear();
  order_.clear();
  origins_.clear();
  scales_.clear();
  origin_ = Transform{};
  scale_ = Transform{1, 1, 1};
  turn_ = 0, cosTurn_ = 1, sinTurn_ = 0;
  placed_ = {};
  trimmedAt_ = 0;
  trackCount_ = 0;
  files_->SkipModule(skipped_);
  try {
    if (!selected.empty()) ReadFile(files_->Find(selected), selected, {}, 0);
  } catch (...) {
    // The world keeps what was placed before the failure, its ends unjoined; only the reader's own
    // hold on it is dropped, so that no pointer to the caller's object stays behind.
    files_.reset();
    placed_ = {};
    world_ = nullptr;
    throw;
  }
  // The files and the table of placed tracks are let go before the joining, so that their memory
  // is not held during it.
  files_.reset();
  placed_ = {};
  if (joinEnds_) world.tracks.Finish(kinkDegrees, threads_);
  ReturnFreedMemory();
  world_ = nullptr;
}

void SceneryReader::ReadFile(std::int64_t id, std::string_view name,
                             std::span<const std::string_view> parameters, int depth) {
  // The selected file has depth 0, so a chain of 129 files is read and an include at depth 129 is
  // dropped.
  if (depth > kMaxDepth) {
    ++world_->stats.dropped;
    return;
  }
  if (id < 0) return;
  // Only the chain of open files is searched: a template included twice side by side is no cycle.
  for (std::int64_t open : open_)
    if (open == id) throw RunFailure("include cycle", msg::kIncludeCycle + std::string(name));
  ReaderStats& stats = world_->stats;
  if (++stats.readings > budget_.readings) TooLarge(msg::kTooManyReadings, budget_.readings);
  stats.bytesRead += files_->LengthOf(id);
  if (stats.bytesRead > budget_.bytes) TooLarge(msg::kTooManyBytes, budget_.bytes);
  bool tooLarge = false;
  // Held until Place returns, since the names and parameters passed to nested readings are views
  // into this file's includes.
  const std::shared_ptr<const ParsedFile> file = files_->Take(id, parameters, tooLarge);
  if (!file) {
    world_->stats.dropped += tooLarge;
    return;
  }
  std::vector<char>& announced = files_->announced;
  // A file read again finds its flag set and adds nothing to files and bytesIn, while readings and
  // bytesRead above have counted it once more.
  if (announced.size() <= static_cast<std::size_t>(id)) announced.resize(id + 1, 0);
  if (!announced[static_cast<std::size_t>(id)]) {
    announced[static_cast<std::size_t>(id)] = 1;
    feedback_.ShowProgress({Phase::Reading, 0, 0, files_->PathOf(id)});
    ++world_->stats.files;
    world_->stats.bytesIn += files_->LengthOf(id);
    // The files are read and parsed on threads of their own, whose freed memory the allocator
    // keeps for them: given back now and then, it does not pile up over a large scenery.
    if (world_->stats.bytesIn - trimmedAt_ > kReturnEvery) {
      trimmedAt_ = world_->stats.bytesIn;
      ReturnFreedMemory();
    }
  }
  // The files it includes are read ahead while this one is placed.
  std::vector<std::int64_t> children;
  // One element for each include, in order, so that a position here is the same index that Place
  // pushes onto order_.
  for (const ParsedFile::Include& include : file->includes) children.push_back(include.file);
  files_->Prefetch(children, order_);
  // An exception skips the pops here and in Place; Read clears both lists when it starts.
  open_.push_back(id);
  Place(*file, depth);
  open_.pop_back();
}

void SceneryReader::Place(const ParsedFile& file, int depth) {
  std::vector<std::string_view> parameters;
  for (const ParsedFile::Entry& entry : file.entries) {
    switch (entry.step) {
      case ParsedFile::Step::Pole:
        AddPole(file.poles[entry.index]);
        break;
      case ParsedFile::Step::Rail:
        AddRail(file, file.rails[entry.index]);
        break;
      case ParsedFile::Step::Include: {
        const ParsedFile::Include& include = file.includes[entry.index];
        parameters.assign(include.parameters.begin(), include.parameters.end());
        order_.push_back(entry.index);
        ReadFile(include.file, include.name, parameters, depth + 1);
        order_.pop_back();
        break;
      }
      case ParsedFile::Step::Traction:
        AddTraction(file.traction[entry.index]);
        break;
      case ParsedFile::Step::PowerSource:
        AddSource(file.sources[entry.index]);
        break;
      // The end words have index 0 but no value of their own: values may be empty and must not be
      // indexed for them.
      case ParsedFile::Step::EndOrigin:
      case ParsedFile::Step::EndScale:
        Apply(entry.step, {0, 0, 0});
        break;
      default:
        Apply(entry.step, file.values[entry.index]);
        break;
    }
  }
  // Added at every reading: a template with one bad node, included three times, counts three.
  world_->stats.dropped += file.dropped;
  world_->stats.otherTracks += file.otherTracks;
}

void SceneryReader::AddPole(const ParsedFile::PoleEntry& entry) {
  Pole pole;
  const std::optional<double> rotZ = NormaliseRotationZ(entry.v[3] + turn_);
  if (!rotZ) {
    ++world_->stats.dropped;  // no whole rotation: the entry cannot be placed
    return;
  }
  pole.rotZ = *rotZ;
  double x = entry.v[0], y = entry.v[2];
  // The position is turned first, then scaled, then moved. With a turn of 90, a scale of 2 and an
  // origin x of 100, the point (0, 10) turns to (10, 0) and its x becomes 10 * 2 + 100 = 120. The
  // old x is still needed for y, hence tx.
  if (turn_ != 0) {
    const double tx = x * cosTurn_ + y * sinTurn_;
    y = -x * sinTurn_ + y * cosTurn_;
    x = tx;
  }
  pole.x = x * scale_.x + origin_.x;
  pole.z = entry.v[1] * scale_.h + origin_.h;
  pole.y = y * scale_.y + origin_.y;
  pole.rotX = entry.v[4];
  pole.rotY = entry.v[5];
  pole.type = entry.type;
  // The size counts the unused row 0: with a budget of 2 it is 3 once two poles are placed, and
  // the third throws.
  if (static_cast<std::int64_t>(world_->poles.size()) > budget_.poles)
    TooLarge(msg::kTooManyPoles, budget_.poles);
  GrowFourfold(world_->poles, 1);
  world_->poles.push_back(pole);
}

void SceneryReader::AddRail(const ParsedFile& file, const ParsedFile::Rail& rail) {
  std::size_t points = 0;
  for (std::uint32_t k = 0; k < rail.paths; ++k)
    points += file.tracks.PointCount(rail.firstPath + k);
  // Comes before the counting, so that a repeated track uses up none of the points budget. When it
  // returns false it has noted the network's present end as this rail's first path, so the rail's
  // paths must be the next ones appended.
  if (PlacedBefore(file, rail)) {
    ++world_->stats.dropped;
    return;
  }
  const auto most = std::min<std::int64_t>(budget_.points, TrackNetwork::kMostPoints);
  world_->stats.points += static_cast<std::int64_t>(points);
  if (world_->stats.points > most) TooLarge(msg::kTooManyPoints, most);
  ++world_->stats.tracks;
  for (std::uint32_t k = 0; k < rail.paths; ++k)
    world_->tracks.Append(file.tracks, rail.firstPath + k, origin_.x, origin_.y, trackCount_,
                          origin_.h);
  // A rail without paths takes a name and a number too, which keeps the names in step with the
  // track numbers.
  if (keepNames_) world_->trackNames.emplace_back(file.NameOf(rail));
  ++trackCount_;
}

bool SceneryReader::PlacedBefore(const ParsedFile& file, const ParsedFile::Rail& rail) {
  if (rail.paths == 0) return false;
  // The rail's place by its first path's: its other paths are placed with it.
  std::uint64_t key =
      file.tracks.PlacedKey(rail.shape, rail.firstPath, origin_.x, origin_.y, origin_.h);
  key |= 1;  // never the empty slot's
  const TrackNetwork& net = world_->tracks;
  // Equal keys are only a hint; the paths themselves decide. They must also share one track
  // number, so that a switch does not match two neighbouring tracks of one path each.
  auto same = [&](std::uint32_t first) {
    for (std::uint32_t k = 0; k < rail.paths; ++k)
      if (first + k >= net.Paths() || net.TrackOf(first + k) != net.TrackOf(first) ||
          !net.SameAsPlaced(first + k, file.tracks, rail.firstPath + k, origin_.x, origin_.y,
                            origin_.h))
        return false;
    return true;
  };
  PlacedTracks& t = placed_;
  // Starts at 1024 slots and doubles when the 513th track comes (2 * 513 > 1024). The size stays a
  // power of two, which the mask needs, and at least half the slots stay empty, which ends every
  // probe.
  if (2 * (t.count + 1) > t.keys.size()) {
    PlacedTracks grown;
    grown.keys.assign(std::max<std::size_t>(1024, 2 * t.keys.size()), 0);
    grown.firsts.assign(grown.keys.size(), 0);
    const std::size_t mask = grown.keys.size() - 1;
    for (std::size_t i = 0; i < t.keys.size(); ++i) {
      if (!t.keys[i]) continue;
      // Keys are not compared here: different tracks with equal keys each keep a slot.
      std::size_t at = t.keys[i] & mask;
      while (grown.keys[at]) at = (at + 1) & mask;
      grown.keys[at] = t.keys[i];
      grown.firsts[at] = t.firsts[i];
    }
    grown.count = t.count;
    t = std::move(grown);
  }
  const std::size_t mask = t.keys.size() - 1;
  std::size_t at = key & mask;
  for (; t.keys[at]; at = (at + 1) & mask)
    if (t.keys[at] == key && same(t.firsts[at])) return true;
  t.keys[at] = key;
  t.firsts[at] = static_cast<std::uint32_t>(net.Paths());
  ++t.count;
  return false;
}

void SceneryReader::TooLarge(const char* what, std::int64_t limit) {
  throw RunFailure("the scenery is beyond the reader's budget",
                   msg::kSceneryTooLarge + std::to_string(limit) + what);
}

// Taken by value, because the parsed file is shared and may be placed again under another origin.
void SceneryReader::AddTraction(TractionNode node) {
  for (auto* end : {&node.contact, &node.messenger})
    for (auto& p : *end) {
      p[0] += origin_.x;
      p[1] += origin_.h;
      p[2] += origin_.y;
    }
  GrowFourfold(world_->traction, 1);
  world_->traction.push_back(std::move(node));
}

void SceneryReader::AddSource(PowerSourceNode node) {
  node.at[0] += origin_.x;
  node.at[1] += origin_.h;
  node.at[2] += origin_.y;
  world_->sources.push_back(std::move(node));
}

void SceneryReader::Apply(ParsedFile::Step step, const std::array<double, 3>& v) {
  switch (step) {
    case ParsedFile::Step::Origin:
      origins_.push_back(origin_);
      // Nested origins add up, neither turned nor scaled: 5 inside 100 gives 105, and endorigin
      // brings back 100.
      origin_ = {origin_.x + v[0], origin_.h + v[1], origin_.y + v[2]};
      break;
    case ParsedFile::Step::Scale:
      scales_.push_back(scale_);
      scale_ = {scale_.x * v[0], scale_.h * v[1], scale_.y * v[2]};
      break;
    case ParsedFile::Step::EndOrigin:
    case ParsedFile::Step::EndScale: {
      // Two stacks, so that an endscale never closes an origin, however the blocks overlap.
      std::vector<Transform>& stack = step == ParsedFile::Step::EndOrigin ? origins_ : scales_;
      if (stack.empty()) {
        ++world_->stats.dropped;
        return;
      }
      (step == ParsedFile::Step::EndOrigin ? origin_ : scale_) = stack.back();
      stack.pop_back();
      break;
    }
    case ParsedFile::Step::Rotate:
      // Replaces the rotate before it instead of adding to it, and has no end word: it holds until
      // the next rotate. Only the second value counts.
      turn_ = v[1];
      cosTurn_ = std::cos(DegToRad(turn_));
      sinTurn_ = std::sin(DegToRad(turn_));
      break;
    default:
      break;
  }
}

}  // namespace trelin
