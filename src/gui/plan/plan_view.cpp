/*
 * Turns mouse, wheel and key input into changes of one viewport and paints a scene through a
 * renderer that exists only while a scene is set. Zooming, panning and showing a pole end in
 * Moved, which drops the fitted state, the hover and its tip, while FitAll sets that state again.
 * As long as it is set, a resize, a new scene or new tracks refit the view. Poles are known here
 * by their index in the scene's model, with -1 for none.
 */
#include "gui/plan/plan_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "plan/map_search.h"

namespace trelin::plan {
namespace {

constexpr double kFitMargin = 24;     // pixels around everything when fitted
constexpr double kStepFactor = 1.5;   // + and -
constexpr double kDragThreshold = 4;  // pixels before a press becomes a drag
constexpr double kCloseScale = 0.75;  // pixels a unit at least when a pole is shown
constexpr double kArrowStep = 60;     // pixels an arrow key pans

// The pole properties window's description of a pole of the plan.
QString Description(const plan::PlanModel& model, std::int64_t index) {
  const plan::PlanPole& p = model.poles[static_cast<std::size_t>(index)];
  PoleRecord record;
  record.PosX = p.x;
  record.PosY = p.y;
  record.PosZ = p.z;
  record.LinkCount = p.links;
  return QString::fromStdString(
      PoleDescription(plan::PlanModel::PoleIdOf(static_cast<std::size_t>(index)), record));
}

}  // namespace

PlanView::PlanView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PlanView"));
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends moves only while a button is held, and neither hovering nor
  // CursorMoved would work.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent must cover the whole exposed area itself,
  // even without a scene.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
  // The first resize event comes only with showing, and a scene may be set and fitted before that.
  viewport_.SetSize(width(), height());
}

PlanView::~PlanView() = default;

void PlanView::SetScene(std::shared_ptr<const plan::PlanScene> scene) {
  // Dropped before the scene it was built from, which the next line may free.
  renderer_.reset();
  scene_ = std::move(scene);
  hover_ = -1;
  if (!scene_) return update();
  renderer_ = std::make_unique<PlanRenderer>(*scene_);
  const plan::PlanRect visible = viewport_.VisibleRect(), bounds = scene_->Bounds();
  // Top is the larger y: a scene with top 80 lies wholly below a view whose bottom is 100, so it
  // counts as apart.
  const bool apart = bounds.Empty() || bounds.right < visible.left || bounds.left > visible.right ||
                     bounds.top < visible.bottom || bounds.bottom > visible.top;
  if (fitted_ || apart) FitAll();
  if (highlight_ >= static_cast<std::int64_t>(scene_->Model().poles.size())) highlight_ = -1;
  update();
}

void PlanView::TracksChanged() {
  if (fitted_) FitAll();
  update();
}

void PlanView::FitAll() {
  if (scene_) {
    const QRect legend = renderer_->LegendBox(fontMetrics());
    viewport_.Fit(scene_->Bounds(), kFitMargin, legend.right() + 1, legend.bottom() + 1);
  }
  // Set without a scene too, so that the next one is fitted.
  fitted_ = true;
  ClearHover();
  update();
}

void PlanView::Moved() {
  fitted_ = false;
  // The pole under the cursor is another one now, or none: its tip and ring go with the view.
  ClearHover();
  update();
}

void PlanView::ClearHover() {
  hover_ = -1;
  QToolTip::hideText();
}

void PlanView::ZoomBy(double factor) {
  ZoomAbout(QPointF(width() / 2.0, height() / 2.0), factor);
}

void PlanView::ZoomAbout(QPointF pixel, double factor) {
  viewport_.ZoomAbout({pixel.x(), pixel.y()}, factor);
  Moved();
}

void PlanView::ShowPole(std::int64_t index) {
  if (!scene_ || index < 0 || index >= static_cast<std::int64_t>(scene_->Model().poles.size()))
    return;
  const plan::PlanPole& p = scene_->Model().poles[static_cast<std::size_t>(index)];
  if (!p.placed) return;
  highlight_ = index;
  // This only zooms in: a scale of 0.5 becomes 0.75, and 2 stays.
  if (viewport_.Scale() < kCloseScale) viewport_.SetScale(kCloseScale);
  viewport_.SetCentre({p.x, p.y});
  Moved();
}

