#include "engine/scenery_reader.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <new>

#include "engine/span.h"
#include "engine/wiring_run.h"
#include "platform/files.h"
#include "settings/messages.h"
#include "settings/numbers.h"
#include "settings/text.h"

namespace trelin {
namespace {

// Files up to this size are kept in memory once read, so that a template included many times
// is read from the disk once; up to kCacheBytes in all.
constexpr std::int64_t kCachedFileBytes = 256 << 10;
constexpr std::int64_t kCacheBytes = 64 << 20;

bool IsWord(std::string_view token, std::string_view word) {
  return token.size() == word.size() && EqualNoCase(token, word);
}

// An include name as the program compares names: "/" written "\", any letter case.
void NormalisedKey(std::string_view name, std::string& key) {
  key.assign(name);
  for (char& c : key) c = c == '/' ? '\\' : LowerAscii(c);
}

}  // namespace

struct SceneryReader::File {
  std::string path;          // on this host
  std::int64_t length = -1;  // -1 when there is no such file
  bool cached = false;       // `text` holds the file
  bool marks = false;        // it holds parameter marks: read with the include's parameters
  std::string text;
};

SceneryReader::SceneryReader(const Settings& settings, Feedback& feedback)
    : settings_(settings), feedback_(feedback) {
  const PoleTypeTable& types = settings.Poles;
  for (int row = types.PoleTypeCount(); row >= 1; --row)
    typeByName_[LowerText(types.Type(row).ModelName)] = row;
}

SceneryReader::~SceneryReader() = default;

void SceneryReader::Read(const std::string& selected, SceneryWorld& world, double kinkDegrees) {
  world = SceneryWorld{};
  world.poles.resize(1);
  world_ = &world;
  open_.clear();
  origins_.clear();
  scales_.clear();
  origin_ = Transform{};
  scale_ = Transform{1, 1, 1};
  turn_ = 0, cosTurn_ = 1, sinTurn_ = 0;
  reads_ = 0;
  trackCount_ = 0;
  ReadFile(selected, {}, 0);
  world.tracks.Finish(kinkDegrees);
  world_ = nullptr;
}

std::int64_t SceneryReader::FileOf(std::string_view name) {
  NormalisedKey(name, lower_);
  if (auto it = fileByName_.find(lower_); it != fileByName_.end()) return it->second;
  std::string shown(name);
  for (char& c : shown) c = c == '/' ? '\\' : c;
  const std::string path = platform::ResolvePath(settings_.SimulatorFolder + "scenery\\" + shown);
  // Two spellings of one file are one file, so that a cycle through both is seen.
  const auto [it, added] =
      fileByPath_.emplace(LowerText(path), static_cast<std::int64_t>(files_.size()));
  if (added) {
    File file;
    file.path = path;
    file.length = platform::FileLength(path);
    files_.push_back(std::move(file));
  }
  fileByName_.emplace(lower_, it->second);
  return it->second;
}

bool SceneryReader::LoadText(File& file, std::string& text) {
  std::FILE* in = std::fopen(file.path.c_str(), "rb");
  if (!in) return false;
  bool ok = true;
  try {
    text.resize(static_cast<std::size_t>(file.length));
    text.resize(std::fread(text.data(), 1, text.size(), in));
    ok = !std::ferror(in);
  } catch (const std::bad_alloc&) {
    ok = false;  // a file too large to hold is passed over like one that cannot be read
    ++world_->stats.dropped;
  }
  std::fclose(in);
  if (!ok) return false;
  status_.assign(msg::kReading).append(file.path);
  feedback_.Status(status_);
  ++world_->stats.files;
  world_->stats.bytesIn += static_cast<std::int64_t>(text.size());
  file.marks = HasParameterMarks(text);
  return true;
}

void SceneryReader::ReadFile(std::string_view name, std::span<const std::string_view> parameters,
                             int depth) {
  if (name.empty()) return;
  if (depth > kMaxDepth || reads_ >= kMaxReads) {
    ++world_->stats.dropped;
    return;
  }
  const std::int64_t id = FileOf(name);
  File& file = files_[static_cast<std::size_t>(id)];
  if (file.length < 4) return;
  for (std::int64_t open : open_)
    if (open == id) throw RunFailure("include cycle", msg::kIncludeCycle + std::string(name));
  ++reads_;
  std::string loaded;
  if (!file.cached) {
    if (!LoadText(file, loaded)) return;
    const auto size = static_cast<std::int64_t>(loaded.size());
    if (size <= kCachedFileBytes && cachedBytes_ + size <= kCacheBytes) {
      file.text = std::move(loaded);
      file.cached = true;
      cachedBytes_ += size;
    }
  }
  open_.push_back(id);
  ParameterTokens tokens(file.cached ? std::string_view(file.text) : std::string_view(loaded),
                         parameters, file.marks);
  ReadTokens(tokens, depth);
  open_.pop_back();
}

void SceneryReader::ReadTokens(ParameterTokens& tokens, int depth) {
  std::string_view token;
  RailTrack rail;
  while (tokens.Next(token)) {
    if (IsWord(token, "node")) {
      bool other = false;
      switch (ReadNode(tokens, rail, other)) {
        case NodeResult::Rail:
          AddRail(rail);
          break;
        case NodeResult::Passed:
          world_->stats.otherTracks += other;
          break;
        case NodeResult::Dropped:
          ++world_->stats.dropped;
          break;
      }
    } else if (IsWord(token, "include")) {
      ReadInclude(tokens, depth);
    } else if (const std::string_view end = BlockEndWord(token); !end.empty()) {
      // A trainset holds the nodes of its vehicles: a "node" inside it is no sign of a
      // missing end word.
      if (!SkipToEndWord(tokens, end, !IsWord(token, "trainset"))) ++world_->stats.dropped;
    } else {
      ReadTransform(token, tokens);
    }
  }
}

void SceneryReader::ReadInclude(ParameterTokens& tokens, int depth) {
  std::string_view name, token;
  if (!tokens.Next(name)) {
    ++world_->stats.dropped;
    return;
  }
  // The parameters of each depth keep their buffer: no allocation per include.
  if (static_cast<int>(parameters_.size()) <= depth) parameters_.resize(depth + 1);
  std::vector<std::string_view>& words = parameters_[depth];
  words.assign({"include", name});
  for (;;) {
    if (!tokens.Next(token)) {
      ++world_->stats.dropped;
      return;
    }
    if (IsWord(token, "end")) break;
    // The next include or node where "end" should stand: this one lacks its end word.
    if (IsWord(token, "node") || IsWord(token, "include")) {
      tokens.Unread();
      ++world_->stats.dropped;
      return;
    }
    words.push_back(token);
  }
  if (const int type = PoleTypeOf(name)) {
    AddPole(words, type);
    return;
  }
  ReadFile(name, std::span<const std::string_view>(words).subspan(2), depth + 1);
}

int SceneryReader::PoleTypeOf(std::string_view name) {
  NormalisedKey(name, lower_);
  const auto it = typeByName_.find(lower_);
  return it == typeByName_.end() ? 0 : it->second;
}

void SceneryReader::AddPole(const std::vector<std::string_view>& words, int type) {
  const ParameterSlots& slots = settings_.Poles.Slots(type);
  if (!slots.Usable()) return;
  double v[6] = {0, 0, 0, 0, 0, 0};  // x, z, y, rotation Z, X, Y
  if (slots.ReadEntry(words, v) < 4) return;
  Pole pole;
  try {
    pole.rotZ = NormaliseRotationZ(v[3] + turn_);
  } catch (const RunFailure&) {
    ++world_->stats.dropped;  // no whole rotation: the entry cannot be placed
    return;
  }
  double x = v[0], y = v[2];
  if (turn_ != 0) {
    const double tx = x * cosTurn_ + y * sinTurn_;
    y = -x * sinTurn_ + y * cosTurn_;
    x = tx;
  }
  pole.x = x * scale_.x + origin_.x;
  pole.z = v[1] * scale_.h + origin_.h;
  pole.y = y * scale_.y + origin_.y;
  pole.rotX = v[4];
  pole.rotY = v[5];
  pole.type = type;
  world_->poles.push_back(pole);
}

void SceneryReader::AddRail(const RailTrack& rail) {
  ++world_->stats.tracks;
  for (int k = 0; k < rail.paths; ++k) {
    BezierPath path = rail.path[k];
    const double offset[3] = {origin_.x, origin_.h, origin_.y};
    for (int c = 0; c < 3; ++c) {
      path.p1[c] += offset[c];
      path.p2[c] += offset[c];
    }
    world_->tracks.AddPath(path, trackCount_, rail.kind[k]);
  }
  ++trackCount_;
}

bool SceneryReader::ReadTriple(ParameterTokens& tokens, double (&v)[3]) {
  std::string_view token;
  for (double& value : v) {
    if (!tokens.Next(token)) return false;
    if (!ReadSceneryNumber(token, value)) {
      tokens.Unread();  // perhaps the next node: read it again
      return false;
    }
  }
  return true;
}

void SceneryReader::ReadTransform(std::string_view keyword, ParameterTokens& tokens) {
  double v[3] = {0, 0, 0};
  ReaderStats& stats = world_->stats;
  if (IsWord(keyword, "origin")) {
    // A bad origin still opens a block, so that its endorigin closes that block only.
    if (!ReadTriple(tokens, v)) ++stats.dropped, v[0] = v[1] = v[2] = 0;
    origins_.push_back(origin_);
    origin_ = {origin_.x + v[0], origin_.h + v[1], origin_.y + v[2]};
  } else if (IsWord(keyword, "endorigin") || IsWord(keyword, "endscale")) {
    std::vector<Transform>& stack = IsWord(keyword, "endorigin") ? origins_ : scales_;
    if (stack.empty()) {
      ++stats.dropped;
      return;
    }
    (&stack == &origins_ ? origin_ : scale_) = stack.back();
    stack.pop_back();
  } else if (IsWord(keyword, "rotate")) {
    if (!ReadTriple(tokens, v)) {
      ++stats.dropped;
      return;
    }
    turn_ = v[1];
    cosTurn_ = std::cos(DegToRad(turn_));
    sinTurn_ = std::sin(DegToRad(turn_));
  } else if (IsWord(keyword, "scale")) {
    if (!ReadTriple(tokens, v)) ++stats.dropped, v[0] = v[1] = v[2] = 1;
    scales_.push_back(scale_);
    scale_ = {scale_.x * v[0], scale_.h * v[1], scale_.y * v[2]};
  }
  // Any other word at the top level is passed over by itself.
}

}  // namespace trelin
