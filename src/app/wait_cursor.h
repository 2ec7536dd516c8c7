#pragma once
// The hourglass over the program's windows for the length of a command.
#include <QApplication>

namespace trelin::app {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { Restore(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  // Back to the normal pointer now (the commands restore it before their last steps).
  void Restore() {
    if (!active_) return;
    active_ = false;
    QApplication::restoreOverrideCursor();
  }

 private:
  bool active_ = true;
};

}  // namespace trelin::app