QImage PlanView::Picture() {
  QImage image(size(), QImage::Format_RGB32);
  QPainter painter(&image);
  if (renderer_) {
    // The hover index is -1 here, so a saved picture shows the highlight but not the pole under
    // the cursor.
    renderer_->Draw(painter, rect(), viewport_, {highlight_, -1});
    renderer_->DrawOverlay(painter, viewport_);
  } else {
    painter.fillRect(rect(), Qt::white);
  }
  return image;
}

QRect PlanView::ScreenAreaOf(std::int64_t index, double reach) const {
  if (!scene_ || index < 0 || index >= static_cast<std::int64_t>(scene_->Model().poles.size()))
    return {};
  const plan::PlanPole& p = scene_->Model().poles[static_cast<std::size_t>(index)];
  const QPointF at = PlanRenderer::SceneryToScreen(viewport_, {p.x, p.y});
  // With a reach of 100, a scale of 0.5 gives 50 pixels; at 0.01 it would be 1, and the mark's
  // radius plus 3 wins.
  const double r = std::max(reach * viewport_.Scale(), PlanRenderer::MarkRadius(viewport_) + 3);
  const QPoint corner = mapToGlobal(QPointF(at.x() - r, at.y() - r)).toPoint();
  return {corner, QSize(static_cast<int>(2 * r) + 1, static_cast<int>(2 * r) + 1)};
}

void PlanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!renderer_) {
    painter.fillRect(event->rect(), Qt::white);
    return;
  }
  renderer_->Draw(painter, event->rect(), viewport_, {highlight_, hover_});
  renderer_->DrawOverlay(painter, viewport_);
}

void PlanView::resizeEvent(QResizeEvent*) {
  viewport_.SetSize(width(), height());
  if (fitted_) FitAll();
}

void PlanView::wheelEvent(QWheelEvent* event) {
  // One notch (120) zooms by 1.2.
  const double factor = std::pow(1.2, event->angleDelta().y() / 120.0);
  // Half a notch zooms by the root of 1.2, about 1.095; a notch back zooms by 1/1.2, so the two
  // directions cancel out.
  ZoomAbout(event->position(), factor);
  event->accept();
}

void PlanView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragging_ = false;
  pressAt_ = lastAt_ = event->position();
}

void PlanView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  const plan::PlanPoint scenery = PlanRenderer::ScreenToScenery(viewport_, at);
  emit CursorMoved(scenery.x, scenery.y);
  // After a press at x 100, a move to 103 still leaves it a click; at 105 the drag starts and pans
  // by the full 5, since lastAt_ is still the press. Coming back to the start doesn't make it a
  // click again.
  if (pressed_ && !dragging_ && QLineF(pressAt_, at).length() >= kDragThreshold) {
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
  }
  if (dragging_) {
    Pan(at.x() - lastAt_.x(), at.y() - lastAt_.y());
    lastAt_ = at;
    return;
  }
  Hover(at, event->globalPosition().toPoint());
}

void PlanView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const bool click = !dragging_;
  pressed_ = dragging_ = false;
  unsetCursor();
  if (!click || !renderer_) return;
  const std::int64_t pole = renderer_->PoleAt(viewport_, event->position());
  if (pole >= 0) emit PoleClicked(pole);
}

void PlanView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Home:
      return FitAll();
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return ZoomBy(kStepFactor);
    case Qt::Key_Minus:
      return ZoomBy(1 / kStepFactor);
    case Qt::Key_Left:
      return Pan(kArrowStep, 0);
    case Qt::Key_Right:
      return Pan(-kArrowStep, 0);
    case Qt::Key_Up:
      return Pan(0, kArrowStep);
    case Qt::Key_Down:
      return Pan(0, -kArrowStep);
    default:
      QWidget::keyPressEvent(event);
  }
}

void PlanView::Pan(double dx, double dy) {
  viewport_.PanBy(dx, dy);
  Moved();
}

void PlanView::leaveEvent(QEvent*) {
  // Asked before ClearHover, which resets hover_ and doesn't repaint.
  if (hover_ >= 0) update();
  ClearHover();
}

void PlanView::Hover(QPointF pixel, QPoint global) {
  const std::int64_t pole = renderer_ ? renderer_->PoleAt(viewport_, pixel) : -1;
  // Moves within one mark neither repaint nor shift the tip.
  if (pole == hover_) return;
  hover_ = pole;
  update();
  if (pole < 0)
    QToolTip::hideText();
  else
    QToolTip::showText(global, Description(scene_->Model(), pole), this);
}

}  // namespace trelin::plan
