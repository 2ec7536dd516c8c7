#pragma once
// What the main window needs of the map windows.

namespace trelin::widgets {
struct SharedState;
}

namespace trelin::map {

// The click of a map button of the main window: Command4 (mode 1), Command6 (2), Command7 (3).
// Frees both manual slots, empties Text3 and Text4 and opens the map from the first record.
void MapModeButton(widgets::SharedState& state, int mode);

// True when dane.bin holds data; else says why there is nothing to show ("Brak pliku
// dane.bin", "Plik dane.bin jest pusty.") over the main window.
bool CheckMapData(widgets::SharedState& state);

// Shows the map window when dane.bin holds data, else says why not. A window already open is
// only brought to the front, neither reloaded nor redrawn.
void OpenMapWindow(widgets::SharedState& state);

// Unloads the map window, the plan window and the pole properties window, in this order,
// whether or not they are open (the main window is closing).
void UnloadMapWindows();

}  // namespace trelin::map
