/*
 * Turns a pair of poles into the module text of their span and reports turned poles and crossing
 * wires to the marks. DrawSpan leads: it finds the traction wires, turns the second pole if
 * needed, pairs the wire rows and rounds their ends, and gathers the segments in one text that
 * WriteSpan hands to the file or to a string. The text and wire buffers are reused, so a drawer
 * handles one span at a time. Sagging wires take their numbers from a shared generator, so the
 * order of spans and wires decides the result, and RandomDraws must count exactly what DrawSpan
 * will take.
 */
#include "engine/wires/span.h"

#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/rotation.h"

namespace trelin {
namespace {

constexpr int kMaxSpanWires = 500;
constexpr std::string_view kDeclarationEnd = "endline\r\n\r\n";

// The wire rows of a span: the k-th wire of A's type with the k-th of B's, until the last wire
// of either type.
struct WireRows {
  // Both counters start one before the first row, so Next() must come before the first use.
  WireRows(const PoleType& typeA, const PoleType& typeB)
      : a(static_cast<std::int64_t>(LeadingNumber(typeA.FirstWire)) - 1),
        b(static_cast<std::int64_t>(LeadingNumber(typeB.FirstWire)) - 1),
        lastA(static_cast<std::int64_t>(LeadingNumber(typeA.LastWire))),
        lastB(static_cast<std::int64_t>(LeadingNumber(typeB.LastWire))) {}
  void Next() {
    ++a;
    ++b;
  }
  // The shorter type ends the span: rows 1 to 6 against 10 to 13 give four wires, the last pairing
  // 4 with 13.
  bool Last() const { return a == lastA || b == lastB; }
  std::int64_t a, b, lastA, lastB;
};

}  // namespace

bool SegmentsIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4) {
  double dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
  double den = dx2 * dy1 - dy2 * dx1;
  // Parallel segments never count as crossing, not even when they lie on one another.
  if (den == 0) return false;
  double t = (dy2 * (x1 - x3) + dx2 * (y3 - y1)) / den;
  double u = (dy1 * (x3 - x1) + dx1 * (y1 - y3)) / (-den);
  // t and u are the places of the meeting point along the first and second segment, from 0 to 1.
  // From (0,0)-(2,2) and (0,2)-(2,0) both come to 0.5. Segments that only touch at an end count as
  // well.
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// A rotation that cannot be turned fails the run.
double TurnedRotationZ(double degrees) {
  const std::optional<double> turned = NormaliseRotationZ(degrees);
  if (!turned) throw RunFailure("rotation about z does not fit a 32-bit whole number");
  return *turned;
}

SpanDrawer::SpanDrawer(const Settings& settings, platform::TextWriter& out, SagRandom& random,
                       std::int64_t poleCount, PoleMarks& marks, Feedback& feedback)
    : SpanDrawer(settings, &out, nullptr, random, poleCount, marks, feedback) {}

SpanDrawer::SpanDrawer(const Settings& settings, std::string& collected, SagRandom& random,
                       std::int64_t poleCount, PoleMarks& marks, Feedback& feedback)
    : SpanDrawer(settings, nullptr, &collected, random, poleCount, marks, feedback) {}

// Exactly one of `out` and `collected` is set; WriteSpan chooses its target by that.
SpanDrawer::SpanDrawer(const Settings& settings, platform::TextWriter* out, std::string* collected,
                       SagRandom& random, std::int64_t poleCount, PoleMarks& marks,
                       Feedback& feedback)
    : settings_(settings),
      out_(out),
      collected_(collected),
      random_(random),
      poleCount_(poleCount),
      marks_(marks),
      feedback_(feedback) {
  nodeLine_ = "node " + settings.NodeRange + " 0 none lines " + settings.ColourRed + " " +
              settings.ColourGreen + " " + settings.ColourBlue + " " + settings.LineThickness +
              " \r\n";
  // Both exist only with traction configured, so a test of contacts_ stands for that setting too.
  if (settings.Traction.present) {
    contacts_.emplace(settings.Poles);
    tractionText_.emplace(settings);
  }
}

// Decides from the types alone what DrawSpan decides from the traction wires it has built. The two
// must agree, or RandomDraws would count numbers that are never drawn.
bool SpanDrawer::DrawsLines(int typeA, int typeB) const {
  return !(contacts_ && settings_.Traction.visible && CarriesTraction(*contacts_, typeA, typeB));
}

// Lets a caller know how far a span moves the generator without drawing it. Each sagging wire
// takes two numbers, a straight one none: three wires, one of them straight, give 4.
std::int64_t SpanDrawer::RandomDraws(int typeA, int typeB) const {
  const PoleTypeTable& types = settings_.Poles;
  if (!(settings_.StepsPerWire >= 4) || !DrawsLines(typeA, typeB)) return 0;
  WireRows rows(types.Type(typeA), types.Type(typeB));
  std::int64_t draws = 0;
  for (int wires = 0; wires < kMaxSpanWires; ++wires) {  // a longer span fails
    rows.Next();
    if (!types.Wire(rows.a).Straight && !types.Wire(rows.b).Straight) draws += 2;
    if (rows.Last()) break;
  }
  return draws;
}

// The poles come by value: the turn below changes only this span's copy of b, never the caller's
// pole.
void SpanDrawer::DrawSpan(SpanPole a, SpanPole b) {
  feedback_.ShowProgress({Phase::Drawing, a.number, poleCount_, {}});

  const Settings& s = settings_;
  // Before the turn: a traction wire hangs where the pole's own rotation puts its arm.
  tractionWires_.clear();
  if (contacts_) SpanTractionWires(*contacts_, a, b, tractionWires_);
  // Visible traction nodes take the place of the line segments; invisible ones are added beside
  // them.
  const bool lines = !(s.Traction.visible && !tractionWires_.empty());
  bool turned = false;
  // The rotations are compared as they stand, without wrapping at 360: 350 and 10 differ by 340.
  // Both ends of the interval are included.
  double diff = std::fabs(a.rotZ - b.rotZ);
  if (diff >= s.TurnIntervalFrom && diff <= s.TurnIntervalTo) {
    turned = true;
    marks_.MarkTurned(b.number);
    // A half turn reverses the pole's own x and y directions, so both tilts change sign to keep
    // its lean.
    b.rotX = -b.rotX;
    b.rotY = -b.rotY;
    b.rotZ = TurnedRotationZ(b.rotZ - 180);
  }
  const PoleTurn turnA = PoleTurn::FromDegrees(a.rotY, a.rotX, 180 - a.rotZ);
  const PoleTurn turnB = PoleTurn::FromDegrees(b.rotY, b.rotX, 180 - b.rotZ);
  const PoleType& typeA = s.Poles.Type(a.type);
  const PoleType& typeB = s.Poles.Type(b.type);
  const std::string& axes = typeB.TurnAxes;
  // The second pole's type says which offsets change sign when it is turned: "1" x, "2" y, "3"
  // both, any other text none. With "1" an offset of (2, 0.5) becomes (-2, 0.5) before the turn is
  // applied.
  const bool mirrorX = turned && (axes == "1" || axes == "3");
  const bool mirrorY = turned && (axes == "2" || axes == "3");

  StartSpan(a.number + 1, b.number + 1);
  spanWires_.clear();
  for (WireRows rows(typeA, typeB);;) {
    rows.Next();
    if (static_cast<int>(spanWires_.size()) == kMaxSpanWires)
      throw RunFailure("a span with more than 500 wires");
    const WireOffset& offA = s.Poles.Wire(rows.a);
    const WireOffset& offB = s.Poles.Wire(rows.b);
    const bool straight = offA.Straight || offB.Straight;
    // The coordinates sit at indexes 1 to 3; the leading 0 only fills the first place.
    AttachPoint p{0, offA.OffsetX, offA.OffsetY, offA.OffsetZ};
    TurnOffset(p, turnA);
    WireEnds w;
    PointText endA, endB;
    w.ax = a.x + p[1];
    w.ay = a.y + p[2];
    w.az = a.z + p[3];
    // Rounds the coordinates in place, so the sag and the crossing test work with the same ends
    // that the text shows.
    RoundPoint(w.ax, w.az, w.ay, endA);
    p = {0, mirrorX ? -offB.OffsetX : offB.OffsetX, mirrorY ? -offB.OffsetY : offB.OffsetY,
         offB.OffsetZ};
    TurnOffset(p, turnB);
    w.bx = b.x + p[1];
    w.by = b.y + p[2];
    w.bz = b.z + p[3];
    RoundPoint(w.bx, w.bz, w.by, endB);
    spanWires_.push_back(w);
    // The same conditions as in RandomDraws; a change to one needs the same change in the other.
    if (lines && !straight && s.StepsPerWire >= 4)
      DrawSaggingWire(w, endA, endB);
    else if (lines)
      EmitSegment(endA, endB);
    if (rows.Last()) break;
  }
  // Wires count also when traction nodes replace their lines, and their ends still go through the
  // crossing test.
  wiresDrawn_ += static_cast<std::int64_t>(spanWires_.size());
  WriteSpan();
  if (DetectCrossings()) {
    marks_.MarkCrossed(a.number);
    marks_.MarkCrossed(b.number);
  }
}

void SpanDrawer::RoundPoint(double& x, double& h, double& y, PointText& point) {
  // Tested before any text is written, since these values have no plain number form.
  if (!std::isfinite(x) || !std::isfinite(h) || !std::isfinite(y))
    throw RunFailure("a wire coordinate that is not finite");
  char* end = WriteRoundedNumberText(point.text, x, x);
  *end++ = ' ';
  end = WriteRoundedNumberText(end, h, h);
  *end++ = ' ';
  end = WriteRoundedNumberText(end, y, y);
  point.size = static_cast<std::size_t>(end - point.text);
  // Beyond the limit a text would need an exponent, or more digits than it keeps.
  if (!WritableCoordinate(x) || !WritableCoordinate(h) || !WritableCoordinate(y))
    throw RunFailure("a wire coordinate of 1e12 or more");
}

void SpanDrawer::DrawSaggingWire(const WireEnds& w, const PointText& endA, const PointText& endB) {
  const Settings& s = settings_;
  double r1 = random_.Next();
  // The first number picks the side: below 0.5 the sag grows, otherwise it shrinks. With a sag of
  // 0.6, a variation of 0.2 and a second number of 0.5 the result is 0.7 or 0.5.
  int direction = std::floor(2 * r1) == 0 ? 1 : 2;
  double r2 = random_.Next();
  double sag = direction == 1 ? s.WireSag + r2 * s.SagVariation : s.WireSag - r2 * s.SagVariation;
  // Only the shrinking side is held at 0, so that a large variation does not lift the wire above
  // its chord.
  if (direction == 2 && sag < 0) sag = 0;
  sag = RoundHalfEven(sag, 2);

  double dx = w.bx - w.ax, dy = w.by - w.ay, dz = w.bz - w.az;
  double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Must precede the division by the length below.
  if (length == 0) throw RunFailure("a sagging wire of zero length");
  if (!std::isfinite(length)) throw RunFailure("a wire of endless length");
  double ux = dx / length, uy = dy / length, uz = dz / length;
  const double steps = s.StepsPerWire;
  const double step = length / steps;
  if (sagShape_.empty()) {
    // The half sine wave is the same for every wire: sin of the angle after k steps, the angle
    // summed step by step. The last whole step ends exactly on B, also when the number of
    // steps is not whole.
    const double angleStep = 180 / steps;
    // With 4 steps the angles are 45, 90, 135 and 180. With 4.5 steps the count is still 4, and
    // the last segment covers the remaining one and a half steps.
    const int last = static_cast<int>(std::floor(steps));
    sagShape_.assign(1, 0.0);
    double angle = 0;
    for (int k = 1; k <= last; ++k) {
      angle += angleStep;
      sagShape_.push_back(std::sin(DegToRad(angle)));
    }
  }
  const int last = static_cast<int>(sagShape_.size()) - 1;
  // From the A end through the rounded chord points, the height of each lowered by the sag, to
  // the exact B end. The chord goes on from the rounded plan position and the unsagged height.
  double px = w.ax, py = w.ay, pz = w.az;
  // Two buffers in turn: `from` still points at the previous point while the next one is written.
  PointText points[2];
  const PointText* from = &endA;
  // Stops one short of the last step, which is the B end itself: 4 steps give three points between
  // the ends and four segments.
  for (int k = 1; k < last; ++k) {
    const double g = sag * sagShape_[static_cast<std::size_t>(k)];
    double qx = px + step * ux, qy = py + step * uy;
    const double qz = pz + step * uz;
    double hq = qz - g;
    PointText& to = points[k % 2];
    RoundPoint(qx, hq, qy, to);
    EmitSegment(*from, to);
    from = &to;
    px = qx;
    py = qy;
    pz = qz;
  }
  EmitSegment(*from, endB);
}

void SpanDrawer::EmitSegment(const PointText& from, const PointText& to) {
  // Room for two full point texts and the space, carriage return and line feed.
  char line[2 * sizeof(PointText::text) + 3];
  std::memcpy(line, from.text, from.size);
  char* end = line + from.size;
  *end++ = ' ';
  std::memcpy(end, to.text, to.size);
  end += to.size;
  *end++ = '\r';
  *end++ = '\n';
  // The head is written with the first segment only, so no declaration is ever left empty.
  if (openLines_ == 0) spanText_ += head_;
  spanText_.append(line, end);
  // With a limit of 3, seven segments make declarations of 3, 3 and 1, the last closed by
  // WriteSpan. A limit that is not a whole number above 0 is never met, and the span stays in one
  // declaration.
  if (static_cast<double>(++openLines_) == settings_.MaxLinesPerDeclaration) {
    spanText_ += kDeclarationEnd;
    openLines_ = 0;
  }
}

void SpanDrawer::StartSpan(std::int64_t a, std::int64_t b) {
  // Names the pair in both orders: 5 and 9 give "5-9 9-5".
  comment_ = "// ";
  AppendNumberText(comment_, static_cast<double>(a));
  comment_ += '-';
  AppendNumberText(comment_, static_cast<double>(b));
  comment_ += ' ';
  AppendNumberText(comment_, static_cast<double>(b));
  comment_ += '-';
  AppendNumberText(comment_, static_cast<double>(a));
  comment_ += "\r\n";
  // Every declaration of the span repeats the comment line, as it is part of the head.
  head_ = comment_ + nodeLine_;
  spanText_.clear();
  openLines_ = 0;
}

void SpanDrawer::WriteSpan() {
  // A declaration that has just reached the limit is already closed and has set the count to 0, so
  // it gets no second end.
  if (openLines_ > 0) spanText_ += kDeclarationEnd;
  // The traction nodes stand in the span's block: after its last declaration, or under its
  // comment line alone.
  if (!tractionWires_.empty()) {
    if (spanText_.empty()) spanText_ = comment_;
    for (const TractionWire& w : tractionWires_) tractionText_->Append(w, spanText_);
  }
  if (collected_) {
    collected_->append(spanText_);
    return;
  }
  out_->Write(spanText_);
  if (!out_->Ok()) throw RunFailure("trelin.scm cannot be written");
}

bool SpanDrawer::DetectCrossings() const {
  const Settings& s = settings_;
  const std::size_t w = spanWires_.size();
  auto inInterval = [&](double d) { return d >= s.CrossingHeightFrom && d <= s.CrossingHeightTo; };
  for (std::size_t a = 0; a < w; ++a)
    for (std::size_t b = 0; b < w; ++b) {
      if (a == b) continue;
      const WireEnds& p = spanWires_[a];
      const WireEnds& q = spanWires_[b];
      // A pair is passed over only when the height difference lies outside the interval at both
      // ends; one end within it is enough.
      if (!inInterval(std::fabs(p.az - q.az)) && !inInterval(std::fabs(p.bz - q.bz))) continue;
      // The wires are compared in plan as straight lines between their ends, without the sag. The
      // first crossing settles the answer for the whole span.
      if (SegmentsIntersect(p.ax, p.ay, p.bx, p.by, q.ax, q.ay, q.bx, q.by)) return true;
    }
  return false;
}

}  // namespace trelin
