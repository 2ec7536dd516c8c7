/*
 * Finds where in plan the wires of a pole hang, one point for each cluster of insulators. The wire
 * rows of the pole's type are turned with the pole into raw plan points, close ones are merged
 * into groups, and the mean of each group is appended to the caller's list. The two scratch
 * vectors are kept by the thread, so their contents must be reset on each call.
 */
#include "engine/tracks/wire_points.h"

#include "base/numbers.h"
#include "base/rotation.h"
#include "base/thread_scratch.h"
#include "engine/tracks/track_network.h"

namespace trelin {
namespace {

constexpr double kGroupGap = 1.5;  // insulator points this close hang one track's wires
constexpr int kMostWires = 500;    // as a span: a type with more wires fails its spans

}  // namespace

void WirePoints(const Pole& pole, const PoleTypeTable& types, std::vector<double>& points) {
  const std::size_t start = points.size();
  // A type missing from the table has no wire rows to look up, so the pole's own position stands
  // in.
  if (!types.HasType(pole.type)) {
    points.insert(points.end(), {pole.x, pole.y});
    return;
  }
  const PoleType& type = types.Type(pole.type);
  const long long first = static_cast<long long>(LeadingNumber(type.FirstWire));
  const long long last = static_cast<long long>(LeadingNumber(type.LastWire));
  bool anySagging = false;
  // This pass has to finish before points are gathered: whether a straight wire counts depends on
  // the rows after it too.
  for (long long row = first; row <= last && row - first < kMostWires; ++row)
    anySagging = anySagging || !types.Wire(row).Straight;
  const PoleTurn turn = PoleTurn::FromDegrees(pole.rotY, pole.rotX, 180 - pole.rotZ);
  auto& raw = ThreadScratch<std::vector<double>>([] {});  // a run asks for every pole
  auto& group = ThreadScratch<std::vector<std::size_t>>([] {});
  raw.clear();
  for (long long row = first; row <= last && row - first < kMostWires; ++row) {
    const WireOffset& w = types.Wire(row);
    if (anySagging && w.Straight) continue;
    AttachPoint p = {0, w.OffsetX, w.OffsetY, w.OffsetZ};
    TurnOffset(p, turn);
    raw.insert(raw.end(), {pole.x + p[1], pole.y + p[2]});
  }
  // Reached when the row range is empty, with last below first. It also keeps n at least 1.
  if (raw.empty()) raw.insert(raw.end(), {pole.x, pole.y});
  // Groups by single linkage: a point joins every group it lies near, merging them.
  const std::size_t n = raw.size() / 2;
  group.resize(n);
  for (std::size_t i = 0; i < n; ++i) group[i] = i;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (PlanLength(raw[2 * i] - raw[2 * j], raw[2 * i + 1] - raw[2 * j + 1]) <= kGroupGap) {
        // Copies, since the loop below overwrites group[i] itself. For points at 0, 2.8 and 1.4 m
        // on a line, the third first joins group 0, then relabels that whole group to 1, leaving
        // one group with its mean at 1.4.
        const std::size_t from = group[i], to = group[j];
        for (std::size_t& g : group)
          if (g == from) g = to;
      }
  // Labels emptied by merging have a count of 0 and are passed over.
  for (std::size_t g = 0; g < n; ++g) {
    double sx = 0, sy = 0, count = 0;
    for (std::size_t i = 0; i < n; ++i)
      if (group[i] == g) sx += raw[2 * i], sy += raw[2 * i + 1], ++count;
    if (count > 0) points.insert(points.end(), {sx / count, sy / count});
  }
  if (points.size() == start) points.insert(points.end(), {pole.x, pole.y});
}

}  // namespace trelin
