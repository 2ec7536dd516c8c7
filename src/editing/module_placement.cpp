#include "editing/module_placement.h"

#include <cstdio>
#include <map>
#include <optional>

#include "base/text.h"
#include "engine/scenery/scenery_files.h"
#include "engine/scenery/scenery_nodes.h"
#include "engine/scenery/scenery_tokens.h"

namespace trelin::editing {
namespace {

constexpr int kMostDepth = 128;  // as the scenery reader

// What a file read in by an include leaves behind: the rotate it ends with, if it has one, and
// the traction nodes it places (those of the files it reads in counted).
struct FileEffect {
  std::optional<bool> rotated;
  std::int64_t traction = 0;
};

bool SameModule(std::string_view name, std::string_view module) {
  std::string a(name), b(module);
  for (std::string* s : {&a, &b})
    for (char& c : *s) c = c == '/' ? '\\' : c;
  return EqualNoCase(a, b);
}

class PlacementWalk {
 public:
  PlacementWalk(const Settings& settings, std::string_view module)
      : files_(settings, 0), module_(module) {}

  // Reads one file's tokens; with `top` the selected file, whose places are recorded in `out`.
  FileEffect Walk(std::string_view text, int depth, SceneryPlacement* top) {
    FileEffect effect;
    ParameterTokens tokens(text, {}, false);
    std::string_view token;
    int origins = 0, scales = 0;
    bool open = false;
    auto place = [&] { return Placement{origins > 0, scales > 0, effect.rotated.value_or(false)}; };
    while (tokens.Next(token)) {
      open = false;
      if (IsWord(token, "node")) {
        const NodeResult r = ReadNode(tokens, read_);
        effect.traction += r == NodeResult::Traction;
        open = r == NodeResult::Dropped && !tokens.Next(token);
        if (!open && r == NodeResult::Dropped) tokens.Unread();
      } else if (IsWord(token, "include")) {
        open = !Include(tokens, depth, top, effect, place());
      } else if (const std::string_view end = BlockEndWord(token); !end.empty()) {
        open = !SkipToEndWord(tokens, end, false);
      } else if (IsWord(token, "origin") || IsWord(token, "scale")) {
        (IsWord(token, "origin") ? origins : scales) += 1;
        Numbers(tokens);
      } else if (IsWord(token, "endorigin") || IsWord(token, "endscale")) {
        int& depthOf = IsWord(token, "endorigin") ? origins : scales;
        depthOf -= depthOf > 0;
      } else if (IsWord(token, "rotate")) {
        double v[3];
        effect.rotated = !Numbers(tokens, v) || v[0] != 0 || v[1] != 0 || v[2] != 0;
      }
    }
    if (top) {
      top->atEnd = place();
      top->endsInBlock = open;
      top->traction = effect.traction;
    }
    return effect;
  }

 private:
  // Three numbers after a keyword; false (the next word left to be read) when they are not.
  static bool Numbers(ParameterTokens& tokens, double* v = nullptr) {
    double scratch[3];
    std::string_view token;
    for (int k = 0; k < 3; ++k) {
      if (!tokens.Next(token)) return false;
      if (!ReadSceneryNumber(token, v ? v[k] : scratch[k])) {
        tokens.Unread();
        return false;
      }
    }
    return true;
  }

  // An include after its keyword; false when its "end" is missing at the end of the file.
  bool Include(ParameterTokens& tokens, int depth, SceneryPlacement* top, FileEffect& effect,
               const Placement& here) {
    std::string_view name, token;
    if (!tokens.Next(name)) return false;
    for (;;) {
      if (!tokens.Next(token)) return false;
      if (IsWord(token, "end")) break;
      if (IsWord(token, "node") || IsWord(token, "include")) {
        tokens.Unread();
        return true;
      }
    }
    if (SameModule(name, module_)) {
      if (top) top->includes.push_back(here);
      return true;
    }
    const FileEffect child = Included(name, depth);
    effect.traction += child.traction;
    if (child.rotated) effect.rotated = child.rotated;
    return true;
  }

  FileEffect Included(std::string_view name, int depth) {
    const std::int64_t id = files_.Find(name);
    if (id < 0 || depth >= kMostDepth) return {};
    if (const auto known = effects_.find(id); known != effects_.end()) return known->second;
    effects_[id] = {};  // a file that reads itself in adds nothing the second time
    std::string text;
    if (std::FILE* in = std::fopen(files_.PathOf(id).c_str(), "rb")) {
      char chunk[1 << 16];
      while (std::size_t n = std::fread(chunk, 1, sizeof chunk, in)) text.append(chunk, n);
      std::fclose(in);
    }
    const FileEffect effect = Walk(text, depth + 1, nullptr);
    effects_[id] = effect;
    return effect;
  }

  SceneryFiles files_;
  std::string module_;
  std::map<std::int64_t, FileEffect> effects_;
  NodeRead read_;
};

}  // namespace

SceneryPlacement ScanPlacement(const Settings& settings, std::string_view bytes,
                               std::string_view moduleName) {
  SceneryPlacement out;
  PlacementWalk(settings, moduleName).Walk(bytes, 0, &out);
  return out;
}

}  // namespace trelin::editing
