#pragma once
// The program's side of the windows' output: message boxes, the folder dialog and the main
// window's status label.
#include <QPointer>

#include "gui/shared/user_output.h"

class QLabel;
class QMessageBox;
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
  void UpdateQuestion(const std::string& question) override;
  int Choose(QWidget* owner, const std::string& text,
             const std::vector<std::string>& answers) override;
  std::string ChooseFolder(QWidget* owner, const std::string& title,
                           const std::string& start) override;
  void Status(const std::string& text) override;

 private:
  QLabel* status_;
  QPointer<QMessageBox> question_;  // the question open now
};

}  // namespace trelin::app
