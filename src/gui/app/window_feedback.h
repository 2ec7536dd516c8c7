#pragma once
// The core's feedback for a command of one window: its messages over that window, its status
// texts in the main window's status line, through the shared state's output.
#include "base/feedback.h"

class QWidget;

namespace trelin::gui {
struct SharedState;
}

namespace trelin::app {

class WindowFeedback : public Feedback {
 public:
  WindowFeedback(gui::SharedState& state, QWidget* owner) : state_(state), owner_(owner) {}
  void Message(const std::string& text) override;
  void Status(const std::string& text) override;
  void ShowProgress(const Progress& progress) override;
  void PumpEvents() override;

 private:
  gui::SharedState& state_;
  QWidget* owner_;
};

}  // namespace trelin::app
