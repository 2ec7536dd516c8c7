#include "gui/app/startup.h"

#include <QApplication>
#include <QTranslator>
#include <chrono>
#include <csignal>

#include "base/messages.h"
#include "gui/app/main_window.h"
#include "gui/app/window_output.h"
#include "gui/shared/folder_watch.h"
#include "gui/widgets/classic_font.h"
#include "gui/widgets/display_text.h"
#include "platform/program_folder.h"

namespace trelin::app {

void PrepareApplication() {
  // Without a class name the theme's fonts for boxes, tips and menus go as well.
  QApplication::setFont(widgets::ClassicFont(8.25));
  auto* qt = new QTranslator(QCoreApplication::instance());
  // Built in, so that the static Windows build has it as well.
  if (qt->load(QStringLiteral(":/trelin/qtbase_pl.qm")))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
}

int Start() {
#ifdef SIGXFSZ
  // Beyond a file size limit a write fails and the command says so; the program goes on.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  PrepareApplication();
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
