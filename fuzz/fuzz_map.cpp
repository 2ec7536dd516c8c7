// The map's search over a fuzzed dane.bin. Input: 8 bytes of the search start (little-endian,
// any value), one byte of the mode (0 to 4 as its value modulo 5), then dane.bin. The search
// finds the first problem pole from the start, else from record 1; the square holds exactly the
// finite poles within 1000 units of the centre, each on the screen (within twice its size where
// rounding far from the origin widens the square).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/pole_data.h"
#include "fuzz_support.h"
#include "plan/map_search.h"

namespace trelin::fuzz {
namespace {

constexpr std::int64_t kWidth = 28800, kHeight = 16200;

// The records as the bytes hold them, for the checks: what the searches read from the file.
MapData Decoded(const std::string& bytes) {
  MapData memory;
  memory.fileLength = static_cast<std::int64_t>(bytes.size());
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
    memory.records.push_back(
        DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + at));
  return memory;
}

std::int64_t ExpectedCentre(const MapData& data, std::int64_t start, int mode) {
  const std::int64_t n = static_cast<std::int64_t>(data.records.size());
  const double limit = static_cast<double>(data.fileLength) / kRecordSize;
  if (start < 1 || static_cast<double>(start) >= limit) start = 1;
  for (std::int64_t i = start; i <= n; ++i)
    if (HasProblem(data.records[static_cast<std::size_t>(i - 1)], mode)) return i;
  for (std::int64_t i = 1; i <= n; ++i)
    if (HasProblem(data.records[static_cast<std::size_t>(i - 1)], mode)) return i;
  return 0;
}

// The markers of `map` (read from its file) against the records of `data`.
void CheckSquare(const MapData& map, const MapData& data, std::int64_t centre, int mode) {
  const std::vector<MarkerPlace> markers = MarkersAround(map, centre, mode, kWidth, kHeight);
  const PoleRecord& c = data.records[static_cast<std::size_t>(centre - 1)];
  std::size_t next = 0;
  for (std::size_t i = 0; i < data.records.size(); ++i) {
    const PoleRecord& r = data.records[i];
    const bool inside = std::isfinite(r.PosX) && std::isfinite(r.PosY) && c.PosX - 1000 <= r.PosX &&
                        r.PosX <= c.PosX + 1000 && c.PosY - 1000 <= r.PosY &&
                        r.PosY <= c.PosY + 1000;
    if (!inside) continue;
    FUZZ_EXPECT(next < markers.size());
    const MarkerPlace& m = markers[next++];
    FUZZ_EXPECT(m.poleId == static_cast<std::int64_t>(i) + 2);
    FUZZ_EXPECT(m.left >= 0 && m.left <= 2 * kWidth && m.top >= 0 && m.top <= 2 * kHeight);
    FUZZ_EXPECT(m.colour == (HasProblem(r, mode) ? kProblemColour : kSoundColour));
    FUZZ_EXPECT(PoleDescription(m.poleId, r).rfind("ID: ", 0) == 0);
  }
  FUZZ_EXPECT(next == markers.size());
}

}  // namespace
}  // namespace trelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trelin;
  using namespace trelin::fuzz;
  if (size < 9) return 0;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | data[i];
  std::int64_t start;
  std::memcpy(&start, &bits, sizeof start);
  const int mode = data[8] % 5;
  const std::string bytes(reinterpret_cast<const char*>(data) + 9, size - 9);
  Put("dane.bin", bytes);
  MapData map;
  FUZZ_EXPECT(ReadMapData(Folder() + "dane.bin", map));
  FUZZ_EXPECT(map.fileLength == static_cast<std::int64_t>(bytes.size()));
  const MapData memory = Decoded(bytes);
  FUZZ_EXPECT(MapRecordCount(map) == static_cast<std::int64_t>(memory.records.size()));
  const MapSearch found = FindCentrePole(map, start, mode);
  const std::int64_t centre = ExpectedCentre(memory, start, mode);
  FUZZ_EXPECT(found.centre == centre);
  FUZZ_EXPECT(found.nextStart == (centre == 0 ? 1 : centre + 1));
  FUZZ_EXPECT(ProblemRecords(map, mode).empty() == (centre == 0));
  if (centre == 0) {
    FUZZ_EXPECT(MarkersAround(map, centre, mode, kWidth, kHeight).empty());
    return 0;
  }
  CheckSquare(map, memory, centre, mode);
  return 0;
}
