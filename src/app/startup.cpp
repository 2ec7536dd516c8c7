#include "app/startup.h"

#include <QApplication>
#include <memory>

#include "app/form1.h"
#include "app/module1.h"
#include "map/c_event_handler.h"
#include "platform/files.h"

namespace trelin::app {

int Start() {
  Module1::MapSearchStart = 1;
  auto handler = std::make_unique<map::cEventHandler>();
  Module1::SharedEventHandler = handler.get();
  Form1 form;
  Module1::MainForm = &form;
  Module1::UserFeedback = &form.WindowOutput();
  int code = 0;
  if (form.Load(platform::ExecutableFolder())) {
    form.show();
    code = QApplication::exec();
  }
  Module1::UserFeedback = nullptr;
  Module1::MainForm = nullptr;
  Module1::SharedEventHandler = nullptr;
  return code;
}

}  // namespace trelin::app
