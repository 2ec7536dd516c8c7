#include "gui/app/startup.h"

#include <QApplication>
#include <chrono>
#include <csignal>

#include "base/messages.h"
#include "gui/app/main_window.h"
#include "gui/app/window_output.h"
#include "gui/shared/folder_watch.h"
#include "gui/widgets/display_text.h"
#include "platform/program_folder.h"

namespace trelin::app {

int Start() {
#ifdef SIGXFSZ
  // Beyond a file size limit a write fails and the command says so; the program goes on.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  const std::string folder = platform::ProgramFolder();
  MainWindow window;
  if (!window.Load(folder)) {
    // Another instance works on this folder: it is asked to show its window instead.
    if (!gui::RequestActivation(folder, std::chrono::seconds(3)))
      ShowMessage(nullptr, widgets::DisplayText(msg::kCannotActivate));
    return 0;
  }
  window.show();
  return QApplication::exec();
}

}  // namespace trelin::app
