#pragma once
// "Plan scenerii": the whole wired scenery as a picture. It reads dane.bin and trelin.scm,
// follows every change of them, steps through the problem poles of the map's three modes
// (keeping its own place, not the map's), opens the pole properties window for a pole
// clicked, and saves the view as PNG or SVG.
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "plan/plan_scene.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace trelin::gui {
struct SharedState;
}

namespace trelin::plan {

class PlanView;
class TrackLoader;

class PlanWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows the plan window when dane.bin holds data, else says why not; an open one is brought
  // to the front.
  static void Open(gui::SharedState& state);
  // The open plan window, or null (a closed one no longer counts while it waits to be deleted).
  static PlanWindow* Instance();
  // Closes the open plan window, if any.
  static void Unload();

  ~PlanWindow() override;

  // Reads the plan from the files again when they changed since the last reading (or always
  // when `force`); false when there was nothing new to read.
  bool Reload(bool force = false);
  // Saves the current view as a picture: SVG for a name ending in ".svg", else PNG. False,
  // after saying so, when it cannot be written.
  bool ExportTo(const QString& path);
  // The file "Zapisz widok..." writes for the name `chosen` in its dialog, whose filter was SVG
  // or PNG: a name ending in ".svg" or ".png" (any case) as it stands, any other with the
  // filter's extension.
  static QString ExportPath(const QString& chosen, bool svgFilter);
  PlanView* View() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  explicit PlanWindow(gui::SharedState& state);
  void BuildControls();
  QHBoxLayout* ToolRow();
  void Connect();
  void OnShowId();
  void OnStep(int mode);
  void OnExport();
  void OnPoleClicked(std::int64_t index);
  void OnCursor(double x, double y);
  void OnTracksLoaded(std::shared_ptr<const plan::TrackLayer> tracks);
  void UpdateTexts();

  gui::SharedState& state_;
  PlanView* view_;
  std::shared_ptr<plan::PlanScene> scene_;  // the view's; its tracks come from tracks_
  TrackLoader* tracks_;
  QPushButton *fitButton_, *zoomInButton_, *zoomOutButton_, *showButton_, *exportButton_;
  // The steps through the poles of the map's three modes, and of the traction checks (shown
  // when the plan has traction wires).
  static constexpr int kStepModes = 4;
  std::array<QPushButton*, kStepModes> stepButtons_{};
  QLineEdit* idBox_;
  QLabel *coordinatesLabel_, *summaryLabel_;
  QTimer* settleTimer_;  // a change is read once the files have been quiet for a moment
  std::string stamp_;    // of the files last read
  std::array<std::optional<std::size_t>, kStepModes>
      stepAt_{};  // the pole each step button showed last
};

}  // namespace trelin::plan
