#pragma once
// The picture of the plan: owns the zoom and the pan, hands the drawing to the renderer.
// Wheel zooms about the cursor, a drag pans, Home fits everything, + and - zoom about the
// middle, the arrows pan; hovering a pole shows its description, a click on it says which.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "gui/plan/plan_renderer.h"
#include "plan/plan_scene.h"
#include "plan/plan_viewport.h"

namespace trelin::plan {

class PlanView : public QWidget {
  Q_OBJECT
 public:
  explicit PlanView(QWidget* parent = nullptr);
  ~PlanView() override;

  // Shows `scene`. The view stays where the user put it, unless nothing of the scene would be
  // visible there; until the user zooms or pans, everything is fitted into the picture.
  void SetScene(std::shared_ptr<const plan::PlanScene> scene);
  const plan::PlanScene* Scene() const { return scene_.get(); }
  // The scene's tracks came or changed: shown, and fitted in when the view is fitted.
  void TracksChanged();
  const PlanRenderer* Renderer() const { return renderer_.get(); }

  const plan::PlanViewport& Viewport() const { return viewport_; }
  void FitAll();
  // Zooms by `factor` about the picture's middle, or about `pixel`.
  void ZoomBy(double factor);
  void ZoomAbout(QPointF pixel, double factor);
  // Centres the pole `index` and rings it, closer in when the view is too far out to tell it
  // from its neighbours.
  void ShowPole(std::int64_t index);
  std::int64_t Highlight() const { return highlight_; }
  // The pole whose description the cursor shows, or -1.
  std::int64_t Hovered() const { return hover_; }

  // The picture as shown, legend and scale bar included.
  QImage Picture();

  // Where the pole `index` is on the screen (global coordinates), with what lies within
  // `reach` scenery units around it, its mark at least.
  QRect ScreenAreaOf(std::int64_t index, double reach) const;

 signals:
  // A click on the mark of the pole `index`.
  void PoleClicked(std::int64_t index);
  // The cursor over the scenery point (x, y).
  void CursorMoved(double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Hover(QPointF pixel, QPoint global);
  void Pan(double dx, double dy);
  // The user moved the view: it no longer follows the picture's size and the scene's bounds.
  void Moved();
  void ClearHover();

  std::shared_ptr<const plan::PlanScene> scene_;
  std::unique_ptr<PlanRenderer> renderer_;
  plan::PlanViewport viewport_;
  bool fitted_ = true;  // the view is fitted to everything, and stays so as the size changes
  bool pressed_ = false, dragging_ = false;
  QPointF pressAt_, lastAt_;
  std::int64_t hover_ = -1, highlight_ = -1;
};

}  // namespace trelin::plan
