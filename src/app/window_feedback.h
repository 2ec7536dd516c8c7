#pragma once
// The main window's side of the core's feedback: message boxes and the status label.
#include "settings/feedback.h"

class QLabel;
class QWidget;
class QString;

namespace trelin::app {

// The program's message box: the text alone, an OK button, no icon, "Trelin" as its title.
void ShowMessage(QWidget* parent, const QString& text);

class WindowFeedback : public Feedback {
 public:
  // `status` shows the status texts; message boxes are centred on `window`.
  WindowFeedback(QLabel* status, QWidget* window) : status_(status), window_(window) {}
  void Message(const std::string& text) override;
  void Status(const std::string& text) override;
  void PumpEvents() override;

 private:
  QLabel* status_;
  QWidget* window_;
};

}  // namespace trelin::app
