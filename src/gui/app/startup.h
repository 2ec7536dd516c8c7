#pragma once
// The program's start: the main window (which owns the shared state) and the event loop.

namespace trelin::app {

// What the whole program shares, set once the QApplication is made: one font for every window
// and box (the system's theme would give the message boxes and tips another one), and Qt's
// own Polish texts for its standard dialogs and menus ("Szukaj w", "Zapisz").
void PrepareApplication();

// Runs the program until its main window closes and gives the exit code. When another instance
// works on the program folder, asks it to show its window (and says so when it cannot) and
// gives 0. Needs a QApplication.
int Start();

}  // namespace trelin::app
