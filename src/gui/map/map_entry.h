#pragma once
#include "engine/records/program_files.h"
// What the main window needs of the map windows.

namespace trelin::gui {
struct SharedState;
}

namespace trelin::map {

// The click of a map button of the main window: Command4 (mode 1), Command6 (2), Command7 (3).
// Frees both manual slots, empties Text3 and Text4 and opens the map from the first record; a
// map already open takes the new mode at once (RefreshMapWindow) and comes to the front.
void MapModeButton(gui::SharedState& state, int mode);

// True when dane.bin holds data; else says why there is nothing to show (a file that may not
// be read, "Brak pliku dane.bin", "Plik dane.bin jest pusty.") over the main window.
bool CheckMapData(gui::SharedState& state);

// Shows the map window when dane.bin holds data, else says why not (false). A window already
// open is brought to the front.
bool OpenMapWindow(gui::SharedState& state);

// Brings the open map window, if any, up to date with dane.bin and the state's map mode: it
// stays on the same centre pole while that pole still has the mode's problem, and otherwise
// searches on from the state's map search start.
void RefreshMapWindow(gui::SharedState& state);

// Makes sure that the program holds the command lock of the folder while a window reads
// dane.bin: one the main window holds already, or `lock`. False, with the refusal in
// `refusal`, while another process keeps the folder.
bool LockForReading(gui::SharedState& state, CommandLock& lock, std::string& refusal);

// Unloads the map window and the pole properties window, in this order, whether or not they
// are open (the main window is closing).
void UnloadMapWindows();

}  // namespace trelin::map
