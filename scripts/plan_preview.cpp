// Opens the plan window on a wired program folder, for looking at it:
//   plan_preview FOLDER [POLEID [SCALE]]
// shows the plan of FOLDER's dane.bin and trelin.scm, fitted, or centred on POLEID at SCALE
// pixels a scenery unit (default 1.5). Built and run by scripts/screenshot.sh.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "map/plan_view.h"
#include "map/plan_window.h"
#include "widgets/shared_state.h"

namespace {

class PrintOutput : public trelin::widgets::UserOutput {
 public:
  void Message(QWidget*, const std::string& text) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  bool Ask(QWidget*, const std::string&) override { return false; }
  void Status(const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: plan_preview FOLDER [POLEID [SCALE]]\n");
    return 2;
  }
  PrintOutput output;
  trelin::widgets::SharedState state;
  state.programFolder = std::string(argv[1]) + "/";
  state.output = &output;
  trelin::map::PlanWindow::Open(state);
  trelin::map::PlanWindow* window = trelin::map::PlanWindow::Instance();
  if (!window) return 1;
  window->move(0, 0);
  if (argc > 2) {
    trelin::map::PlanView* view = window->View();
    view->ShowPole(std::atoll(argv[2]) - 2);
    view->ZoomBy((argc > 3 ? std::atof(argv[3]) : 1.5) / view->Viewport().Scale());
  }
  return app.exec();
}
