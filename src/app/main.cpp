/*
 * Creates the Qt application, then returns Start's result as exit code.
 */
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return trelin::app::Start();
}
