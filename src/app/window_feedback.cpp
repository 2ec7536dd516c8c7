#include "app/window_feedback.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include "app/display_text.h"

namespace trelin::app {

void ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), text, QMessageBox::Ok, parent);
  // A message during a long command gets the normal pointer: the user has to press OK.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (waiting) QApplication::restoreOverrideCursor();
}

void WindowFeedback::Message(const std::string& text) {
  ShowMessage(window_, DisplayText(text));
}

void WindowFeedback::Status(const std::string& text) {
  status_->setText(DisplayText(text));
}

void WindowFeedback::PumpEvents() {
  QApplication::processEvents();
}

}  // namespace trelin::app
