#pragma once
// The program's side of the windows' output: message boxes and the main window's status label.
#include "gui/shared/user_output.h"

class QLabel;
class QString;
class QWidget;

namespace trelin::app {

// The program's message box: the text alone, an OK button, no icon, "Trelin" as its title,
// over `owner`.
void ShowMessage(QWidget* owner, const QString& text);
// The program's question: the same box with the buttons "Tak" and "Nie"; true for "Tak".
bool AskQuestion(QWidget* owner, const QString& question);

class WindowOutput : public gui::UserOutput {
 public:
  // `status` shows the status texts.
  explicit WindowOutput(QLabel* status) : status_(status) {}
  void Message(QWidget* owner, const std::string& text) override;
  bool Ask(QWidget* owner, const std::string& question) override;
  void Status(const std::string& text) override;

 private:
  QLabel* status_;
};

}  // namespace trelin::app
