// plan_window_bench: the plan window's figures on a wired program folder (one that
// `trelin_bench --keep-output` leaves), as `name: value` lines: reading the files, making the
// indexes, the window's opening up to its first picture, and repaints at every zoom from the
// whole plan to the closest, each at a few places. The folder's trelin.run is removed first:
// the tracks, read on a thread of their own after the window opens, are the scenery reader's
// own time.
#include <CLI/CLI.hpp>
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "base/ordered_jobs.h"
#include "gui/plan/plan_view.h"
#include "gui/plan/plan_window.h"
#include "gui/shared/shared_state.h"
#include "plan/plan_reading.h"
#include "plan/plan_scene.h"

namespace {

using trelin::plan::PlanView;

class PrintOutput : public trelin::gui::UserOutput {
 public:
  void Message(QWidget*, const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  bool Ask(QWidget*, const std::string&) override { return false; }
  void Status(const std::string&) override {}
};

double Ms(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// One repaint of the whole picture, in milliseconds.
double Repaint(PlanView* view) {
  QElapsedTimer timer;
  timer.start();
  view->repaint();
  return Ms(timer);
}

// Repaints at zooms of 1, 2, 4 ... times the fitted scale up to the closest, each centred on
// `places` poles spread over the plan (the whole plan at zoom 1); prints a line per zoom with
// the slowest repaint and what it drew, and the slowest of all. With `pictures`, the picture of
// each zoom's first place is written there as zoom_N.png.
void Repaints(PlanView* view, int places, const QString& pictures) {
  const auto& poles = view->Scene()->Model().poles;
  view->FitAll();
  const double fitted = view->Viewport().Scale();
  double slowest = 0;
  for (double zoom = 1; fitted * zoom <= trelin::plan::PlanViewport::kMaxScale; zoom *= 2) {
    double worst = 0;
    trelin::plan::PlanRenderer::Drawn drawn;
    for (int k = 0; k < (zoom == 1 ? 1 : places); ++k) {
      view->FitAll();
      if (zoom > 1) {
        view->ShowPole(static_cast<std::int64_t>(poles.size() * (k + 0.5) / places));
        view->ZoomBy(fitted * zoom / view->Viewport().Scale());
      }
      const double ms = Repaint(view);
      if (ms >= worst) drawn = view->Renderer()->LastDrawn();
      worst = std::max(worst, ms);
      if (k == 0 && !pictures.isEmpty())
        view->Picture().save(pictures + QStringLiteral("/zoom_%1.png").arg(zoom));
    }
    std::printf(
        "repaint_ms_zoom_%g: %.2f (level %d, %zu marks, %zu line dots, %zu spans, %zu track "
        "pieces)\n",
        zoom, worst, drawn.level, drawn.poles, drawn.lineDots, drawn.spans, drawn.trackPieces);
    slowest = std::max(slowest, worst);
  }
  std::printf("repaint_max_ms: %.2f\n", slowest);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  CLI::App cli("The plan window's figures on a wired program folder", "plan_window_bench");
  std::string folder;
  int places = 5;
  std::string pictures;
  cli.add_option("--folder", folder, "a program folder with dane.bin and trelin.scm")->required();
  cli.add_option("--pictures", pictures, "a folder for a PNG of each zoom, as the window shows it");
  cli.add_option("--places", places, "places per zoom for the repaints")->capture_default_str();
  CLI11_PARSE(cli, argc, argv);
  if (folder.back() != '/') folder += '/';
  std::remove((folder + "trelin.run").c_str());
  PrintOutput output;
  trelin::gui::SharedState state;
  state.programFolder = folder;
  state.output = &output;

  QElapsedTimer timer;
  timer.start();
  trelin::plan::PlanModel model;
  if (!trelin::plan::LoadPlan(folder, model, trelin::WorkerThreads()).Ok()) return 1;
  const double read = Ms(timer);
  timer.restart();
  trelin::plan::PlanScene scene(std::move(model));
  const double index = Ms(timer);
  std::printf("plan_poles: %zu\nplan_spans: %zu\n", scene.Model().poles.size(),
              scene.Model().spans.size());
  std::printf("read_ms: %.1f\nindex_ms: %.1f\n", read, index);

  timer.restart();
  trelin::plan::PlanWindow::Open(state);
  trelin::plan::PlanWindow* window = trelin::plan::PlanWindow::Instance();
  if (!window) return 1;
  // Shown once the platform has put it on the screen.
  while (!window->windowHandle() || !window->windowHandle()->isExposed()) app.processEvents();
  window->View()->repaint();
  const double open = Ms(timer);
  std::printf("window_open_ms: %.1f\nwindow_open_after_read_ms: %.1f\n", open, open - read);
  std::printf("picture_px: %dx%d\n", window->View()->width(), window->View()->height());
  Repaints(window->View(), places, QString::fromStdString(pictures));
#ifndef _WIN32
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_mb: %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
#endif
  return 0;
}
