#include "app/startup.h"

#include <QApplication>

#include "app/main_window.h"
#include "platform/files.h"

namespace trelin::app {

int Start() {
  MainWindow window;
  if (!window.Load(platform::ExecutableFolder())) return 0;
  window.show();
  return QApplication::exec();
}

}  // namespace trelin::app
