// The click handlers of the main window: each reads its controls, calls one core command (the
// long ones on the worker thread) and shows what comes back, ending with a status line that
// says what happened.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "base/messages.h"
#include "base/numbers.h"
#include "editing/commands.h"
#include "engine/electrify/electrify_run.h"
#include "engine/wiring_run.h"
#include "engine/wiring_summary.h"
#include "gui/app/main_window.h"
#include "gui/help/help_window.h"
#include "gui/map/map_entry.h"
#include "gui/plan/plan_window.h"
#include "gui/widgets/display_text.h"
#include "platform/files.h"
#include "platform/undo_store.h"

namespace trelin::app {
namespace {

std::string BoxText(const QLineEdit* box) {
  return box->text().toStdString();
}

// The result lines end with CR LF; the box shows them as plain lines.
QString ResultText(const std::string& result) {
  QString text = widgets::DisplayText(result);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

void MainWindow::Connect() {
  connect(ui_.wireSceneryButton, &QPushButton::clicked, this, &MainWindow::OnWireScenery);
  connect(ui_.electrifyButton, &QPushButton::clicked, this, &MainWindow::OnElectrify);
  connect(ui_.pruneButton, &QPushButton::clicked, this, &MainWindow::OnPrune);
  connect(ui_.calculateButton, &QPushButton::clicked, this, &MainWindow::OnCalculate);
  connect(ui_.linkButton, &QPushButton::clicked, this, &MainWindow::OnLink);
  connect(ui_.unlinkButton, &QPushButton::clicked, this, &MainWindow::OnUnlink);
  connect(ui_.helpButton, &QPushButton::clicked, this, &MainWindow::OnHelp);
  connect(ui_.simulatorButton, &QPushButton::clicked, this, &MainWindow::OnChooseSimulator);
  connect(ui_.cancelButton, &QPushButton::clicked, this, &MainWindow::OnCancel);
  connect(ui_.planButton, &QPushButton::clicked, this, &MainWindow::OnPlan);
  connect(ui_.undoButton, &QPushButton::clicked, this, &MainWindow::OnUndo);
  connect(ui_.installButton, &QPushButton::clicked, this, &MainWindow::OnInstall);
  connect(ui_.unwiredMapButton, &QPushButton::clicked, this, [this] { OnMapButton(1); });
  connect(ui_.turnedMapButton, &QPushButton::clicked, this, [this] { OnMapButton(2); });
  connect(ui_.crossedMapButton, &QPushButton::clicked, this, [this] { OnMapButton(3); });
  connect(ui_.sceneryList, &QListWidget::itemSelectionChanged, this, &MainWindow::OnSceneryChosen);
  // Enter in "Wpis:" calculates; in an identifier box it wires the two poles.
  connect(ui_.entryBox, &QLineEdit::returnPressed, this, &MainWindow::OnCalculate);
  connect(ui_.pole1Box, &QLineEdit::returnPressed, this, &MainWindow::OnLink);
  connect(ui_.pole2Box, &QLineEdit::returnPressed, this, &MainWindow::OnLink);
}

void MainWindow::Refuse(const std::string& text) {
  feedback_.Message(text);
  feedback_.Status(text);
}

bool MainWindow::AcceptPoles(const editing::PoleCheck& check) {
  // A refusal keeps the identifiers read, and the boxes as typed so that they can be mended.
  state_.manualPole1 = check.pole1;
  state_.manualPole2 = check.pole2;
  if (check.Accepted()) return true;
  Refuse(check.refusal);
  return false;
}

void MainWindow::RunOnSelectedScenery(SceneryWork work, const char* stopped, bool warnings) {
  if (runner_.Running()) return;
  const std::string* selected = SelectedEntry();
  if (!selected) return Refuse(msg::kNoSceneryChosen);
  std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  ClearPoleBoxes();
  SetCommandsEnabled(false);
  state_.mapSearchStart = 1;
  state_.manualPole1 = 0;
  state_.manualPole2 = 0;
  if (warnings)
    ReadSettingsForRun(state_.programFolder, settings_, feedback_);
  else
    ReadSettings(state_.programFolder, settings_, feedback_);
  auto summary = std::make_shared<std::string>();
  RunCommand(
      std::move(lock),
      [work = std::move(work), folder = state_.programFolder, settings = settings_,
       scenery = *selected, seed = platform::SecondsSinceMidnight(), summary](Feedback& feedback) {
        ThrottledFeedback status(feedback);
        const SceneryEnd end = work(folder, settings, scenery, seed, status);
        status.Flush();
        // A refused change has changed nothing: the status line repeats its message.
        *summary = end.refusal ? end.refusal->message : end.summary;
        if (end.refusal) feedback.Message(end.refusal->message);
      },
      [this, summary, stopped](Outcome outcome) {
        feedback_.Status("");
        SetCommandsEnabled(true);
        UpdateMapButtons();
        feedback_.Status(outcome == Outcome::Stopped ? stopped : *summary);
        FollowDataChange();
      },
      &kWireStop);
}

// "Drutuj scenerię": wires the selected scenery anew. With nothing selected it refuses and
// changes nothing (emptying both files lost the manual fixes).
void MainWindow::OnWireScenery() {
  RunOnSelectedScenery(
      [](const std::string& folder, const Settings& settings, const std::string& scenery,
         std::uint32_t seed, Feedback& status) {
        const RunResult run = WireScenery(folder, settings, &scenery, seed, status);
        return SceneryEnd{run.refusal,
                          run.refusal ? "" : WiringSummary(run.stats, folder, settings)};
      },
      msg::kWireStopped, true);
}

// "Elektryfikuj tory": masts along the tracks of the selected scenery, which is then wired with
// them; the tracks are those of the key "tory" of "[Elektryfikacja]".
void MainWindow::OnElectrify() {
  RunOnSelectedScenery(
      [](const std::string& folder, const Settings& settings, const std::string& scenery,
         std::uint32_t seed, Feedback& status) {
        const ElectrifyResult result =
            ElectrifyScenery(folder, settings, scenery, nullptr, seed, status);
        return SceneryEnd{result.run.refusal,
                          result.run.refusal ? "" : ElectrifySummary(result, folder, settings)};
      },
      msg::kElectrifyStopped, false);
}

// "Drutuj": wires the two poles of Text3 and Text4 to each other.
void MainWindow::OnLink() {
  if (runner_.Running()) return;
  std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  const editing::PoleCheck check =
      editing::CheckLink(state_.programFolder, BoxText(ui_.pole1Box), BoxText(ui_.pole2Box));
  if (!AcceptPoles(check)) return;
  if (check.exchanged) {
    ui_.pole1Box->setText(widgets::DisplayText(check.text3));
    ui_.pole2Box->setText(widgets::DisplayText(check.text4));
  }
  state_.mapSearchStart = 1;
  state_.manualPole1 = std::min(check.pole1, check.pole2) - 1;
  state_.manualPole2 = std::max(check.pole1, check.pole2) - 1;
  auto result = std::make_shared<editing::Result>();
  auto settings = std::make_shared<Settings>(settings_);  // the command reads trelin.ini again
  RunCommand(
      std::move(lock),
      [folder = state_.programFolder, settings, check, result,
       seed = platform::SecondsSinceMidnight()](Feedback& feedback) {
        ThrottledFeedback status(feedback);
        *result = editing::RunLink(folder, *settings, check, seed, status);
      },
      [this, check, result, settings](Outcome) {
        settings_ = *settings;
        feedback_.Status("");
        ClearPoleBoxes();
        state_.manualPole1 = 0;
        state_.manualPole2 = 0;
        UpdateMapButtons();
        feedback_.Status(result->Done() ? editing::LinkLine(check) : result->message);
        FollowDataChange();
      },
      nullptr);
}

// "Usuń trelin": removes the wires between the two poles of Text3 and Text4.
void MainWindow::OnUnlink() {
  if (runner_.Running()) return;
  std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  const editing::PoleCheck check =
      editing::CheckUnlink(state_.programFolder, BoxText(ui_.pole1Box), BoxText(ui_.pole2Box));
  if (!AcceptPoles(check)) return;
  ClearPoleBoxes();
  SetCommandsEnabled(false);
  auto result = std::make_shared<editing::UnlinkResult>();
  auto settings = std::make_shared<Settings>(settings_);  // the command reads trelin.ini again
  RunCommand(
      std::move(lock),
      [folder = state_.programFolder, settings, check, result](Feedback& feedback) {
        // A failed removal has shown its message and changed no file.
        *result = editing::RunUnlink(folder, *settings, check, feedback);
      },
      [this, check, result, settings](Outcome) {
        settings_ = *settings;
        SetCommandsEnabled(true);
        ClearPoleBoxes();
        state_.mapSearchStart = 1;
        state_.manualPole1 = 0;
        state_.manualPole2 = 0;
        UpdateMapButtons();
        feedback_.Status(editing::UnlinkLine(check, *result));
        FollowDataChange();
      },
      nullptr);
}

// "Likwiduj nadmiarowe trelin": rebuilds trelin.scm from the copy file. The map buttons end
// enabled; dane.bin has not changed.
void MainWindow::OnPrune() {
  if (runner_.Running()) return;
  std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  SetCommandsEnabled(false);
  auto result = std::make_shared<editing::PruneResult>();
  auto settings = std::make_shared<Settings>(settings_);  // the command reads trelin.ini again
  RunCommand(
      std::move(lock),
      [folder = state_.programFolder, settings, result](Feedback& feedback) {
        *result = editing::Prune(folder, *settings, feedback);
      },
      [this, result, settings](Outcome) {
        settings_ = *settings;
        SetSceneryControlsEnabled(true);
        feedback_.Status("");
        SetEditingControlsEnabled(true);
        feedback_.Status(editing::PruneLine(*result));
      },
      nullptr);
}

// "Oblicz": the insulator coordinates of the entry in Text1. Every press replaces the result;
// when there is none, Text2 is emptied and the status line says why.
void MainWindow::OnCalculate() {
  if (runner_.Running()) return;
  const std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::ReadOnly);
  if (!lock) return;
  const editing::CalcResult result =
      editing::Calculate(state_.programFolder, settings_, BoxText(ui_.entryBox), feedback_);
  ui_.resultBox->setPlainText(result.Done() ? ResultText(result.lines) : QString());
  if (!result.Done()) return feedback_.Status(result.message);
  const auto lines = std::count(result.lines.begin(), result.lines.end(), '\n');
  feedback_.Status(msg::kCalculated + WholeText(lines));
}

// "POMOC": the manual, modal; a command that runs goes on meanwhile.
void MainWindow::OnHelp() {
  if (help_) return;
  help::HelpWindow help(this);
  help_ = &help;
  help.exec();
}

// "Cofnij": the files of the last change as they were before it, the newest generation of the
// undo store first.
void MainWindow::OnUndo() {
  if (runner_.Running()) return;
  std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  const std::vector<platform::UndoGeneration> kept =
      platform::UndoGenerations(state_.programFolder);
  const std::string label = kept.empty() ? std::string() : kept.front().label;
  SetCommandsEnabled(false);
  auto result = std::make_shared<editing::Result>();
  RunCommand(
      std::move(lock),
      [folder = state_.programFolder, result](Feedback& feedback) {
        *result = editing::UndoLastChange(folder, feedback);
      },
      [this, result, label](Outcome) {
        SetCommandsEnabled(true);
        state_.mapSearchStart = 1;
        UpdateMapButtons();
        feedback_.Status(result->Done() ? msg::kUndone + label + '.' : result->message);
        FollowDataChange();
      },
      nullptr);
}

// "Wstaw do scenerii": trelin.scm into the folder of the chosen scenery, included by it once.
void MainWindow::OnInstall() {
  if (runner_.Running()) return;
  const std::string* selected = SelectedEntry();
  if (!selected) return Refuse(msg::kNoSceneryChosen);
  std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  if (!lock) return;
  ReadSettingsForRun(state_.programFolder, settings_, feedback_);
  SetCommandsEnabled(false);
  auto result = std::make_shared<editing::InstallResult>();
  RunCommand(
      std::move(lock),
      [folder = state_.programFolder, settings = settings_, scenery = *selected,
       result](Feedback& feedback) {
        ThrottledFeedback status(feedback);
        *result = editing::InstallModule(folder, settings, scenery, status);
      },
      [this, scenery = *selected, result](Outcome outcome) {
        SetCommandsEnabled(true);
        UpdateMapButtons();
        feedback_.Status(outcome == Outcome::Stopped ? msg::kInstallStopped
                                                     : editing::InstallLine(scenery, *result));
      },
      &kInstallStop);
}

// "Przerwij": the run stops at its next stop point and leaves the files as they were.
void MainWindow::OnCancel() {
  if (!runner_.Running() || !stop_) return;
  runner_.RequestStop();
  ui_.cancelButton->setEnabled(false);
  feedback_.Status(stop_->stopping);
}

// "Plan scenerii": the plan of the whole wired scenery.
void MainWindow::OnPlan() {
  if (runner_.Running()) return;
  plan::PlanWindow::Open(state_);
}

void MainWindow::OnMapButton(int mode) {
  if (runner_.Running()) return;
  const std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::ReadOnly);
  if (!lock) return;
  map::MapModeButton(state_, mode);
}

}  // namespace trelin::app
