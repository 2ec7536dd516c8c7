/*
 * Pairs the contact wires of two pole types and places the ends of each pair in the scenery.
 * Partner decides the pairing for both CarriesTraction and SpanTractionWires, so the two agree on
 * whether a span has traction. Each end is then turned by its own pole's angles, moved to the pole
 * and rounded.
 */
#include "engine/wires/traction_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/rotation.h"

namespace trelin {
namespace {

double Rounded(double v) {
  const double r = RoundHalfEven(v, 3);
  if (!std::isfinite(r)) throw RunFailure("a traction coordinate that is not finite");
  if (!WritableCoordinate(r)) throw RunFailure("a traction coordinate of 1e12 or more");
  return r;
}

TractionPoint Placed(const SpanPole& pole, const PoleTurn& turn, const std::array<double, 3>& o,
                     double above) {
  AttachPoint p{0, o[0], o[1], o[2]};
  TurnOffset(p, turn);
  // The offset's height is p[3], while TractionPoint has the height second. `above` is added after
  // the turn, so it stays vertical on a tilted pole.
  return {Rounded(pole.x + p[1]), Rounded(pole.z + p[3] + above), Rounded(pole.y + p[2])};
}

// The contact wire of B that pairs with `a` within the span's first `paired` rows, if any.
const ContactWire* Partner(const ContactWire& a, const std::vector<ContactWire>& b, int paired) {
  // The first match in B's order wins. Negative rows are passed over, and so are rows beyond the
  // shorter type's count.
  for (const ContactWire& w : b)
    for (int row : a.rows)
      if (row >= 0 && row < paired && w.HasRow(row)) return &w;
  return nullptr;
}

int PairedRows(const ContactRows& rows, int typeA, int typeB) {
  return std::min(rows.RowCount(typeA), rows.RowCount(typeB));
}

}  // namespace

void PlaceContactWire(const SpanPole& pole, const ContactWire& wire, TractionPoint& contact,
                      TractionPoint& messenger) {
  const PoleTurn turn = PoleTurn::FromDegrees(pole.rotY, pole.rotX, 180 - pole.rotZ);
  contact = Placed(pole, turn, wire.contact, 0);
  messenger = wire.messengerRow ? Placed(pole, turn, wire.messenger, 0)
                                : Placed(pole, turn, wire.contact, kMessengerAbove);
}

bool CarriesTraction(const ContactRows& rows, int typeA, int typeB) {
  const int paired = PairedRows(rows, typeA, typeB);
  for (const ContactWire& a : rows.Of(typeA))
    if (Partner(a, rows.Of(typeB), paired)) return true;
  return false;
}

void SpanTractionWires(const ContactRows& rows, const SpanPole& a, const SpanPole& b,
                       std::vector<TractionWire>& out) {
  const int paired = PairedRows(rows, a.type, b.type);
  for (const ContactWire& wa : rows.Of(a.type)) {
    const ContactWire* wb = Partner(wa, rows.Of(b.type), paired);
    if (!wb) continue;
    TractionWire w;
    PlaceContactWire(a, wa, w.contact[0], w.messenger[0]);
    PlaceContactWire(b, *wb, w.contact[1], w.messenger[1]);
    w.twin = wa.Twin() || wb->Twin();
    const int twins = wa.Twin() + wb->Twin();
    // The mean over the twin ends only: 0.04 and 0.06 give 0.05. Without a twin end the division
    // by zero is avoided.
    w.halfGap = twins ? (wa.halfGap + wb->halfGap) / twins : 0;
    out.push_back(w);
  }
}

}  // namespace trelin
