#include <QApplication>
#include <QIcon>

#include "gui/app/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The installed icon and desktop entry on Linux; Windows takes the executable's icon.
  if (const QIcon icon = QIcon::fromTheme(QStringLiteral("trelin")); !icon.isNull())
    application.setWindowIcon(icon);
  QGuiApplication::setDesktopFileName(QStringLiteral("trelin"));
  return trelin::app::Start();
}
