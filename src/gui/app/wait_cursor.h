#pragma once
// The busy pointer over the program's windows for the length of a command. The command works
// on its own thread and the windows still take clicks (the help, the stop button), so it is
// the arrow with the hourglass.
#include <QApplication>

namespace trelin::app {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace trelin::app
