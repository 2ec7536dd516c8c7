#pragma once
// The main window: the scenery list, the commands and the state of their buttons.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "app/form1_controls.h"
#include "app/single_instance.h"
#include "app/window_feedback.h"
#include "editing/commands.h"
#include "settings/settings.h"

namespace trelin::app {

class Form1 : public QWidget {
  Q_OBJECT
 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  // The load sequence for the program folder `programFolder` (ending with a separator).
  // False when another instance holds that folder: the program ends without showing anything.
  bool Load(const std::string& programFolder);

  // Switches the three map buttons by the content of dane.bin.
  void odblokowanie_przyciskow();

  // Message boxes and Label1: what Module1::UserFeedback points to in the program.
  Feedback& WindowOutput() { return windowFeedback_; }

  const Settings& CurrentSettings() const { return settings_; }

  int WiringMode = 1;           // 1 whole scenery, 2 two given poles
  std::string SelectedScenery;  // the scenery file of the last whole-scenery run

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Connect();
  Feedback& Out();
  // Runs one engine call with a throttled status; on the engine's failure shows its message,
  // ends the program and gives false.
  bool RunEngine(const std::function<void(Feedback&)>& run);
  void EndProgram();
  void ListSceneries();
  const std::string* SelectedEntry();

  // The controls that the long commands switch off while they run, in two groups.
  void SetSceneryControlsEnabled(bool enabled);
  void SetEditingControlsEnabled(bool enabled);
  void SetCommandsEnabled(bool enabled);
  void ClearPoleBoxes();
  // Keeps the identifiers of a pole check in ManualPole1/2; shows a refusal and gives false.
  bool AcceptPoles(const editing::PoleCheck& check);

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command5_Click();
  void Command8_Click();
  void Command9_Click();
  void MapButton_Click(int mode);

  Form1Controls ui_;
  WindowFeedback windowFeedback_;
  SingleInstance instance_;
  Settings settings_;
  std::string selectedBytes_;
  QPointer<QWidget> help_;
  // A click while a command runs (the run lets events through) is ignored.
  bool running_ = false;
};

}  // namespace trelin::app
