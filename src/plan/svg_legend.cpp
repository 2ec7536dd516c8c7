/*
 * Builds the SVG text of the legend box and the scale bar. The layout is worked out in screen
 * pixels and Place turns each figure into picture units as it is written, so that both keep their
 * size on screen at any scale. SvgLegend fills the box from the top with one row counter that
 * marks and labels share, then adds the scale bar. The two band functions work out the room from
 * the same constants.
 */
#include "plan/svg_legend.h"

#include "base/messages.h"
#include "base/numbers.h"
#include "plan/plan_overview.h"
#include "plan/plan_style.h"
#include "plan/svg_numbers.h"
#include "plan/traction_layer.h"

namespace trelin::plan {
namespace {

constexpr double kRow = 18, kMargin = 10, kBoxWidth = 250;  // pixels

// Picture coordinates of a point `px`, `py` pixels from the picture's top-left corner.
class Place {
 public:
  // Keeps a reference: the facts must outlive the Place.
  explicit Place(const LegendFacts& f) : f_(f) {}
  std::string X(double px) const { return Size(px); }
  std::string Y(double py) const { return Size(py); }
  std::string Size(double px) const { return SvgNumbers::Length(px * f_.unitsPerPixel); }

 private:
  const LegendFacts& f_;
};

std::string Text(const Place& at, double px, double py, const std::string& text) {
  return "<text x=\"" + at.X(px) + "\" y=\"" + at.Y(py) + "\">" + text + "</text>\n";
}

std::string Row(const Place& at, int row, const std::string& mark, const std::string& label) {
  // The middle of the row's mark: 4 is half of the 8 pixels the box has beyond its rows, so row 0
  // lies at 10 + 9 + 4 = 23. The label's baseline goes 4 lower, which centres the letters on the
  // mark.
  const double y = kMargin + kRow * (row + 0.5) + 4;
  return mark + Text(at, kMargin + 28, y + 4, label);
}

std::string LineMark(const Place& at, int row, std::uint32_t rgb, double width) {
  const double y = kMargin + kRow * (row + 0.5) + 4;
  return "<line x1=\"" + at.X(kMargin + 6) + "\" y1=\"" + at.Y(y) + "\" x2=\"" +
         at.X(kMargin + 22) + "\" y2=\"" + at.Y(y) + "\" stroke=\"" + HexColour(rgb) +
         "\" stroke-width=\"" + at.Size(width) + "\"/>\n";
}

std::string ScaleBar(const LegendFacts& f, const Place& at) {
  const double units = ScaleBarLength(120 * f.unitsPerPixel);
  // Without a positive length there is no bar, and the legend stands alone.
  if (units <= 0) return {};
  // Back to pixels: 200 units at 2 units a pixel make a bar 100 pixels long.
  const double length = units / f.unitsPerPixel, y = f.heightPixels - kMargin;
  std::string s =
      "<g id=\"scale\" stroke=\"#000000\" stroke-width=\"" + at.Size(1.5) + "\" fill=\"none\">\n";
  s += "<polyline points=\"" + at.X(kMargin) + "," + at.Y(y - 6) + " " + at.X(kMargin) + "," +
       at.Y(y) + " " + at.X(kMargin + length) + "," + at.Y(y) + " " + at.X(kMargin + length) + "," +
       at.Y(y - 6) + "\"/>\n</g>\n";
  s += "<g font-family=\"sans-serif\" font-size=\"" + at.Size(12) + "\">\n" +
       Text(at, kMargin + 4, y - 5, ScaleBarText(units)) + "</g>\n";
  return s;
}

}  // namespace

std::string SvgLegend(const LegendFacts& f) {
  const Place at(f);
  // The box is drawn before its rows, so LegendRows must count just the rows added below: one for
  // each look, one for spans, one for tracks and two for traction.
  const int rows = LegendRows(f.tracks, f.traction);
  std::string s =
      "<g id=\"legend\" font-family=\"sans-serif\" font-size=\"" + at.Size(12) + "\">\n";
  s += "<rect x=\"" + at.X(kMargin) + "\" y=\"" + at.Y(kMargin) + "\" width=\"" +
       at.Size(kBoxWidth) + "\" height=\"" + at.Size(kRow * rows + 8) +
       "\" fill=\"#ffffff\" fill-opacity=\"0.85\" stroke=\"#999999\" stroke-width=\"" + at.Size(1) +
       "\"/>\n";
  int row = 0;
  // From the last look to the first, so the highest-numbered look is at the top.
  for (int look = kLookCount - 1; look >= 0; --look, ++row) {
    const StateStyle& style = StyleOf(static_cast<PoleLook>(look));
    const double y = kMargin + kRow * (row + 0.5) + 4;
    const std::string mark = "<circle cx=\"" + at.X(kMargin + 14) + "\" cy=\"" + at.Y(y) +
                             "\" r=\"" + at.Size(4) + "\" fill=\"" + HexColour(style.rgb) +
                             "\"/>\n";
    s += Row(at, row, mark, std::string(style.legend) + " (" + WholeText(f.poles[look]) + ")");
  }
  s += Row(at, row, LineMark(at, row, SpanRgb(f.overview), f.overview ? kLinePixels : 1.5),
           std::string(msg::kPlanSpan) + " (" + WholeText(f.spans) + ")");
  ++row;
  if (f.tracks) {
    s += Row(at, row, LineMark(at, row, kTrackRgb, 3), msg::kPlanTrack);
    ++row;
  }
  if (f.traction) {
    // The first chain's shade stands for the wires of all chains.
    s += Row(at, row, LineMark(at, row, ChainRgb(0), 1.6),
             std::string(msg::kPlanTraction) + WholeText(f.chains));
    ++row;
    // The last row, so the counter stays; a row added after it must advance it first.
    s += Row(at, row, LineMark(at, row, kUnpoweredRgb, 1.6),
             std::string(msg::kPlanUnpowered) + " (" + WholeText(f.unpowered) + ")");
  }
  s += "</g>\n";
  return s + ScaleBar(f, at);
}

double LegendBandPixels(bool tracks, bool traction) {
  // The margin above the box, the box itself and a margin below: 5 rows give 20 + 90 + 8 = 118.
  return 2 * kMargin + kRow * LegendRows(tracks, traction) + 8;
}

// The scale bar's text stands 5 pixels above the bar, 12 pixels high.
double ScaleBandPixels() {
  return 2 * kMargin + 5 + 12;
}

}  // namespace trelin::plan
