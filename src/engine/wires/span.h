#pragma once
// One span: the wires between two poles, their geometry, their LINE declarations and, with
// "[Siec trakcyjna]", their traction nodes under the same comment line, and the crossing test.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/feedback.h"
#include "base/numbers.h"
#include "engine/wires/random.h"
#include "engine/wires/span_pole.h"
#include "engine/wires/traction_text.h"
#include "platform/text_writer.h"
#include "settings/settings.h"

namespace trelin {

// Where a span leaves its marks in dane.bin.
class PoleMarks {
 public:
  virtual ~PoleMarks() = default;
  virtual void MarkTurned(std::int64_t pole) = 0;
  virtual void MarkCrossed(std::int64_t pole) = 0;
};

// True when the plane segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) intersect or touch;
// parallel, collinear and zero-length segments never do.
bool SegmentsIntersect(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4);

class SpanDrawer {
 public:
  // `poleCount` is shown in the progress text (0 in the two-pole run).
  SpanDrawer(const Settings& settings, platform::TextWriter& out, SagRandom& random,
             std::int64_t poleCount, PoleMarks& marks, Feedback& feedback);
  // The same, with the declarations of every span appended to `collected` instead of written.
  SpanDrawer(const Settings& settings, std::string& collected, SagRandom& random,
             std::int64_t poleCount, PoleMarks& marks, Feedback& feedback);

  // The random numbers that a span between poles of these types draws: two for every wire
  // that sags and is drawn.
  std::int64_t RandomDraws(int typeA, int typeB) const;

  // Draws the span from A to B (A the smaller number): turn, wires, declarations, traction
  // nodes, crossings. With the traction drawn by the simulator ("widocznosc=vis") a span that
  // carries traction writes its comment line and its traction nodes only; its wires are still
  // placed for the crossing test. Throws RunFailure (more than 500 wires, a sagging wire of
  // zero length, coordinates that are not finite, a failing write).
  void DrawSpan(SpanPole a, SpanPole b);
  std::int64_t Wires() const { return wiresDrawn_; }

 private:
  SpanDrawer(const Settings& settings, platform::TextWriter* out, std::string* collected,
             SagRandom& random, std::int64_t poleCount, PoleMarks& marks, Feedback& feedback);

  struct WireEnds {
    double ax, ay, az, bx, by, bz;
  };
  // A point as a segment line writes it: x, height and y. A sagging wire's segments share
  // their points, so each is written once.
  struct PointText {
    char text[3 * (kNumberTextRoom + 1)];
    std::size_t size = 0;
  };
  // Rounds the point to 3 decimals in place and writes its text; throws RunFailure when a
  // coordinate is not finite.
  static void RoundPoint(double& x, double& h, double& y, PointText& text);
  void DrawSaggingWire(const WireEnds& w, const PointText& a, const PointText& b);
  void EmitSegment(const PointText& from, const PointText& to);
  // The declarations of a span are made in spanText_ as its segments come (a new head after
  // every MaxLinesPerDeclaration lines), its traction nodes after them, and written in one go
  // when the span is complete.
  void StartSpan(std::int64_t a, std::int64_t b);  // PoleIDs of A and B
  void WriteSpan();
  // Whether the LINE declarations of a span between these types are written.
  bool DrawsLines(int typeA, int typeB) const;
  bool DetectCrossings() const;

  const Settings& settings_;
  platform::TextWriter* out_;
  std::string* collected_;
  SagRandom& random_;
  std::int64_t poleCount_;
  PoleMarks& marks_;
  Feedback& feedback_;
  std::string nodeLine_, comment_, head_;
  std::optional<ContactRows> contacts_;  // with "[Siec trakcyjna]"
  std::optional<TractionText> tractionText_;
  std::vector<TractionWire> tractionWires_;  // of the span
  std::string spanText_;                     // SpanLines as declarations
  long long openLines_ = 0;                  // segment lines in the last declaration of spanText_
  std::vector<WireEnds> spanWires_;          // SpanWires of the span
  std::vector<double> sagShape_;             // sin of the angle after step k, k = 0..last step
  std::int64_t wiresDrawn_ = 0;
};

}  // namespace trelin
