#pragma once
// The program's start: the main window (which owns the shared state) and the event loop.

namespace trelin::app {

// Runs the program until its main window closes and gives the exit code; 0 at once when
// another instance runs. Needs a QApplication.
int Start();

}  // namespace trelin::app
