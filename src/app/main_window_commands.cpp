// The click handlers of the main window: each reads its controls, calls one core command and
// shows what comes back.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "editing/commands.h"
#include "engine/wiring_run.h"
#include "help/help_window.h"
#include "map/map_entry.h"
#include "platform/files.h"
#include "widgets/display_text.h"

namespace trelin::app {
namespace {

// Marks a command as running for its whole length, also when it returns early.
class Running {
 public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }

 private:
  bool& flag_;
};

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
  connect(ui_.pruneButton, &QPushButton::clicked, this, &MainWindow::OnPrune);
  connect(ui_.calculateButton, &QPushButton::clicked, this, &MainWindow::OnCalculate);
  connect(ui_.linkButton, &QPushButton::clicked, this, &MainWindow::OnLink);
  connect(ui_.unlinkButton, &QPushButton::clicked, this, &MainWindow::OnUnlink);
  connect(ui_.helpButton, &QPushButton::clicked, this, &MainWindow::OnHelp);
  connect(ui_.unwiredMapButton, &QPushButton::clicked, this, [this] { OnMapButton(1); });
  connect(ui_.turnedMapButton, &QPushButton::clicked, this, [this] { OnMapButton(2); });
  connect(ui_.crossedMapButton, &QPushButton::clicked, this, [this] { OnMapButton(3); });
}

bool MainWindow::AcceptPoles(const editing::PoleCheck& check) {
  // A refusal keeps the identifiers read, and the boxes as typed so that they can be mended.
  state_.manualPole1 = check.pole1;
  state_.manualPole2 = check.pole2;
  if (check.Accepted()) return true;
  feedback_.Message(check.refusal);
  return false;
}

// "Drutuj scenerię": wires the selected scenery anew.
void MainWindow::OnWireScenery() {
  if (running_) return;
  Running running(running_);
  WaitCursor cursor;
  ClearPoleBoxes();
  SetCommandsEnabled(false);
  state_.mapSearchStart = 1;
  wiringMode = 1;
  state_.manualPole1 = 0;
  state_.manualPole2 = 0;
  ReadSettings(state_.programFolder, settings_, feedback_);
  const std::string* selected = SelectedEntry();
  if (selected) selectedScenery = *selected;
  const bool done = RunEngine([&](Feedback& status) {
    WireScenery(state_.programFolder, settings_, selected ? &selectedScenery : nullptr,
                platform::SecondsSinceMidnight(), status);
  });
  if (!done) return;
  feedback_.Status("");
  cursor.Restore();
  SetCommandsEnabled(true);
  UpdateMapButtons();
}

// "Drutuj": wires the two poles of Text3 and Text4 to each other.
void MainWindow::OnLink() {
  if (running_) return;
  Running running(running_);
  const editing::PoleCheck check =
      editing::CheckLink(state_.programFolder, BoxText(ui_.pole1Box), BoxText(ui_.pole2Box));
  if (!AcceptPoles(check)) return;
  if (check.exchanged) {
    ui_.pole1Box->setText(widgets::DisplayText(check.text3));
    ui_.pole2Box->setText(widgets::DisplayText(check.text4));
  }
  WaitCursor cursor;
  state_.mapSearchStart = 1;
  wiringMode = 2;
  state_.manualPole1 = std::min(check.pole1, check.pole2) - 1;
  state_.manualPole2 = std::max(check.pole1, check.pole2) - 1;
  const bool done = RunEngine([&](Feedback& status) {
    editing::RunLink(state_.programFolder, settings_, check, platform::SecondsSinceMidnight(),
                     status);
  });
  if (!done) return;
  cursor.Restore();
  feedback_.Status("");
  ClearPoleBoxes();
  state_.manualPole1 = 0;
  state_.manualPole2 = 0;
  UpdateMapButtons();
}

// "Usuń trelin": removes the wires between the two poles of Text3 and Text4.
void MainWindow::OnUnlink() {
  if (running_) return;
  Running running(running_);
  const editing::PoleCheck check =
      editing::CheckUnlink(state_.programFolder, BoxText(ui_.pole1Box), BoxText(ui_.pole2Box));
  if (!AcceptPoles(check)) return;
  WaitCursor cursor;
  ClearPoleBoxes();
  SetCommandsEnabled(false);
  // A failed removal has shown its message and changed no file; the window comes back as usual.
  editing::RunUnlink(state_.programFolder, settings_, check, feedback_);
  cursor.Restore();
  SetCommandsEnabled(true);
  ClearPoleBoxes();
  state_.mapSearchStart = 1;
  state_.manualPole1 = 0;
  state_.manualPole2 = 0;
  UpdateMapButtons();
}

// "Likwiduj nadmiarowe trelin": rebuilds trelin.scm from the copy file. The map buttons end
// enabled; dane.bin has not changed.
void MainWindow::OnPrune() {
  if (running_) return;
  Running running(running_);
  WaitCursor cursor;
  SetCommandsEnabled(false);
  editing::Prune(state_.programFolder, settings_, feedback_);
  cursor.Restore();
  SetSceneryControlsEnabled(true);
  feedback_.Status("");
  SetEditingControlsEnabled(true);
}

// "Oblicz": the insulator coordinates of the entry in Text1; no result keeps Text2.
void MainWindow::OnCalculate() {
  if (running_) return;
  Running running(running_);
  const std::optional<std::string> result =
      editing::Calculate(state_.programFolder, settings_, BoxText(ui_.entryBox), feedback_);
  if (result) ui_.resultBox->setPlainText(ResultText(*result));
}

// "POMOC": the manual, modal; the help button works also while a command runs.
void MainWindow::OnHelp() {
  if (help_) return;
  help::HelpWindow help(this);
  help_ = &help;
  help.exec();
}

void MainWindow::OnMapButton(int mode) {
  if (running_) return;
  map::MapModeButton(state_, mode);
}

}  // namespace trelin::app
