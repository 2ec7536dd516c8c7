/*
 * Passes a command's texts to the shared state's output, progress by way of Status; with no output
 * set they are dropped.
 */
#include "gui/app/window_feedback.h"

#include <QApplication>

#include "gui/shared/shared_state.h"
#include "gui/shared/user_output.h"

namespace trelin::app {

void WindowFeedback::Message(const std::string& text) {
  if (state_.output) state_.output->Message(owner_, text);
}

void WindowFeedback::Status(const std::string& text) {
  if (state_.output) state_.output->Status(text);
}

void WindowFeedback::ShowProgress(const Progress& progress) {
  Status(ProgressText(progress));
}

void WindowFeedback::PumpEvents() {
  // Handles the events waiting now, then returns to the command.
  QApplication::processEvents();
}

}  // namespace trelin::app
