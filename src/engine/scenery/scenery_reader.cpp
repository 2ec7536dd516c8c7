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
  reads_ = 0;
  trimmedAt_ = 0;
  trackCount_ = 0;
  skippedId_ = skipped_.empty() ? -1 : files_->Find(skipped_);
  try {
    if (!selected.empty()) ReadFile(files_->Find(selected), selected, {}, 0);
  } catch (...) {
    files_.reset();
    world_ = nullptr;
    throw;
  }
  files_.reset();
  if (joinEnds_) world.tracks.Finish(kinkDegrees, threads_);
  ReturnFreedMemory();
  world_ = nullptr;
}

void SceneryReader::ReadFile(std::int64_t id, std::string_view name,
                             std::span<const std::string_view> parameters, int depth) {
  if (depth > kMaxDepth || reads_ >= kMaxReads) {
    ++world_->stats.dropped;
    return;
  }
  if (id < 0 || id == skippedId_) return;
  for (std::int64_t open : open_)
    if (open == id) throw RunFailure("include cycle", msg::kIncludeCycle + std::string(name));
  ++reads_;
  bool tooLarge = false;
  const std::shared_ptr<const ParsedFile> file = files_->Take(id, parameters, tooLarge);
  if (!file) {
    world_->stats.dropped += tooLarge;
    return;
  }
  std::vector<char>& announced = files_->announced;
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
  for (const ParsedFile::Include& include : file->includes) children.push_back(include.file);
  files_->Prefetch(children, order_);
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
      case ParsedFile::Step::EndOrigin:
      case ParsedFile::Step::EndScale:
        Apply(entry.step, {0, 0, 0});
        break;
      default:
        Apply(entry.step, file.values[entry.index]);
        break;
    }
  }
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
  GrowFourfold(world_->poles, 1);
  world_->poles.push_back(pole);
}

void SceneryReader::AddRail(const ParsedFile& file, const ParsedFile::Rail& rail) {
  std::size_t points = 0;
  for (std::uint32_t k = 0; k < rail.paths; ++k)
    points += file.tracks.PointCount(rail.firstPath + k);
  // Templates within templates can place more track than any memory holds, or than a run
  // should take: beyond a budget that follows the bytes read the rest is cut.
  const auto budget = std::min<std::size_t>(
      TrackNetwork::kMostPoints,
      pointsBase_ + pointsPerByte_ * static_cast<std::size_t>(world_->stats.bytesIn));
  if (world_->tracks.PointsHeld() + points > budget) {
    ++world_->stats.dropped;
    return;
  }
  ++world_->stats.tracks;
  for (std::uint32_t k = 0; k < rail.paths; ++k)
    world_->tracks.Append(file.tracks, rail.firstPath + k, origin_.x, origin_.y, trackCount_,
                          origin_.h);
  if (keepNames_) world_->trackNames.emplace_back(file.NameOf(rail));
  ++trackCount_;
}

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
      origin_ = {origin_.x + v[0], origin_.h + v[1], origin_.y + v[2]};
      break;
    case ParsedFile::Step::Scale:
      scales_.push_back(scale_);
      scale_ = {scale_.x * v[0], scale_.h * v[1], scale_.y * v[2]};
      break;
    case ParsedFile::Step::EndOrigin:
    case ParsedFile::Step::EndScale: {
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
      turn_ = v[1];
      cosTurn_ = std::cos(DegToRad(turn_));
      sinTurn_ = std::sin(DegToRad(turn_));
      break;
    default:
      break;
  }
}

}  // namespace trelin
