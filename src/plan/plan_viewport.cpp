/*
 * Holds the view as a size, a centre and a scale, and converts points both ways through these.
 * Fit, ZoomAbout and PanBy change the view by way of SetScale and SetCentre, so the scale's limits
 * and the refusal of non-finite values hold for them too. Pixel distances are divided by the scale
 * in force, so a new scale is set before the centre moves.
 */
#include "plan/plan_viewport.h"

#include <algorithm>
#include <cmath>

namespace trelin::plan {

// The constant stands first in std::max so that a NaN size also gives 1.
void PlanViewport::SetSize(double width, double height) {
  width_ = std::max(1.0, width);
  height_ = std::max(1.0, height);
}

void PlanViewport::SetScale(double scale) {
  if (!std::isfinite(scale)) return;
  scale_ = std::clamp(scale, kMinScale, kMaxScale);
}

void PlanViewport::SetCentre(PlanPoint centre) {
  if (std::isfinite(centre.x) && std::isfinite(centre.y)) centre_ = centre;
}

PlanPoint PlanViewport::SceneryToScreen(PlanPoint p) const {
  return {width_ / 2 + (centre_.x - p.x) * scale_, height_ / 2 + (centre_.y - p.y) * scale_};
}

PlanPoint PlanViewport::ScreenToScenery(PlanPoint s) const {
  return {centre_.x - (s.x - width_ / 2) / scale_, centre_.y - (s.y - height_ / 2) / scale_};
}

PlanRect PlanViewport::ScreenRectToScenery(double x0, double y0, double x1, double y1) const {
  const PlanPoint a = ScreenToScenery({x0, y0}), b = ScreenToScenery({x1, y1});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

PlanRect PlanViewport::VisibleRect() const {
  return ScreenRectToScenery(0, 0, width_, height_);
}

void PlanViewport::Fit(const PlanRect& bounds, double marginPixels, double clearWidth,
                       double clearHeight) {
  if (bounds.Empty()) {
    SetScale(1);
    return;
  }
  SetCentre({(bounds.left + bounds.right) / 2, (bounds.bottom + bounds.top) / 2});
  if (bounds.Width() <= 0 && bounds.Height() <= 0) {
    SetScale(1);
    return;
  }
  // A side without extent sets no limit, and at least one pixel of room is left however wide the
  // margins are.
  const auto scaleIn = [&](double width, double height) {
    const double w = std::max(1.0, width - 2 * marginPixels);
    const double h = std::max(1.0, height - 2 * marginPixels);
    return std::min(bounds.Width() > 0 ? w / bounds.Width() : kMaxScale,
                    bounds.Height() > 0 ? h / bounds.Height() : kMaxScale);
  };
  if (clearWidth <= 0 || clearHeight <= 0) {
    SetScale(scaleIn(width_, height_));
    return;
  }
  // Bounds of 100 × 100 in a 200 × 100 view without margin, 50 × 20 kept clear: beside gives 1 and
  // below 0.8, so the content moves right by 25 pixels, to the middle of the 150 left.
  const double beside = scaleIn(width_ - clearWidth, height_);
  const double below = scaleIn(width_, height_ - clearHeight);
  SetScale(std::max(beside, below));
  if (beside >= below)
    PanBy(clearWidth / 2, 0);
  else
    PanBy(0, clearHeight / 2);
}

void PlanViewport::ZoomAbout(PlanPoint screen, double factor) {
  const PlanPoint fixed = ScreenToScenery(screen);
  // SetScale may clamp, so the new centre is worked out from scale_ and not from the factor.
  SetScale(scale_ * factor);
  // The point under the cursor back under the cursor at the new scale.
  SetCentre(
      {fixed.x + (screen.x - width_ / 2) / scale_, fixed.y + (screen.y - height_ / 2) / scale_});
}

void PlanViewport::PanBy(double dx, double dy) {
  SetCentre({centre_.x + dx / scale_, centre_.y + dy / scale_});
}

}  // namespace trelin::plan
