#pragma once
// Draws the plan: tracks beneath, spans, poles coloured by state, the legend and the scale bar.
// Every draw function takes the painter and the part of the picture to draw and draws only what
// can be visible there; the conversions between the picture's pixels and the scenery are named
// functions here. The widget that shows the plan owns the zoom and the pan (the viewport); the
// renderer owns the drawing.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "plan/plan_overview.h"
#include "plan/plan_scene.h"
#include "plan/plan_style.h"
#include "plan/plan_viewport.h"

class QFontMetrics;
class QPainter;

namespace trelin::plan {

class PlanRenderer {
 public:
  // Draws from `scene`, which must outlive the renderer.
  explicit PlanRenderer(const plan::PlanScene& scene);

  struct Marks {
    std::int64_t highlight = -1;  // a pole ringed (the one asked for), or -1
    std::int64_t hover = -1;      // the pole under the cursor, or -1
  };
  // What the last Draw drew: for the figures and the tests.
  struct Drawn {
    std::size_t poles = 0, spans = 0, trackPieces = 0;
    std::size_t lineDots = 0;  // of the overview's wired line
    int level = -1;  // the grid level of the overview's marks, -1 when every pole was drawn
  };

  // Draws the plan in the pixels `exposed` of the picture `view`.
  void Draw(QPainter& painter, const QRect& exposed, const plan::PlanViewport& view,
            const Marks& marks) const;
  // The legend (top left) and the scale bar (bottom left), over the plan.
  void DrawOverlay(QPainter& painter, const plan::PlanViewport& view) const;
  // Where DrawOverlay puts the legend, in a font of `metrics`.
  QRect LegendBox(const QFontMetrics& metrics) const;
  const Drawn& LastDrawn() const { return drawn_; }

  static QPointF SceneryToScreen(const plan::PlanViewport& view, plan::PlanPoint point);
  static plan::PlanPoint ScreenToScenery(const plan::PlanViewport& view, QPointF pixel);
  // The scenery rectangle under the pixels `pixels`, widened by a pole mark on every side.
  static plan::PlanRect ScreenRectToScenery(const plan::PlanViewport& view, const QRect& pixels);
  // The radius of a pole's mark in pixels at the view's scale.
  static double MarkRadius(const plan::PlanViewport& view);

  // The pole whose mark is under `pixel` (the nearest within reach), or -1.
  std::int64_t PoleAt(const plan::PlanViewport& view, QPointF pixel) const;

 private:
  void DrawTracks(QPainter& painter, const plan::PlanRect& area,
                  const plan::PlanViewport& view) const;
  void DrawSpans(QPainter& painter, const plan::PlanRect& area, const plan::PlanViewport& view,
                 bool overview) const;
  void DrawPoles(QPainter& painter, const plan::PlanRect& area,
                 const plan::PlanViewport& view) const;
  void DrawOverview(QPainter& painter, const plan::PlanRect& area, const plan::PlanViewport& view,
                    const plan::OverviewLevels& levels) const;
  // Discs in the colour of `state` in the rectangles, with a white rim when `rim`.
  void DrawDiscs(QPainter& painter, const plan::StateStyle& style, const std::vector<QRectF>& rects,
                 bool smooth, bool rim) const;
  void DrawRing(QPainter& painter, const plan::PlanViewport& view, std::int64_t pole, double radius,
                double width) const;

  void DrawScaleBar(QPainter& painter, const plan::PlanViewport& view) const;
  // The legend's rows, top down: one per pole state with its count, the spans, the tracks.
  QStringList LegendTexts() const;

  const plan::PlanScene& scene_;
  std::vector<std::int64_t> counts_;  // the placed poles of each look, for the legend
  mutable Drawn drawn_;
  mutable std::vector<std::uint32_t> found_;  // kept for the next draw: no allocation
  mutable plan::OverviewShapes shapes_;
};

}  // namespace trelin::plan
