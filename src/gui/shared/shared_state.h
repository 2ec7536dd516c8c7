#pragma once
// The state that the windows share: one object, owned by the main window for the whole run
// and handed to the windows that need it.
#include <cstdint>
#include <string>

#include "gui/shared/event_broker.h"
#include "gui/shared/main_window_link.h"
#include "gui/shared/user_output.h"

namespace trelin::gui {

class FolderWatch;

struct SharedState {
  // The program folder, with a trailing separator: trelin.ini, trelin.scm, dane.bin.
  std::string programFolder;
  // Record of dane.bin at which the map's next search starts.
  std::int64_t mapSearchStart = 1;
  // The map's diagnostic: 1, 2 or 3.
  int mapMode = 1;
  // The two pole identifiers for manual wiring and removal; 0 when none.
  std::int64_t manualPole1 = 0, manualPole2 = 0;
  // The single event broker of the map's markers.
  EventBroker broker;
  // The main window's boxes and buttons that the other windows set.
  MainWindowLink* mainWindow = nullptr;
  // Where messages and status texts go.
  UserOutput* output = nullptr;
  // The one watch of the program folder's results, which every window follows (owned by the
  // main window; none in tests that do without).
  FolderWatch* watch = nullptr;
  // How many command locks of the program folder the main window holds now: the map reads
  // dane.bin under one of them, or takes its own (engine/program_files.h).
  int folderLocks = 0;

  // A message the user must read, over `owner`; an empty text is not shown.
  void Tell(QWidget* owner, const std::string& text) const {
    if (!text.empty() && output) output->Message(owner, text);
  }
};

}  // namespace trelin::gui
