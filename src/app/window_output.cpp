#include "app/window_output.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include "widgets/display_text.h"

namespace trelin::app {

void ShowMessage(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), text, QMessageBox::Ok, owner);
  // A message during a long command gets the normal pointer: the user has to press OK.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
}

void WindowOutput::Message(QWidget* owner, const std::string& text) {
  ShowMessage(owner, widgets::DisplayText(text));
}

void WindowOutput::Status(const std::string& text) {
  status_->setText(widgets::DisplayText(text));
}

}  // namespace trelin::app
