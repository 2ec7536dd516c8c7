/*
 * Paints the plan through a viewport that converts between scenery units and pixels. Draw fills
 * the exposed pixels with the background, turns them into a widened scenery rectangle, queries the
 * scene for it and paints from the bottom up: tracks, spans, poles or their overview, then the
 * rings. DrawOverlay is a separate pass for the legend and the scale bar. MarkRadius sets the size
 * of a pole's mark for drawing, for the widening and for PoleAt, so these stay in step. The draw
 * methods are const but write to shared mutable buffers, so one renderer must not draw on two
 * threads at once.
 */
#include "gui/plan/plan_renderer.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "plan/plan_style.h"

namespace trelin::plan {
namespace {

using plan::PlanPoint;
using plan::PlanRect;
using plan::PlanViewport;

// Fewer than this many shapes are drawn smoothly; more are drawn plainly, which is several
// times faster.
constexpr std::size_t kSmoothLimit = 2500;

QColor ColourOf(std::uint32_t rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Squares filled plainly: on whole pixels, which the painter fills several times faster than
// squares between them; a side is rounded down, so that the smallest marks stay one pixel.
void FillPlainly(QPainter& painter, const std::vector<QRectF>& rects) {
  std::vector<QRect> pixels;
  pixels.reserve(rects.size());
  for (const QRectF& r : rects) {
    // The cast cuts off the fraction and the square is centred again: 7.2 pixels around 20.3
    // become 7 pixels starting at qRound(16.8) = 17.
    const int w = std::max(1, static_cast<int>(r.width())),
              h = std::max(1, static_cast<int>(r.height()));
    pixels.emplace_back(qRound(r.center().x() - w / 2.0), qRound(r.center().y() - h / 2.0), w, h);
  }
  painter.drawRects(pixels.data(), static_cast<int>(pixels.size()));
}

// One row of the legend: its mark drawn by `mark` in the square at the row's start.
template <typename Mark>
void LegendRow(QPainter& painter, const QRect& row, const QString& text, Mark&& mark) {
  mark(QRectF(row.left(), row.top(), row.height(), row.height()));
  // `mark` leaves its own pen behind, so the text's colour is set after it.
  painter.setPen(QColor(0, 0, 0));
  painter.drawText(row.adjusted(row.height() + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

QString Counted(const char* text, std::int64_t count) {
  return QString::fromUtf8(text) + QStringLiteral(" (") + QString::number(count) +
         QStringLiteral(")");
}

}  // namespace

// The counts are taken once, here: if the looks of the model's poles change, the legend keeps the
// old figures until a new renderer is made.
PlanRenderer::PlanRenderer(const plan::PlanScene& scene)
    : scene_(scene), counts_(scene.Model().LookCounts()) {}

QPointF PlanRenderer::SceneryToScreen(const PlanViewport& view, PlanPoint point) {
  const PlanPoint p = view.SceneryToScreen(point);
  return {p.x, p.y};
}

PlanPoint PlanRenderer::ScreenToScenery(const PlanViewport& view, QPointF pixel) {
  return view.ScreenToScenery({pixel.x(), pixel.y()});
}

PlanRect PlanRenderer::ScreenRectToScenery(const PlanViewport& view, const QRect& pixels) {
  // A pole centred just outside the pixels still reaches into them, so the query has to find it.
  // At scale 1 the radius is 3 and r is 5: pixels 0 to 99 are widened to -5 to 105, the + 1 being
  // there because right() is the last pixel inside.
  const double r = MarkRadius(view) + 2;
  return view.ScreenRectToScenery(pixels.left() - r, pixels.top() - r, pixels.right() + 1 + r,
                                  pixels.bottom() + 1 + r);
}

double PlanRenderer::MarkRadius(const PlanViewport& view) {
  // The mark grows with the scale between two limits: 3 pixels up to scale 2.5, 6 at scale 5, and
  // 8 from about 6.7 on.
  return std::clamp(1.2 * view.Scale(), 3.0, 8.0);
}

void PlanRenderer::Draw(QPainter& painter, const QRect& exposed, const PlanViewport& view,
                        const Marks& marks) const {
  // Starts from zero because DrawOverview adds to `poles`, and from level -1, which stays when the
  // poles are drawn singly.
  drawn_ = Drawn{};
  painter.fillRect(exposed, ColourOf(plan::kBackgroundRgb));
  const PlanRect area = ScreenRectToScenery(view, exposed);
  painter.save();
  // Shapes found through the widened area reach past the exposed pixels; without the clip they
  // would be painted again over neighbours whose background was not refilled.
  painter.setClipRect(exposed);
  const plan::OverviewLevels levels =
      plan::OverviewAt(scene_.Poles(), view.UnitsPerPixel(), MarkRadius(view));
  DrawTracks(painter, area, view);
  DrawSpans(painter, area, view, levels.Overview());
  if (levels.Overview())
    DrawOverview(painter, area, view, levels);
  else
    DrawPoles(painter, area, view);
  // The two rings differ in radius so that both show when they are on the same pole: around a mark
  // of radius 3 they lie at 6 and 10 pixels.
  DrawRing(painter, view, marks.hover, MarkRadius(view) + 3, 1.5);
  DrawRing(painter, view, marks.highlight, MarkRadius(view) + 7, 3);
  painter.restore();
}

void PlanRenderer::DrawTracks(QPainter& painter, const PlanRect& area,
                              const PlanViewport& view) const {
  found_.clear();
  // Pieces shorter than a pixel or two are left out: the poles' marks show the line there.
  const plan::TrackLayer& layer = scene_.Tracks();
  layer.Pieces().Query(area, 2 * view.UnitsPerPixel(), found_);
  std::vector<QLineF> lines;
  lines.reserve(found_.size());
  const auto& tracks = layer.Tracks();
  for (std::uint32_t id : found_) {
    const plan::TrackLayer::Piece piece = layer.PieceOf(id);
    // A piece is named by its first point and runs to the next one, so `piece.point` must stay
    // below the track's last index.
    const auto& points = tracks[piece.track].points;
    lines.emplace_back(SceneryToScreen(view, points[piece.point]),
                       SceneryToScreen(view, points[piece.point + 1]));
  }
  drawn_.trackPieces = lines.size();
  if (lines.empty()) return;
  QPen pen(ColourOf(plan::kTrackRgb), std::clamp(1.5 * view.Scale(), 2.0, 8.0));
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setRenderHint(QPainter::Antialiasing, lines.size() < kSmoothLimit);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void PlanRenderer::DrawSpans(QPainter& painter, const PlanRect& area, const PlanViewport& view,
                             bool overview) const {
  found_.clear();
  scene_.Spans().Query(area, 2 * view.UnitsPerPixel(), found_);
  const auto& model = scene_.Model();
  std::vector<QLineF> lines;
  lines.reserve(found_.size());
  for (std::uint32_t id : found_) {
    const plan::PlanSpan& s = model.spans[id];
    const plan::PlanPole &a = model.poles[s.a], &b = model.poles[s.b];
    lines.emplace_back(SceneryToScreen(view, {a.x, a.y}), SceneryToScreen(view, {b.x, b.y}));
  }
  drawn_.spans = lines.size();
  if (lines.empty()) return;
  // In the overview the spans are as wide as the dots that DrawOverview lays along the line, so
  // the two blend.
  const double width = overview ? plan::kLinePixels : view.Scale() > 2 ? 1.5 : 1.0;
  painter.setPen(QPen(ColourOf(plan::SpanRgb(overview)), width));
  painter.setRenderHint(QPainter::Antialiasing, lines.size() < kSmoothLimit);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void PlanRenderer::DrawPoles(QPainter& painter, const PlanRect& area,
                             const PlanViewport& view) const {
  const double radius = MarkRadius(view);
  found_.clear();
  scene_.Poles().PolesIn(area, found_);
  drawn_.poles = found_.size();
  // Grouping by look lets DrawDiscs set pen and brush once per colour. The numeric order of the
  // looks is the order of painting, so renumbering them changes which marks lie on top.
  std::array<std::vector<QRectF>, plan::kLookCount> byLook;
  const auto& poles = scene_.Model().poles;
  for (std::uint32_t i : found_) {
    const QPointF c = SceneryToScreen(view, {poles[i].x, poles[i].y});
    byLook[static_cast<int>(poles[i].Look())].emplace_back(c.x() - radius, c.y() - radius,
                                                           2 * radius, 2 * radius);
  }
  // The problems last, so that they lie on top.
  for (int look = 0; look < plan::kLookCount; ++look)
    DrawDiscs(painter, plan::StyleOf(static_cast<plan::PoleLook>(look)), byLook[look],
              found_.size() < kSmoothLimit, true);
}

void PlanRenderer::DrawOverview(QPainter& painter, const PlanRect& area, const PlanViewport& view,
                                const plan::OverviewLevels& levels) const {
  drawn_.level = levels.marks;
  plan::CollectOverview(scene_.Poles(), scene_.Model().poles, levels, area, MarkRadius(view),
                        shapes_);
  std::vector<QRectF> dots;
  dots.reserve(shapes_.line.size());
  const double half = plan::kLinePixels / 2;
  for (const PlanPoint& p : shapes_.line) {
    const QPointF c = SceneryToScreen(view, p);
    dots.emplace_back(c.x() - half, c.y() - half, plan::kLinePixels, plan::kLinePixels);
  }
  drawn_.lineDots = dots.size();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A pen would outline the squares and make each a pixel larger than FillPlainly worked out.
  painter.setPen(Qt::NoPen);
  painter.setBrush(ColourOf(plan::StyleOf(plan::PoleState::Wired).rgb));
  FillPlainly(painter, dots);
  // In the overview `poles` counts marks, those of cells as well as those of single poles, and it
  // is this number that decides on smooth drawing.
  for (const auto& marks : shapes_.marks) drawn_.poles += marks.size();
  const bool smooth = drawn_.poles < kSmoothLimit;
  // The problems last, so that they lie on top; a cell's marks without the rim of a single
  // pole's, which would hide the smallest.
  for (int state = 0; state < plan::kStateCount; ++state) {
    // Within a state the cells' marks go first, so that single poles lie over them.
    for (bool single : {false, true}) {
      std::vector<QRectF> rects;
      for (const plan::OverviewMark& m : shapes_.marks[state]) {
        if (m.single != single) continue;
        const QPointF c = SceneryToScreen(view, m.at);
        rects.emplace_back(c.x() - m.radius, c.y() - m.radius, 2 * m.radius, 2 * m.radius);
      }
      DrawDiscs(painter, plan::StyleOf(static_cast<plan::PoleState>(state)), rects, smooth, single);
    }
  }
}

void PlanRenderer::DrawDiscs(QPainter& painter, const plan::StateStyle& style,
                             const std::vector<QRectF>& rects, bool smooth, bool rim) const {
  if (rects.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  // Without smoothing there is no rim either: the marks become plain squares, and a white outline
  // would take up much of a small one.
  painter.setPen(smooth && rim ? QPen(QColor(255, 255, 255), 1) : QPen(Qt::NoPen));
  painter.setBrush(ColourOf(style.rgb));
  if (smooth)
    for (const QRectF& r : rects) painter.drawEllipse(r);
  else
    FillPlainly(painter, rects);
}

void PlanRenderer::DrawRing(QPainter& painter, const PlanViewport& view, std::int64_t pole,
                            double radius, double width) const {
  const auto& poles = scene_.Model().poles;
  // Covers -1 for no pole as well as an index past the end, and must come before the cast, which
  // would turn -1 into a huge index.
  if (pole < 0 || pole >= static_cast<std::int64_t>(poles.size())) return;
  const plan::PlanPole& p = poles[static_cast<std::size_t>(pole)];
  if (!p.placed) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(ColourOf(plan::kHighlightRgb), width));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(SceneryToScreen(view, {p.x, p.y}), radius, radius);
}

void PlanRenderer::DrawOverlay(QPainter& painter, const PlanViewport& view) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const int rowHeight = painter.fontMetrics().height() + 4;
  const QStringList texts = LegendTexts();
  const QRect box = LegendBox(painter.fontMetrics());
  painter.setPen(QColor(150, 150, 150));
  painter.setBrush(QColor(255, 255, 255, 220));
  painter.drawRect(box);
  QRect row(box.left() + 6, box.top() + 4, box.width() - 12, rowHeight);
  // Runs from the highest look down, the reverse of the painting order, so what lies on top in the
  // plan comes first. LegendTexts uses the same order: with five looks, look 4 would take text 0
  // and look 0 text 4.
  for (int look = plan::kLookCount - 1; look >= 0; --look, row.translate(0, rowHeight)) {
    const plan::StateStyle& style = plan::StyleOf(static_cast<plan::PoleLook>(look));
    LegendRow(painter, row, texts[plan::kLookCount - 1 - look], [&](const QRectF& square) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(ColourOf(style.rgb));
      painter.drawEllipse(square.center(), 5, 5);
    });
  }
  auto line = [&](std::uint32_t rgb, double width) {
    // The colour and width are captured by value because this inner function is used after the
    // call to `line` has returned.
    return [&painter, rgb, width](const QRectF& square) {
      painter.setPen(QPen(ColourOf(rgb), width));
      painter.drawLine(QPointF(square.left(), square.center().y()),
                       QPointF(square.right(), square.center().y()));
    };
  };
  // Worked out from the same values as in Draw, so the sample line in the legend has the colour
  // and width of the spans in the plan.
  const bool overview =
      plan::OverviewAt(scene_.Poles(), view.UnitsPerPixel(), MarkRadius(view)).Overview();
  LegendRow(painter, row, texts[plan::kLookCount],
            line(plan::SpanRgb(overview), overview ? plan::kLinePixels : 1.5));
  // There is a text beyond the looks and the spans just when the scene has tracks. `row` still
  // stands on the spans' row, hence the shift by one.
  if (texts.size() > static_cast<qsizetype>(plan::kLookCount) + 1)
    LegendRow(painter, row.translated(0, rowHeight), texts.back(), line(plan::kTrackRgb, 4));
  DrawScaleBar(painter, view);
  painter.restore();
}

// The order is relied on by DrawOverlay, which picks the looks by index, the spans at kLookCount
// and the tracks as the last text.
QStringList PlanRenderer::LegendTexts() const {
  QStringList texts;
  for (int look = plan::kLookCount - 1; look >= 0; --look)
    texts << Counted(plan::StyleOf(static_cast<plan::PoleLook>(look)).legend, counts_[look]);
  texts << Counted(msg::kPlanSpan, static_cast<std::int64_t>(scene_.Model().spans.size()));
  if (!scene_.Tracks().Tracks().empty()) texts << QString::fromUtf8(msg::kPlanTrack);
  return texts;
}

QRect PlanRenderer::LegendBox(const QFontMetrics& metrics) const {
  const int rowHeight = metrics.height() + 4;
  // As wide as its longest row, the counts of a million poles included.
  int widest = 0;
  for (const QString& text : LegendTexts())
    widest = std::max(widest, metrics.horizontalAdvance(text));
  // Adds up what a row needs: 6 before the mark, the square mark, 6 before the text, the text and
  // 10 after it. With rows 20 high and a text of 250 that is 292; shorter texts keep the box at
  // 260.
  const int width = std::max(260, 6 + rowHeight + 6 + widest + 10);
  // The 8 is the 4 pixels above the first row and 4 below the last. LegendRows has to agree with
  // the number of texts from LegendTexts, or the rows would not fill the box exactly.
  return {10, 10, width, plan::LegendRows(!scene_.Tracks().Tracks().empty()) * rowHeight + 8};
}

void PlanRenderer::DrawScaleBar(QPainter& painter, const PlanViewport& view) const {
  // Passes in the length that 120 pixels cover and draws the length that comes back. With scale 2
  // and 0.5 units per pixel that is 60 units; an answer of 50 would give a bar of 100 pixels.
  const double units = plan::ScaleBarLength(120 * view.UnitsPerPixel());
  if (units <= 0) return;
  const double length = units * view.Scale(), y = view.Height() - 12, x = 12;
  painter.setPen(QPen(QColor(0, 0, 0), 1.5));
  const QPointF points[] = {{x, y - 6}, {x, y}, {x + length, y}, {x + length, y - 6}};
  painter.drawPolyline(points, 4);
  painter.drawText(QPointF(x + 4, y - 4), QString::fromStdString(plan::ScaleBarText(units)));
}

std::int64_t PlanRenderer::PoleAt(const PlanViewport& view, QPointF pixel) const {
  // The reach is 3 pixels more than the mark, so that small marks are easier to hit, converted to
  // scenery units for the search: with radius 3 and 0.5 units per pixel it is 3 units.
  const double reach = (MarkRadius(view) + 3) * view.UnitsPerPixel();
  return scene_.Poles().Nearest(ScreenToScenery(view, pixel), reach);
}

}  // namespace trelin::plan
