/*
 * Opens, refreshes and unloads the map on behalf of the main window. MapModeButton puts the mode
 * and a fresh search start into the shared state first, because the map reads both from there when
 * it draws. OpenMapWindow shows or raises a window only after CheckMapData has passed.
 */
#include "gui/map/map_entry.h"

#include "base/messages.h"
#include "engine/records/pole_data.h"
#include "engine/records/program_files.h"
#include "gui/map/map_window.h"
#include "gui/map/pole_window.h"
#include "gui/shared/shared_state.h"
#include "platform/files.h"

namespace trelin::map {

void MapModeButton(gui::SharedState& state, int mode) {
  state.mapMode = mode;
  state.manualPole1 = 0;
  state.manualPole2 = 0;
  if (state.mainWindow) state.mainWindow->ClearPoleBoxes();
  state.mapSearchStart = 1;
  // Asked before OpenMapWindow, which may create the window: a new map starts its own drawing, so
  // only one open beforehand needs the refresh.
  const bool open = MapWindow::Instance() != nullptr;
  if (OpenMapWindow(state) && open) RefreshMapWindow(state);
}

bool CheckMapData(gui::SharedState& state) {
  const std::string path = PoleDataPath(state.programFolder);
  const std::string unusable = UnusableFile(path);
  // The first test that applies gives the message, so a missing file is not called empty; an empty
  // text means that the map may open.
  const std::string refusal = !unusable.empty()             ? unusable
                              : !platform::FileExists(path) ? msg::kNoData
                              : !PoleDataHasData(path)      ? msg::kEmptyData
                              : PoleDataTooLarge(path)      ? msg::kDataTooLarge
                                                            : "";
  if (!refusal.empty())
    state.Tell(state.mainWindow ? state.mainWindow->Widget() : nullptr, refusal);
  return refusal.empty();
}

bool OpenMapWindow(gui::SharedState& state) {
  if (!CheckMapData(state)) return false;
  if (MapWindow* open = MapWindow::Instance()) {
    open->raise();
    open->activateWindow();
    return true;
  }
  (new MapWindow(state))->show();
  return true;
}

bool LockForReading(gui::SharedState& state, CommandLock& lock, std::string& refusal) {
  // The program's own lock serves here, and `lock` stays untaken.
  if (state.folderLocks > 0) return true;
  refusal = lock.Acquire(state.programFolder, CommandLock::Access::ReadOnly);
  return refusal.empty();
}

void RefreshMapWindow(gui::SharedState&) {
  if (MapWindow* open = MapWindow::Instance()) open->Refresh();
}

void UnloadMapWindows() {
  MapWindow::Unload();
  PoleWindow::Unload();
}

}  // namespace trelin::map
