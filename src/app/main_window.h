#pragma once
// The main window: the scenery list, the commands and the state of their buttons. It owns the
// state that the windows share.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "app/main_window_controls.h"
#include "app/single_instance.h"
#include "app/window_feedback.h"
#include "app/window_output.h"
#include "editing/commands.h"
#include "settings/settings.h"
#include "widgets/main_window_link.h"
#include "widgets/shared_state.h"

namespace trelin::app {

class MainWindow : public QWidget, public widgets::MainWindowLink {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The load sequence for the program folder `programFolder` (ending with a separator).
  // False when another instance holds that folder: the program ends without showing anything.
  bool Load(const std::string& programFolder);

  // Switches the three map buttons by the content of dane.bin ("odblokowanie_przyciskow").
  void UpdateMapButtons();

  // The state the windows share; its output is this window's message boxes and status label
  // unless a test put another in its place.
  widgets::SharedState& State() { return state_; }
  // The program's own output: message boxes and Label1.
  WindowOutput& Output() { return windowOutput_; }

  const Settings& CurrentSettings() const { return settings_; }

  int wiringMode = 1;           // 1 whole scenery, 2 two given poles
  std::string selectedScenery;  // the scenery file of the last whole-scenery run

  // MainWindowLink
  QWidget* Widget() override { return this; }
  void SetPoleBox(int slot, std::int64_t poleId) override;
  void ClearPoleBoxes() override;
  void DisableMapButton(int mode) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Connect();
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
  // Keeps the identifiers of a pole check as the manual poles; shows a refusal and gives false.
  bool AcceptPoles(const editing::PoleCheck& check);

  void OnWireScenery();
  void OnPrune();
  void OnCalculate();
  void OnLink();
  void OnUnlink();
  void OnHelp();
  void OnMapButton(int mode);

  MainWindowControls ui_;
  WindowOutput windowOutput_;
  widgets::SharedState state_;
  WindowFeedback feedback_;
  SingleInstance instance_;
  Settings settings_;
  std::string selectedBytes_;
  QPointer<QWidget> help_;
  // A click while a command runs (the run lets events through) is ignored.
  bool running_ = false;
};

}  // namespace trelin::app
