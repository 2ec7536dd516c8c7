#pragma once
// The part of the scenery's plane that a picture of the plan shows, and the conversions
// between the two. The plan is drawn as the map window draws it: a greater x further left, a
// greater y higher. Screen coordinates are pixels from the picture's top-left corner.
#include "plan/plan_model.h"

namespace trelin::plan {

class PlanViewport {
 public:
  static constexpr double kMinScale = 1e-7;  // pixels per scenery unit
  static constexpr double kMaxScale = 400;

  PlanViewport() = default;
  PlanViewport(double width, double height) { SetSize(width, height); }

  // The picture's size in pixels; the centre stays where it was.
  void SetSize(double width, double height);
  double Width() const { return width_; }
  double Height() const { return height_; }

  double Scale() const { return scale_; }  // pixels per scenery unit
  double UnitsPerPixel() const { return 1 / scale_; }
  PlanPoint Centre() const { return centre_; }
  // The scale is held within kMinScale .. kMaxScale.
  void SetScale(double scale);
  void SetCentre(PlanPoint centre);

  PlanPoint SceneryToScreen(PlanPoint scenery) const;
  PlanPoint ScreenToScenery(PlanPoint screen) const;
  // The scenery rectangle under the screen rectangle with the corners (x0, y0), (x1, y1).
  PlanRect ScreenRectToScenery(double x0, double y0, double x1, double y1) const;
  // What the whole picture shows.
  PlanRect VisibleRect() const;

  // Shows all of `bounds` with `marginPixels` to spare on every side (a single point, or
  // nothing, at a scale of one pixel per unit). The top-left `clearWidth` × `clearHeight`
  // pixels (the legend's) are kept clear: everything goes beside that corner or below it,
  // whichever shows it larger.
  void Fit(const PlanRect& bounds, double marginPixels, double clearWidth = 0,
           double clearHeight = 0);
  // Multiplies the scale by `factor`, keeping the scenery point under `screen` in its place.
  void ZoomAbout(PlanPoint screen, double factor);
  // Moves the picture's content by (dx, dy) pixels, as a drag does.
  void PanBy(double dx, double dy);

 private:
  double width_ = 1, height_ = 1;
  double scale_ = 1;
  PlanPoint centre_;
};

}  // namespace trelin::plan
