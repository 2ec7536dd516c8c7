#include "app/startup.h"

#include <QApplication>
#include <csignal>

#include "app/main_window.h"
#include "platform/files.h"

namespace trelin::app {

int Start() {
#ifdef SIGXFSZ
  // Beyond a file size limit a write fails and the command says so; the program goes on.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  MainWindow window;
  if (!window.Load(platform::ExecutableFolder())) return 0;
  window.show();
  return QApplication::exec();
}

}  // namespace trelin::app
