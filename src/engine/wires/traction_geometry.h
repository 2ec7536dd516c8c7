#pragma once
// The traction wires of a span: each end at its pole's contact point, turned by that pole's own
// rotations only, so that a pole shared by two spans gives both the identical point (the
// virtual turn of the LINE drawing does not apply: the wire hangs where the model's arm is).
#include <vector>

#include "engine/wires/contact_rows.h"
#include "engine/wires/span_pole.h"

namespace trelin {

// A point of the scenery as its text gives it: x, height, y.
struct TractionPoint {
  double x = 0, h = 0, y = 0;
  bool operator==(const TractionPoint&) const = default;
};

// One traction node: end 1 at pole A, end 2 at pole B.
struct TractionWire {
  TractionPoint contact[2], messenger[2];
  bool twin = false;   // twin contact rows: two contact wires at +-halfGap
  double halfGap = 0;  // m
};

// The contact point and the messenger point of `wire` on `pole`, in world coordinates rounded to
// 3 decimals (halves to the even neighbour). Throws RunFailure for a point that is not finite
// or that the module cannot write (1e12 or more).
void PlaceContactWire(const SpanPole& pole, const ContactWire& wire, TractionPoint& contact,
                      TractionPoint& messenger);

// Whether a span between poles of these types carries traction: a contact wire of each shares a
// row that the span pairs (the k-th of one type with the k-th of the other).
bool CarriesTraction(const ContactRows& rows, int typeA, int typeB);

// The traction wires of the span from A to B, appended to `out` in the order of A's wires; a
// contact wire without a partner gives none.
void SpanTractionWires(const ContactRows& rows, const SpanPole& a, const SpanPole& b,
                       std::vector<TractionWire>& out);

}  // namespace trelin
