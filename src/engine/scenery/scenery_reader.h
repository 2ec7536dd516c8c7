#pragma once
// The scenery as the simulator reads it: the selected file with every file it includes read in
// place (once per include, with the include's parameters), origins, rotations and scales, the
// pole instances at their world positions and the track network.
//
// This is the second reading of a scenery beside the pole scan (scan.h), which keeps the
// program's own order and messages; the track-guided neighbour rule and the plan take their
// poles and tracks from here.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/feedback.h"
#include "engine/records/pole_table.h"
#include "engine/scenery/scenery_parse.h"
#include "engine/tracks/track_network.h"
#include "settings/settings.h"

namespace trelin {

struct ReaderStats {
  std::int64_t files = 0;        // distinct files read
  std::int64_t bytesIn = 0;      // their sizes
  std::int64_t tracks = 0;       // rail track nodes: normal, table, turn, switch
  std::int64_t otherTracks = 0;  // road, river, cross, tributary: read past
  std::int64_t dropped = 0;      // nodes, includes and entries dropped as bad input
  // What the reading came to against its budget (ReaderBudget): files read and their bytes,
  // every reading counted, and the points of the tracks placed.
  std::int64_t readings = 0, bytesRead = 0, points = 0;
};

// What the reader gives for a scenery.
//  - poles: one row per pole instance, in reading order, row 0 unused (as PoleTable always):
//    x, z (height), y at the world position (the entry's position turned by the rotate in
//    force, multiplied by the scales in force, plus the origins in force), rotZ the entry's Z
//    rotation plus the rotate's angle, reduced to whole degrees 0..359, rotX and rotY as read,
//    type the pole type row. A pole inside a template included twice gives two poles.
//  - tracks: every path of every rail track at its world position (tracks take the origins
//    only), sampled as polylines with arc length (TrackNetwork::Point), and the joints between
//    path ends (TrackNetwork::Joined). Tracks are numbered in reading order from 0; a switch
//    gives two consecutive paths of one track number, the straight one first.
//  - traction, sources: the traction wires and their power sources, in reading order, their
//    points moved by the origins in force (the simulator turns and scales neither).
//  - trackNames: the node name of each track by its number, when the reader was asked to keep
//    them (KeepTrackNames); empty otherwise.
struct SceneryWorld {
  PoleTable poles;
  TrackNetwork tracks;
  std::vector<std::string> trackNames;
  std::vector<TractionNode> traction;
  std::vector<PowerSourceNode> sources;
  ReaderStats stats;
};

// What a reading of a scenery may expand to in all, includes within includes and templates
// read again at every include counted each time: beyond any of these the run fails with
// "Sceneria jest za duża: …" naming the limit. The generated sceneries of a million poles come
// to about a tenth of each.
struct ReaderBudget {
  std::int64_t bytes = std::int64_t{16} << 30;  // bytes of the files, every reading counted
  std::int64_t readings = 1000000;              // files read, every reading counted
  std::int64_t poles = 10000000;                // pole instances placed
  std::int64_t points = 100000000;              // points of the tracks placed
};

class SceneryReader {
 public:
  // Files nested deeper than this are not read (each such include counts as dropped).
  static constexpr int kMaxDepth = 128;

  // Pole models and the simulator folder come from `settings`; progress texts
  // ("Czytam plik: " and the path, once for each file, in reading order) go to `feedback`.
  // With `threads` above 0 that many threads read and parse files ahead of the reading order
  // (the result is the same). Both must outlive the reader.
  SceneryReader(const Settings& settings, Feedback& feedback, int threads = 0);
  ~SceneryReader();
  SceneryReader(const SceneryReader&) = delete;
  SceneryReader& operator=(const SceneryReader&) = delete;

  // Reads `selected` (a name relative to the scenery folder) and everything it includes into
  // `world` (emptied first), then joins the track ends; a walk continues through a joint whose
  // kink is below `kinkDegrees`. Missing files and files under 4 bytes are passed over without
  // a message, and so is an include of the wire module (IsOwnModule) or of SkipModule's; bad
  // input is dropped and counted (a track placed twice at one place too), never fatal, except
  // an include cycle: a
  // file that includes itself, directly or not, throws RunFailure with the user message
  // "Pętla dołączeń pliku: " and the file's name as the include names it; and a scenery beyond
  // the budget, which throws RunFailure with "Sceneria jest za duża: " and the limit.
  void Read(const std::string& selected, SceneryWorld& world, double kinkDegrees = 45);

  // Leaves the track ends unjoined (Read then gives no joints): for a reader that wants only
  // the tracks' shapes, where the joining would be most of the work.
  void LeaveEndsUnjoined() { joinEnds_ = false; }

  // Another budget than the default (the tests and the fuzz harness take small ones, so that
  // their inputs reach the bounds in little work).
  void Limit(const ReaderBudget& budget) { budget_ = budget; }
  // Keeps the tracks' names in SceneryWorld::trackNames (a run that picks tracks by name).
  void KeepTrackNames(bool keep) { keepNames_ = keep; }
  // Also passes over every include of the module `module` (a plain name in lower case), by the
  // rule of the wire module (NamesModule): the program's own masts, which the run that places
  // them makes anew. "" passes over the wire module only.
  void SkipModule(std::string module) { skipped_ = std::move(module); }

 private:
  class Files;
  struct Transform {
    double x = 0, h = 0, y = 0;
  };

  // Reads file `id` (of SceneryFiles; -1 for none), which the include names `name`.
  void ReadFile(std::int64_t id, std::string_view name,
                std::span<const std::string_view> parameters, int depth);
  void Place(const ParsedFile& file, int depth);
  void AddPole(const ParsedFile::PoleEntry& entry);
  void AddRail(const ParsedFile& file, const ParsedFile::Rail& rail);
  // Whether the rail is one placed already at this place; remembers it when not.
  bool PlacedBefore(const ParsedFile& file, const ParsedFile::Rail& rail);
  void AddTraction(TractionNode node);
  void AddSource(PowerSourceNode node);
  [[noreturn]] static void TooLarge(const char* what, std::int64_t limit);
  void Apply(ParsedFile::Step step, const std::array<double, 3>& v);

  const Settings& settings_;
  Feedback& feedback_;
  int threads_;
  std::unique_ptr<Files> files_;
  SceneryWorld* world_ = nullptr;
  std::vector<std::int64_t> open_;    // the files being read, nested
  std::vector<std::uint32_t> order_;  // the includes that lead to the file being read
  std::vector<Transform> origins_, scales_;
  Transform origin_, scale_{1, 1, 1};
  double turn_ = 0, cosTurn_ = 1, sinTurn_ = 0;  // the rotate in force
  ReaderBudget budget_;
  // The tracks placed, by a key of their places (a track placed again where it lies is none):
  // open addressing, the first path of each in the slot of its key, grown at half full, so that
  // a scenery of a million tracks makes no allocation per track.
  struct PlacedTracks {
    std::vector<std::uint64_t> keys;  // 0 for an empty slot
    std::vector<std::uint32_t> firsts;
    std::size_t count = 0;
  } placed_;
  std::int64_t trimmedAt_ = 0;  // bytes read when freed memory was last given back
  static constexpr std::int64_t kReturnEvery = 32 << 20;
  std::uint32_t trackCount_ = 0;
  bool keepNames_ = false;
  std::string skipped_;
  bool joinEnds_ = true;
};

}  // namespace trelin
