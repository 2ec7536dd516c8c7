#pragma once
// The main window: the scenery list, the commands and the state of their buttons. It owns the
// state that the windows share, and runs its long commands on a worker thread.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editing/commands.h"
#include "engine/records/program_files.h"
#include "gui/app/command_runner.h"
#include "gui/app/main_window_controls.h"
#include "gui/app/single_instance.h"
#include "gui/app/wait_cursor.h"
#include "gui/app/window_feedback.h"
#include "gui/app/window_output.h"
#include "gui/shared/folder_watch.h"
#include "gui/shared/main_window_link.h"
#include "gui/shared/shared_state.h"
#include "settings/settings.h"

namespace trelin::app {

class MainWindow : public QWidget, public gui::MainWindowLink {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The load sequence for the program folder `programFolder` (ending with a separator).
  // False when another instance holds that folder: the program ends without showing anything.
  bool Load(const std::string& programFolder);

  // The three map buttons: enabled exactly when dane.bin exists, at the start as after every
  // command; each says what it finds when pressed (the file is empty, no pole has the problem).
  void UpdateMapButtons();

  // At a start without a usable simulator folder: the message that says so and offers the
  // folder dialog and, when the program folder holds one, the example scenery. Load schedules
  // it for when the window shows; nothing when the folder is usable.
  void OfferSimulatorFolder();

  // Shows the window in front of the others (a second start of the program asked for it).
  void BringToFront();

  // True while a command runs on the worker thread.
  bool CommandRunning() const { return runner_.Running(); }

  // The state the windows share; its output is this window's message boxes and status label
  // unless a test put another in its place.
  gui::SharedState& State() { return state_; }
  // The program's own output: message boxes and Label1.
  WindowOutput& Output() { return windowOutput_; }

  // MainWindowLink
  QWidget* Widget() override { return this; }
  void SetPoleBox(int slot, std::int64_t poleId) override;
  void ClearPoleBoxes() override;
  void DisableMapButton(int mode) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Outcome = CommandRunner::Outcome;

  void Connect();
  // Shows what the settings give: the scenery list and its button, or in the status line what
  // is missing for them.
  void ShowSceneryFolder();
  void ListSceneries();
  // What keeps the scenery list empty, for the status line; "" when nothing does.
  std::string MissingSimulatorFolder() const;
  // "Katalog symulatora...": the folder dialog, and the folder chosen written into trelin.ini.
  void OnChooseSimulator();
  // Makes `chosen` (the host's path of a simulator folder or of its scenery folder) the
  // simulator folder of trelin.ini and lists its sceneries; shows the refusal otherwise.
  void UseSimulatorFolder(const std::string& chosen);
  const std::string* SelectedEntry();
  // Follows a change of dane.bin: the map buttons and the open map.
  void FollowDataChange();
  void OnPoleDataChanged();

  // The controls that the long commands switch off while they run, in two groups.
  void SetSceneryControlsEnabled(bool enabled);
  void SetEditingControlsEnabled(bool enabled);
  void SetCommandsEnabled(bool enabled);
  // Keeps the identifiers of a pole check as the manual poles; shows a refusal (message and
  // status line) and gives false.
  bool AcceptPoles(const editing::PoleCheck& check);
  void Refuse(const std::string& text);

  // Runs `work` on the worker thread with the busy pointer and the progress bar; `ended` runs
  // on the window thread when it has ended, done or stopped. A failure ends the program.
  // Takes the command lock of the program folder; shows the refusal and gives nothing when the
  // command must not run.
  struct HeldLock {
    explicit HeldLock(gui::SharedState& state) : state(state) { ++state.folderLocks; }
    ~HeldLock() { --state.folderLocks; }
    gui::SharedState& state;
    CommandLock lock;
  };
  std::unique_ptr<HeldLock> TakeLock(CommandLock::Access access);
  // The texts of a command that "Przerwij" and the closing of the window can stop.
  struct StopTexts {
    const char* closeQuestion;  // asked when the window is closed during the command
    const char* stopping;       // the status line once asked to stop
  };
  static const StopTexts kWireStop, kInstallStop;
  // `stop` null: the command runs to its end.
  void RunCommand(std::unique_ptr<HeldLock> lock, std::function<void(Feedback&)> work,
                  std::function<void(Outcome)> ended, const StopTexts* stop);
  void ShowRunProgress(const Progress& progress);
  void EndCommand(Outcome outcome, const std::function<void(Outcome)>& ended);
  void EndProgram();
  // The close question during a command; true for "Tak". Answered after the command has
  // ended meanwhile, it has asked by then whether to close with the files as the command left
  // them.
  bool AskToClose();

  // A command over the whole selected scenery, on the worker: `work` gets the program folder,
  // the settings, the scenery and the sags' seed, and gives its refusal or the status line's
  // text; `stopped` is the status line after "Przerwij". `warnings`: the settings' warnings
  // shown first.
  struct SceneryEnd {
    std::optional<Refusal> refusal;
    std::string summary;  // without a refusal
  };
  using SceneryWork =
      std::function<SceneryEnd(const std::string& folder, const Settings&,
                               const std::string& scenery, std::uint32_t seed, Feedback& feedback)>;
  void RunOnSelectedScenery(SceneryWork work, const char* stopped, bool warnings);
  void OnWireScenery();
  void OnElectrify();
  void OnPrune();
  void OnCalculate();
  void OnLink();
  void OnUnlink();
  void OnHelp();
  void OnPlan();
  void OnMapButton(int mode);
  void OnCancel();
  void OnUndo();
  void OnInstall();
  void OnSceneryChosen();
  // "Cofnij" is on when the undo store keeps a change and no command runs; its tip names it.
  void UpdateUndoButton();

  MainWindowControls ui_;
  WindowOutput windowOutput_;
  gui::SharedState state_;
  WindowFeedback feedback_;
  SingleInstance instance_;
  Settings settings_;
  std::string selectedBytes_;
  QPointer<QWidget> help_;
  CommandRunner runner_;
  std::unique_ptr<HeldLock> commandLock_;  // held while a command runs
  gui::FolderWatch watch_;
  std::optional<WaitCursor> cursor_;
  const StopTexts* stop_ = nullptr;  // the running command's, when it has stop points
  bool closeWhenDone_ = false;       // the user closed the window during a command
  bool askingToClose_ = false;       // the close question is open
  std::string heldMessages_;         // what the reading at load said, for the first-start box
};

}  // namespace trelin::app
