#include "map/map_entry.h"

#include "app/module1.h"
#include "engine/pole_data.h"
#include "map/form2.h"
#include "map/form3.h"
#include "map/main_form.h"
#include "platform/files.h"
#include "settings/messages.h"

namespace trelin::map {

namespace Module1 = app::Module1;

void MapModeButton(int mode) {
  Module1::MapMode = mode;
  Module1::ManualPole1 = 0;
  Module1::ManualPole2 = 0;
  SetMainFormText("Text3", QString());
  SetMainFormText("Text4", QString());
  Module1::MapSearchStart = 1;
  OpenMapWindow();
}

void OpenMapWindow() {
  const std::string path = PoleDataPath(Module1::ProgramFolder);
  if (!platform::FileExists(path)) return Tell(msg::kNoData);
  if (!PoleDataHasData(path)) return Tell(msg::kEmptyData);
  if (Form2* open = Form2::Instance()) {
    open->raise();
    open->activateWindow();
    return;
  }
  (new Form2)->show();
}

void UnloadMapWindows() {
  Form2::Unload();
  Form3::Unload();
}

}  // namespace trelin::map
