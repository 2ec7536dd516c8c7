#pragma once
// How far apart masts stand along a run: whole spans of the open line's length stepped from a
// fixed mast, shorter where the track bends (the wire strays at most the allowed arrow from the
// centre line: a span L on a curve of radius R has the arrow L * L / (8 R)), a station's span
// under portals, longer spans near switches where a mast would otherwise crowd a fixed one, and
// the odd remainder taken up before the next fixed mast.
#include <algorithm>
#include <vector>

#include "engine/electrify/run_shape.h"

namespace trelin::electrify {

struct Stretch {
  double from = 0, to = 0;
  bool Holds(double s) const { return from <= s && s <= to; }
};

// Whether any stretch of `stretches` (in order, apart) holds `s`.
bool AnyHolds(const std::vector<Stretch>& stretches, double s);

struct SpanRules {
  double span = 70;            // open line
  double spanMax = 80;         // the longest on open line
  double stationSpan = 65;     // between a station's portals
  double switchSpanMax = 110;  // the longest within `switchReach` of a switch
  double switchReach = 300;
  double arrow = 0.5;    // the wire's largest sideways arrow in a span
  double shortest = 15;  // no curve makes a span shorter
};

// What a run holds that the spans follow.
struct SpanFacts {
  std::vector<double> toes;       // chainages of its switches' toes, increasing
  std::vector<Stretch> stations;  // three or more tracks side by side
  bool NearSwitch(double from, double to, double reach) const;
};

// The masts strictly between two fixed masts at chainages `a` < `b` of `shape`, stepped from
// `a`: none when one span reaches (at most the longest span there, within the arrow).
std::vector<double> FillBetween(const RunShape& shape, const SpanFacts& facts,
                                const SpanRules& rules, double a, double b);

// The longest step from `s` towards greater chainage, at most `nominal`, whose wire stays within
// the arrow on the tightest curve it spans (at least the shortest span).
double LongestStep(const RunShape& shape, const SpanRules& rules, double s, double nominal);

// Whether one span from `a` to `b` keeps its wire within the arrow.
bool WithinArrow(const RunShape& shape, const SpanRules& rules, double a, double b);

}  // namespace trelin::electrify
