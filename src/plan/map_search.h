#pragma once
// The diagnostic map's data: which problem pole the map centres on next, which poles lie in the
// square around it and where each one's marker goes. Pure functions over the records of
// dane.bin; the window only draws what they return.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"

namespace trelin {

// The whole records of one dane.bin, and the file's length, against which the search measures
// its start (a trailing partial record counts there, although it is never read). Read from the
// file as each search goes, a block of records at a time, so that the map's memory does not
// grow with the file; or held in `records` (the tests' own data, with no file).
struct MapData {
  platform::FileView file;          // when its path is not empty
  std::vector<PoleRecord> records;  // else: record n at index n - 1
  std::int64_t fileLength = 0;      // in bytes
  PoleProblems problems;            // by the roles of dane.rol, when it matches the file
};

// Opens `path` (or the committed view of a change, platform/recovery.h) for the searches, with
// the roles of `roles` (dane.rol's view) when that file matches it. False when it cannot be
// opened or is no regular file; `data` is then empty.
bool ReadMapData(const std::string& path, MapData& data);
bool ReadMapData(const platform::FileView& view, MapData& data,
                 const platform::FileView& roles = {});

// The number of whole records, and record n (1-based; false when there is none or it cannot
// be read).
std::int64_t MapRecordCount(const MapData& data);
bool MapRecord(const MapData& data, std::int64_t n, PoleRecord& record);
// Whether record n, read as `record`, has the problem of `mode`.
bool MapProblem(const MapData& data, std::int64_t n, const PoleRecord& record, int mode);

// The outcome of one search: the centre pole's record (0 when no pole has the problem) and the
// record at which the next search starts (the record after the centre, or 1 when none).
struct MapSearch {
  std::int64_t centre = 0;
  std::int64_t nextStart = 1;
};

// Searches from record `start` for a pole with the problem of `mode` (see PoleProblems), at most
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
