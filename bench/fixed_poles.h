#pragma once
// The poles that the structures of a line fix on a track before its other poles are laid
// between them, and how they give way where they stand too close.
#include <functional>
#include <vector>

#include "structure_kind.h"

namespace trelin::bench {

struct FixedPole {
  double s, across, above, turn;  // across the track's centre, over the wire's height, off the
                                  // wire's turn
  StructureKind kind;
  bool onWire;    // a pole of the track's own wire (not the branch's pole inside a switch)
  int throat;     // the throat it serves (-1: none), dropped with it
  int* pole;      // receives the pole laid, when not null
  char role = 0;  // of an overlap: 'A' to 'D' in order
  int block = -1, side = 0;  // the overlap, and the side its anchors stand on
};

// Sorts `fixed` by place and, where two poles of one wire stand closer than `minSpan`, drops
// the structure of the one that gives way (a portal's drop piece before an overlap, before a
// throat's poles, before a track's ends), all its poles with it; `dropThroat(k)` is told of
// each throat k dropped.
void ResolveFixedPoles(std::vector<FixedPole>& fixed, double minSpan,
                       const std::function<void(int)>& dropThroat);

}  // namespace trelin::bench
