/*
 * Builds the node texts from parts that the constructor prepares once, as they are the same for
 * every traction node. Append adds the points, wire count and offset of one wire. The traction
 * settings are kept by reference and must outlive the object.
 */
#include "engine/wires/traction_text.h"

#include "base/numbers.h"

namespace trelin {

void AppendPointText(std::string& out, const TractionPoint& p) {
  AppendNumberText(out, p.x);
  out += ' ';
  AppendNumberText(out, p.h);
  out += ' ';
  AppendNumberText(out, p.y);
}

TractionText::TractionText(const Settings& s) : settings_(s.Traction) {
  head_ = "node " + s.NodeRange + " 0 none traction\r\n";
  values_ = s.Traction.power + ' ' + NumberText(s.Traction.voltage) + ' ' +
            NumberText(s.Traction.current) + ' ' + kTractionLine + "\r\n";
  visibility_ = s.Traction.visible ? " vis\r\n" : " unvis\r\n";
}

int TractionText::WiresOf(const TractionWire& wire) const {
  // A section with 2 wires gives 3 for a twin wire, while one with 1 wire stays at 1.
  return wire.twin && settings_.wires >= 2 ? 3 : settings_.wires;
}

void TractionText::Append(const TractionWire& wire, std::string& out) const {
  out += head_;
  out += values_;
  // Both contact ends come first, then both messenger ends, with pole A before pole B each time.
  for (const TractionPoint& p :
       {wire.contact[0], wire.contact[1], wire.messenger[0], wire.messenger[1]}) {
    AppendPointText(out, p);
    out += "\r\n";
  }
  out += kTractionHanging;
  out += ' ';
  AppendWholeText(out, WiresOf(wire));
  out += ' ';
  AppendNumberText(out, wire.twin ? RoundHalfEven(wire.halfGap, 3) : kDefaultWireOffset);
  out += visibility_;
  out += "endtraction\r\n\r\n";
}

std::string TractionText::SourceNode(const TractionPoint& at) const {
  std::string text = "node -1 0 " + settings_.power + " tractionpowersource ";
  AppendPointText(text, at);
  text += ' ' + NumberText(settings_.voltage) + " 0 .2 " + NumberText(settings_.current) +
          " 1 3 60 end\r\n\r\n";
  return text;
}

}  // namespace trelin
