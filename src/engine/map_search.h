#pragma once
// The diagnostic map's data: which problem pole the map centres on next, which poles lie in the
// square around it and where each one's marker goes. Pure functions over the records of
// dane.bin; the window only draws what they return.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pole_data.h"
#include "engine/pole_roles.h"

namespace trelin {

// Every whole record of one dane.bin, and the file's length, against which the search measures
// its start (a trailing partial record counts there, although it is never read).
struct MapData {
  std::vector<PoleRecord> records;  // record n at index n - 1
  std::int64_t fileLength = 0;      // in bytes
  PoleRoles roles;                  // from dane.rol beside the file, when it matches
  // Whether record n (1-based) has the problem of `mode`, its role counted.
  bool Problem(std::int64_t n, int mode) const {
    return HasProblem(records[static_cast<std::size_t>(n - 1)], mode, roles.Of(n));
  }
};

// Reads `path` in one pass, and the roles beside it. False when it cannot be opened or read;
// `data` is then empty.
bool ReadMapData(const std::string& path, MapData& data);

// The outcome of one search: the centre pole's record (0 when no pole has the problem) and the
// record at which the next search starts (the record after the centre, or 1 when none).
struct MapSearch {
  std::int64_t centre = 0;
  std::int64_t nextStart = 1;
};

// Searches from record `start` for a pole with the problem of `mode` (MapData::Problem), at most
// twice over, the second pass from record 1. A start that is not below length / 46 (taken as a
// real number, so a partial record matters) or below 1 starts at record 1.
MapSearch FindCentrePole(const MapData& data, std::int64_t start, int mode);

inline constexpr double kMapHalfSide = 1000;  // scenery units from the centre to the square's edge
inline constexpr std::uint32_t kProblemColour = 255;  // red, red in the lowest byte
inline constexpr std::uint32_t kSoundColour = 65280;  // green
inline constexpr std::int64_t kMarkerSide = 80;       // twips

// Where one pole's marker goes on the map, and its colour.
struct MarkerPlace {
  std::int64_t poleId = 0;
  std::int64_t left = 0, top = 0;  // twips from the client area's top-left corner
  std::uint32_t colour = kSoundColour;
};

// The markers of the poles in the square around record `centre` (bounds inclusive), in record
// order, for a screen of `screenWidth` by `screenHeight` twips: a greater x lies further left,
// a greater y higher, and the corner (cx + 1000, cy + 1000) at 0, 0. Poles with a position
// that is not finite are left out. Empty when `centre` is not a record.
std::vector<MarkerPlace> MarkersAround(const MapData& data, std::int64_t centre, int mode,
                                       std::int64_t screenWidth, std::int64_t screenHeight);

// The records (1-based) of the poles with the problem of `mode`, in record order.
std::vector<std::int64_t> ProblemRecords(const MapData& data, int mode);

// The map window's caption for `mode`, and the message when no pole has its problem; "" for a
// mode other than 1, 2, 3.
const char* MapCaption(int mode);
const char* MapNothingFound(int mode);

// The pole properties window's description of a pole, its numbers as NumberText writes them.
std::string PoleDescription(std::int64_t poleId, const PoleRecord& record);

}  // namespace trelin
