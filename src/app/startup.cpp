#include "app/startup.h"

#include <QApplication>
#include <chrono>

#include "app/folder_watch.h"
#include "app/main_window.h"
#include "app/window_output.h"
#include "platform/files.h"
#include "settings/messages.h"
#include "widgets/display_text.h"

namespace trelin::app {

int Start() {
  const std::string folder = platform::ExecutableFolder();
  MainWindow window;
  if (!window.Load(folder)) {
    // Another instance works on this folder: it is asked to show its window instead.
    if (!RequestActivation(folder, std::chrono::seconds(3)))
      ShowMessage(nullptr, widgets::DisplayText(msg::kCannotActivate));
    return 0;
  }
  window.show();
  return QApplication::exec();
}

}  // namespace trelin::app
