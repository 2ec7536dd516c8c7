/*
 * Reads a file of fixed-size pole records and answers what a map of problem poles asks: which one
 * to centre on, what to draw around it and which records have problems. ReadMapData fills a
 * MapData that the searches then only read, passing their mode on to its Problem test. Record
 * numbers count from 1, so 0 can mean that nothing was found, and the vector index is one less.
 */
#include "engine/map_search.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "settings/messages.h"
#include "settings/numbers.h"

namespace trelin {
namespace {

// The integer part of a value that the caller has bounded; saturates rather than overflow.
std::int64_t IntegerPart(double value) {
  constexpr double kLimit = 9.2e18;  // below 2^63, so the conversion is always defined
  // NaN would slip past both range tests below, and converting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Distance `units` across the square, in twips of a screen `screen` twips wide. Multiplying
// before dividing keeps the far corner exactly at the screen's size.
std::int64_t ScaledTwips(std::int64_t screen, double units) {
  return IntegerPart(static_cast<double>(screen) * units / (2 * kMapHalfSide));
}

std::int64_t FirstProblemFrom(const MapData& data, std::int64_t from, int mode) {
  const auto count = static_cast<std::int64_t>(data.records.size());
  for (std::int64_t i = from; i <= count; ++i)
    if (data.Problem(i, mode)) return i;
  return 0;
}

struct ModeTexts {
  const char* caption;
  const char* nothingFound;
};
constexpr ModeTexts kModeTexts[] = {
    {msg::kMapCaption1, msg::kMapNone1},
    {msg::kMapCaption2, msg::kMapNone2},
    {msg::kMapCaption3, msg::kMapNone3},
};

bool ValidMode(int mode) {
  return mode >= 1 && mode <= 3;
}

}  // namespace

bool ReadMapData(const std::string& path, MapData& data) {
  // Old contents go first, so a file that cannot be read leaves data empty.
  data = MapData{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::vector<unsigned char> bytes;
  unsigned char block[1 << 16];
  while (std::size_t n = std::fread(block, 1, sizeof block, file))
    bytes.insert(bytes.end(), block, block + n);
  // fread returns 0 both at the end and on an error; ferror tells them apart, and a partly read
  // file is refused.
  bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) return false;
  data.fileLength = static_cast<std::int64_t>(bytes.size());
  data.records.reserve(bytes.size() / kRecordSize);
  // Bytes left over after the last whole record are not decoded, though fileLength counts them.
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
    data.records.push_back(DecodeRecord(bytes.data() + at));
  data.roles = ReadPoleRoles(PoleRolesBeside(path), static_cast<std::int64_t>(data.records.size()));
  return true;
}

MapSearch FindCentrePole(const MapData& data, std::int64_t start, int mode) {
  // start >= length / 46 as real numbers is start >= the quotient rounded up.
  const std::int64_t limit = data.fileLength / kRecordSize + (data.fileLength % kRecordSize != 0);
  // With 46-byte records a file of 460 bytes has the limit 10: a start of 9 stands, while 10 goes
  // back to 1.
  if (start < 1 || start >= limit) start = 1;
  std::int64_t centre = FirstProblemFrom(data, start, mode);
  // Nothing from start onward: the search wraps round to the first record.
  if (centre == 0) centre = FirstProblemFrom(data, 1, mode);
  return centre == 0 ? MapSearch{} : MapSearch{centre, centre + 1};
}

std::vector<MarkerPlace> MarkersAround(const MapData& data, std::int64_t centre, int mode,
                                       std::int64_t screenWidth, std::int64_t screenHeight) {
  std::vector<MarkerPlace> markers;
  if (centre < 1 || centre > static_cast<std::int64_t>(data.records.size())) return markers;
  const PoleRecord& c = data.records[static_cast<std::size_t>(centre - 1)];
  const double xmin = c.PosX - kMapHalfSide, xmax = c.PosX + kMapHalfSide;
  const double ymin = c.PosY - kMapHalfSide, ymax = c.PosY + kMapHalfSide;
  std::int64_t record = 0;
  for (const PoleRecord& r : data.records) {
    // Counted before any skip, so the number keeps to the record's place in the file.
    ++record;
    // A damaged record's NaN or infinity has no place on the map.
    if (!std::isfinite(r.PosX) || !std::isfinite(r.PosY)) continue;
    // The negated whole also drops every record when the centre's own coordinates are NaN, since
    // each comparison is then false.
    if (!(xmin <= r.PosX && r.PosX <= xmax && ymin <= r.PosY && r.PosY <= ymax)) continue;
    // Offsets run from the upper bounds, so greater coordinates get smaller twips: on a screen
    // 12000 twips wide the centre pole lands at 6000 and one at xmax at 0.
    markers.push_back({record + 1, ScaledTwips(screenWidth, xmax - r.PosX),
                       ScaledTwips(screenHeight, ymax - r.PosY),
                       data.Problem(record, mode) ? kProblemColour : kSoundColour});
  }
  return markers;
}

std::vector<std::int64_t> ProblemRecords(const MapData& data, int mode) {
  std::vector<std::int64_t> found;
  for (std::size_t i = 0; i < data.records.size(); ++i)
    if (data.Problem(static_cast<std::int64_t>(i) + 1, mode))
      found.push_back(static_cast<std::int64_t>(i) + 1);
  return found;
}

const char* MapCaption(int mode) {
  // An unknown mode gives an empty text instead of an index outside the table.
  return ValidMode(mode) ? kModeTexts[mode - 1].caption : "";
}

const char* MapNothingFound(int mode) {
  return ValidMode(mode) ? kModeTexts[mode - 1].nothingFound : "";
}

std::string PoleDescription(std::int64_t poleId, const PoleRecord& record) {
  return msg::kDescId + WholeText(poleId) + msg::kDescX + NumberText(record.PosX) + msg::kDescY +
         NumberText(record.PosY) + msg::kDescZ + NumberText(record.PosZ) + msg::kDescLinks +
         NumberText(record.LinkCount);
}

}  // namespace trelin
