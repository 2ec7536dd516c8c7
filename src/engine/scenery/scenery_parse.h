#pragma once
// One scenery file as the reader takes it, before it is placed: its pole entries and rail
// tracks in the file's own coordinates, its includes, and the origin, rotate and scale words
// between them, in their order. Parsing needs nothing of where the file is included, except
// the include's parameters, so that files can be parsed on several threads and placed in
// reading order afterwards.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenery/scenery_nodes.h"
#include "engine/scenery/scenery_tokens.h"
#include "engine/tracks/track_network.h"
#include "settings/pole_types.h"

namespace trelin {

struct ParsedFile {
  enum class Step : std::uint8_t {
    Pole,
    Rail,
    Include,
    Origin,
    EndOrigin,
    Rotate,
    Scale,
    EndScale,
    Traction,
    PowerSource
  };
  struct Entry {
    Step step;
    std::uint32_t index;  // into poles, rails, includes, values, traction or sources by the step
  };
  struct PoleEntry {
    double v[6];  // x, z (height), y, rotation Z, X, Y, as read
    int type;
  };
  struct Rail {
    std::uint32_t firstPath, paths;    // in `tracks`; a rail whose paths are all degenerate has 0
    std::uint32_t nameAt, nameLength;  // its node's name in `railNames`
    std::uint64_t shape;               // a key of its paths' shapes (TrackNetwork::ShapeKey)
  };
  struct Include {
    std::string name;
    std::vector<std::string> parameters;
    std::int64_t file;  // the file it names (ParseContext::fileOf)
  };

  std::vector<Entry> entries;
  std::vector<PoleEntry> poles;
  std::vector<Rail> rails;
  TrackNetwork tracks;    // the rails' paths in the file's coordinates (not joined)
  std::string railNames;  // the rails' names, one after another
  std::vector<Include> includes;
  std::vector<std::array<double, 3>> values;  // of origin, rotate and scale
  std::vector<TractionNode> traction;
  std::vector<PowerSourceNode> sources;
  std::int64_t otherTracks = 0, dropped = 0;

  void Clear();
  std::string_view NameOf(const Rail& rail) const {
    return std::string_view(railNames).substr(rail.nameAt, rail.nameLength);
  }
  // Roughly the memory it holds, in bytes.
  std::size_t Bytes() const;
};

// What parsing asks of its caller: the pole type of an include name (0 for none) and the file
// an include name names, a number of the caller's, or -1 when there is none to read (missing
// files are passed over at once).
struct ParseContext {
  const PoleTypeTable* types = nullptr;
  std::function<int(std::string_view)> poleType;
  std::function<std::int64_t(std::string_view)> fileOf;
  bool keepTracks = true;  // false: the rails are read past, not kept (only includes matter)
};

// Parses `tokens` (a whole file) into `out` (emptied first). Bad input is dropped and counted
// in out.dropped, never fatal.
void ParseSceneryFile(ParameterTokens& tokens, const ParseContext& context, ParsedFile& out);

}  // namespace trelin
