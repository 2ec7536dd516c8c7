#pragma once
// What the main window needs of the map windows.

namespace trelin::map {

// The click of a map button of Form1: Command4 (mode 1), Command6 (2), Command7 (3).
void MapModeButton(int mode);

// Unloads the map window and the pole properties window, in this order, whether or not they
// are open (the main window is closing).
void UnloadMapWindows();

}  // namespace trelin::map
