/*
 * Chooses the pole the map centres on and computes where its neighbours' markers go. ReadMapData
 * keeps the file's view, its length and the problem roles rather than the records, so each later
 * search opens the file again. Walk hides whether records come from a file or from memory, and the
 * searches are visitors passed to it. FindCentrePole supplies the centre that MarkersAround then
 * takes. Record numbers start at 1, while a marker carries the PoleID, which is one higher.
 */
#include "plan/map_search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/messages.h"
#include "base/numbers.h"

namespace trelin {
namespace {

// The integer part of a value that the caller has bounded; saturates rather than overflow.
std::int64_t IntegerPart(double value) {
  constexpr double kLimit = 9.2e18;  // below 2^63, so the conversion is always defined
  // NaN fails both comparisons below and would reach the cast, where converting it is undefined.
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// Distance `units` across the square, in twips of a screen `screen` twips wide. Multiplying
// before dividing keeps the far corner exactly at the screen's size.
std::int64_t ScaledTwips(std::int64_t screen, double units) {
  // On a screen of 28800 twips, 500 units give 28800 * 500 / 2000 = 7200, and the full 2000 units
  // give exactly 28800.
  return IntegerPart(static_cast<double>(screen) * units / (2 * kMapHalfSide));
}

// Calls `visit(n, record)` for the records from `from` on, in order, until it returns false.
template <typename Visit>
void Walk(const MapData& data, std::int64_t from, Visit&& visit) {
  if (data.file.path.empty()) {
    for (std::int64_t n = std::max<std::int64_t>(from, 1);
         n <= static_cast<std::int64_t>(data.records.size()); ++n)
      if (!visit(n, data.records[static_cast<std::size_t>(n - 1)])) return;
    return;
  }
  PoleDataFile file;
  if (!file.OpenView(data.file)) return;
  PoleRecord record;
  // The walk ends at the first record that Read refuses. The same record object is refilled each
  // time, so a visitor must copy what it wants to keep.
  for (std::int64_t n = std::max<std::int64_t>(from, 1); file.Read(n, record); ++n)
    if (!visit(n, record)) return;
}

std::int64_t FirstProblemFrom(const MapData& data, std::int64_t from, int mode) {
  std::int64_t found = 0;
  Walk(data, from, [&](std::int64_t n, const PoleRecord& r) {
    // Returning false once a record is found stops the walk, so the rest of the file is not read.
    if (data.problems.Has(n, r, mode)) found = n;
    return found == 0;
  });
  return found;
}

struct ModeTexts {
  const char* caption;
  const char* nothingFound;
};
// Indexed by mode - 1, so the rows must stay in mode order and agree with the range in ValidMode.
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
  return ReadMapData(platform::FileView{path, {}}, data);
}

bool ReadMapData(const platform::FileView& view, MapData& data, const platform::FileView& roles) {
  data = MapData{};
  PoleDataFile file;
  if (!file.OpenView(view)) return false;
  data.file = view;
  data.fileLength = file.Length();
  data.problems = PoleProblems(view, roles);
  return true;
}

std::int64_t MapRecordCount(const MapData& data) {
  return data.file.path.empty() ? static_cast<std::int64_t>(data.records.size())
                                : data.fileLength / kRecordSize;
}

bool MapRecord(const MapData& data, std::int64_t n, PoleRecord& record) {
  bool found = false;
  Walk(data, n, [&](std::int64_t, const PoleRecord& r) {
    record = r;
    found = true;
    return false;
  });
  return found;
}

bool MapProblem(const MapData& data, std::int64_t n, const PoleRecord& record, int mode) {
  return data.problems.Has(n, record, mode);
}

MapSearch FindCentrePole(const MapData& data, std::int64_t start, int mode) {
  // start >= length / 46 as real numbers is start >= the quotient rounded up.
  const std::int64_t limit = data.fileLength / kRecordSize + (data.fileLength % kRecordSize != 0);
  // Ten whole records give limit 10, so start 10 goes back to 1; a trailing partial record raises
  // the limit to 11 and lets 10 stand. Records held in memory need fileLength set too: at 0, every
  // start becomes 1.
  if (start < 1 || start >= limit) start = 1;
  std::int64_t centre = FirstProblemFrom(data, start, mode);
  // The second pass reaches the problem poles before `start`. The next start, centre + 1, may lie
  // past the last record; the range check above brings it back to 1 on the next call.
  if (centre == 0) centre = FirstProblemFrom(data, 1, mode);
  return centre == 0 ? MapSearch{} : MapSearch{centre, centre + 1};
}

std::vector<MarkerPlace> MarkersAround(const MapData& data, std::int64_t centre, int mode,
                                       std::int64_t screenWidth, std::int64_t screenHeight) {
  std::vector<MarkerPlace> markers;
  PoleRecord c;
  // Walk raises a start below 1 to record 1, so without the first test a centre of 0 would draw
  // the square around record 1.
  if (centre < 1 || !MapRecord(data, centre, c)) return markers;
  const double xmin = c.PosX - kMapHalfSide, xmax = c.PosX + kMapHalfSide;
  const double ymin = c.PosY - kMapHalfSide, ymax = c.PosY + kMapHalfSide;
  Walk(data, 1, [&](std::int64_t record, const PoleRecord& r) {
    // A damaged record's NaN or infinity has no place on the map.
    if (!std::isfinite(r.PosX) || !std::isfinite(r.PosY)) return true;
    // Written as a negated conjunction so that a centre with a NaN position, which fails every
    // comparison, leaves out all poles instead of letting them through.
    if (!(xmin <= r.PosX && r.PosX <= xmax && ymin <= r.PosY && r.PosY <= ymax)) return true;
    // With the centre at (5000, 3000) and a screen of 28800 by 16200 twips, a pole at (4500, 3500)
    // gets left = 28800 * 1500 / 2000 = 21600 and top = 16200 * 500 / 2000 = 4050.
    markers.push_back({record + 1, ScaledTwips(screenWidth, xmax - r.PosX),
                       ScaledTwips(screenHeight, ymax - r.PosY),
                       data.problems.Has(record, r, mode) ? kProblemColour : kSoundColour});
    return true;
  });
  return markers;
}

std::vector<std::int64_t> ProblemRecords(const MapData& data, int mode) {
  std::vector<std::int64_t> found;
  Walk(data, 1, [&](std::int64_t n, const PoleRecord& r) {
    if (data.problems.Has(n, r, mode)) found.push_back(n);
    return true;
  });
  return found;
}

const char* MapCaption(int mode) {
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
