#pragma once
// The along-track neighbour rule: catenary poles stand with their arms across the track, so a
// pole's Z rotation tells the direction of its line, and every pole chooses the nearest pole
// ahead of it and the nearest behind it along that line instead of its two nearest poles.
#include <cstdint>

#include "base/feedback.h"
#include "engine/records/pole_table.h"

namespace trelin {

// The largest difference of two poles' along-track axes (modulo 180 degrees) at which they can
// stand on one line.
inline constexpr double kAlongTrackAxisLimit = 30;

// The along-track axis of a pole with Z rotation `rotZ` (degrees) in the plan (x, y):
// (sin rotZ, cos rotZ). The program turns a pole's own y axis onto minus this axis and its own
// x axis (where the insulators reach over the track) across it.
struct PlanAxis {
  double x, y;
};
PlanAxis AlongTrackAxis(double rotZ);

// Fills `first` (the nearer choice) and `second` of every pole by the along-track rule, within
// the distance window of FindNeighbours. Every pole proposes, on each side of its axis, to the
// nearest pole whose axis agrees with its own within kAlongTrackAxisLimit and whose chord
// follows the bisector of the two axes within `toleranceDeg` degrees (above 0); on a side
// without one, to the nearest pole straight along its own axis. A side whose proposal is not
// returned takes the nearest pole on that side that proposed to it. Ties go to the smaller
// pole number. Shows "Wyznaczanie sąsiadów dla słupa: i/n" for every pole on the calling
// thread; with `threads` above 0 that many threads gather the proposals meanwhile (the result
// is the same). Each pole looks at the poles around it nearest first (PoleTree) until both
// sides have their aligned pole, and not into boxes that lie wholly on a side already settled:
// about n log n, packed poles and poles at one point included.
void FindNeighboursAlongTrack(PoleTable& poles, double minDistance, double maxDistance,
                              double toleranceDeg, Feedback& feedback, int threads = 0);

// The same choices with every pole offered every other pole: the oracle of the tests.
void FindNeighboursAlongTrackAllPairs(PoleTable& poles, double minDistance, double maxDistance,
                                      double toleranceDeg);

}  // namespace trelin
