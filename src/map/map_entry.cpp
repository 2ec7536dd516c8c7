/*
 * Opens and closes the map windows for the main window, checking that the pole data file exists
 * and holds data before a window is built.
 */
#include "map/map_entry.h"

#include "engine/pole_data.h"
#include "map/map_window.h"
#include "map/pole_window.h"
#include "platform/files.h"
#include "settings/messages.h"
#include "widgets/shared_state.h"

namespace trelin::map {

void MapModeButton(widgets::SharedState& state, int mode) {
  state.mapMode = mode;
  state.manualPole1 = 0;
  state.manualPole2 = 0;
  if (state.mainWindow) state.mainWindow->ClearPoleBoxes();
  // The mode and search start must be set before the window opens: its constructor reads the mode
  // for the caption, and its timer later searches from this start.
  state.mapSearchStart = 1;
  OpenMapWindow(state);
}

void OpenMapWindow(widgets::SharedState& state) {
  QWidget* owner = state.mainWindow ? state.mainWindow->Widget() : nullptr;
  const std::string path = PoleDataPath(state.programFolder);
  if (!platform::FileExists(path)) return state.Tell(owner, msg::kNoData);
  if (!PoleDataHasData(path)) return state.Tell(owner, msg::kEmptyData);
  if (MapWindow* open = MapWindow::Instance()) {
    open->raise();
    open->activateWindow();
    return;
  }
  (new MapWindow(state))->show();
}

void UnloadMapWindows() {
  MapWindow::Unload();
  PoleWindow::Unload();
}

}  // namespace trelin::map
