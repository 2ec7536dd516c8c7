#pragma once
// The plan of a wired scenery: every pole of dane.bin with its state, every span named by the
// comment lines of trelin.scm, and the tracks of the scenery beneath. Plain data; the readers
// fill it (plan_reading.h), the indexes and the writers only read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"

namespace trelin::plan {

// A pole's state on the plan, in increasing precedence: a pole with several problems shows the
// one that comes last here.
enum class PoleState : std::uint8_t { Wired = 0, NotBothSides = 1, Turned = 2, Crossed = 3 };
inline constexpr int kStateCount = 4;

// How a pole is drawn: by its state, and a mast that the last run placed itself in a colour of
// its own while it has no problem. In the order of drawing, the problems last.
enum class PoleLook : std::uint8_t {
  Wired = 0,
  Placed = 1,
  NotBothSides = 2,
  Turned = 3,
  Crossed = 4
};
inline constexpr int kLookCount = 5;
PoleLook LookOf(PoleState state, bool placedMast = false);

// True when the pole counts as not wired on both sides (the test of the map's first mode), its
// role counted.
bool NotWiredOnBothSides(const PoleRecord& record, const PoleRoleEntry& role = {});

// The state of one record by the precedence above.
PoleState StateOf(const PoleRecord& record, const PoleRoleEntry& role = {});

struct PlanPoint {
  double x = 0, y = 0;
};

// A rectangle of the scenery's plane, bounds inclusive; empty when left > right or
// bottom > top.
struct PlanRect {
  double left = 0, bottom = 0, right = -1, top = -1;
  bool Empty() const { return !(left <= right && bottom <= top); }
  bool Contains(double x, double y) const {
    return left <= x && x <= right && bottom <= y && y <= top;
  }
  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  // Grows the rectangle to take in the point.
  void Add(double x, double y);
};

// The square of side 2 `half` around a point.
PlanRect SquareAround(PlanPoint centre, double half);

// True when the segment from a to b meets the rectangle (touching counts).
bool SegmentMeetsRect(PlanPoint a, PlanPoint b, const PlanRect& rect);

struct PlanPole {
  double x = 0, y = 0, z = 0;
  std::int32_t links = 0;  // LinkCount
  std::uint8_t turned = 0, crossed = 0;
  bool notBothSides = false;  // NotWiredOnBothSides of its record
  PoleState state = PoleState::Wired;
  bool placed = false;      // a finite position: only such a pole is drawn
  bool placedMast = false;  // a mast the last run placed itself (trelin.run)
  bool traction = false;    // the traction checks found it wrong
  PoleLook Look() const { return LookOf(state, placedMast); }
};

// True when the pole has the problem of the map's mode 1, 2 or 3, or (4) of the traction
// checks; false for any other mode.
bool HasPlanProblem(const PlanPole& pole, int mode);

// A span between two poles, as indices into PlanModel::poles (record number - 1), a < b.
struct PlanSpan {
  std::uint32_t a = 0, b = 0;
};

// One track of the scenery as a polyline in the scenery's plane.
struct PlanTrack {
  std::vector<PlanPoint> points;
};

struct PlanModel {
  std::vector<PlanPole> poles;     // record n at index n - 1; the PoleID is n + 1
  std::vector<PlanSpan> spans;     // one per distinct pair, sorted by (a, b)
  std::vector<PlanTrack> tracks;   // empty when the scenery of the run cannot be read
  PlanRect bounds;                 // of the placed poles and the tracks; empty when none
  std::int64_t badComments = 0;    // comment lines of trelin.scm that name no span
  std::int64_t tractionWires = 0;  // traction nodes of trelin.scm

  // The PoleID of the pole at `index`, and the index of a PoleID (nothing when there is none).
  static std::int64_t PoleIdOf(std::size_t index) { return static_cast<std::int64_t>(index) + 2; }
  std::optional<std::size_t> IndexOfPoleId(std::int64_t poleId) const;
  // The count of the placed poles of each state, and of each look.
  std::vector<std::int64_t> StateCounts() const;
  std::vector<std::int64_t> LookCounts() const;
  // A record in its plan form, with its role (dane.rol).
  static PlanPole PoleOf(const PoleRecord& record, const PoleRoleEntry& role = {});
  // Recomputes `bounds` from the poles and the tracks.
  void UpdateBounds();
  // Records `from` (1-based) to `from` + `count` - 1 are masts the run placed itself; a range
  // beyond the poles marks none.
  void MarkPlaced(std::int64_t from, std::int64_t count);
};

// The next placed pole after index `after` (or from the first without one) with the problem of
// `mode`, wrapping around after the last pole; nothing when no pole has it. The map's own
// search start is not touched: the plan keeps its own place.
std::optional<std::size_t> NextProblemPole(const PlanModel& model, std::optional<std::size_t> after,
                                           int mode);
// The same backwards.
std::optional<std::size_t> PreviousProblemPole(const PlanModel& model,
                                               std::optional<std::size_t> before, int mode);
// How many placed poles have the problem of `mode`.
std::int64_t ProblemCount(const PlanModel& model, int mode);

}  // namespace trelin::plan
