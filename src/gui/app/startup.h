#pragma once
// The program's start: the main window (which owns the shared state) and the event loop.

namespace trelin::app {

// Runs the program until its main window closes and gives the exit code. When another instance
// works on the program folder, asks it to show its window (and says so when it cannot) and
// gives 0. Needs a QApplication.
int Start();

}  // namespace trelin::app
