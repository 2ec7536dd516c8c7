#include "gui/app/window_output.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "base/messages.h"
#include "gui/widgets/display_text.h"

namespace trelin::app {
namespace {

int Show(QMessageBox& box) {
  // A box during a long command gets the normal pointer: the user has to answer it.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int answer = box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  return answer;
}

}  // namespace

void ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), text, QMessageBox::Ok, owner);
  Show(box);
}

bool AskQuestion(QWidget* owner, const QString& question) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), question,
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.button(QMessageBox::Yes)->setText(widgets::DisplayText(msg::kYes));
  box.button(QMessageBox::No)->setText(widgets::DisplayText(msg::kNo));
  box.setDefaultButton(QMessageBox::No);
  return Show(box) == QMessageBox::Yes;
}

void WindowOutput::Message(QWidget* owner, const std::string& text) {
  ShowMessage(owner, widgets::MessageText(text));
}

bool WindowOutput::Ask(QWidget* owner, const std::string& question) {
  return AskQuestion(owner, widgets::MessageText(question));
}

void WindowOutput::Status(const std::string& text) {
  status_->setText(widgets::MessageText(text));
}

}  // namespace trelin::app
