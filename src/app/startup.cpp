#include "app/startup.h"

#include <QApplication>

#include "app/main_window.h"
#include "platform/program_folder.h"

namespace trelin::app {

int Start() {
  MainWindow window;
  if (!window.Load(platform::ProgramFolder())) return 0;
  window.show();
  return QApplication::exec();
}

}  // namespace trelin::app
