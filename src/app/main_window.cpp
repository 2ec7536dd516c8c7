/*
 * Holds the state that the windows share and runs the main window around its click handlers. The
 * constructor links the window and its output into state_, and Load then adds the program folder
 * and reads the settings. Through the MainWindowLink methods other windows can fill the pole boxes
 * and turn off map buttons without knowing this class. A RunFailure in an engine call leads
 * through EndProgram to closeEvent, which takes the map and help windows down before the event
 * loop ends.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/problem_modes.h"
#include "engine/pole_data.h"
#include "engine/program_files.h"
#include "engine/wiring_run.h"
#include "map/map_entry.h"
#include "settings/messages.h"
#include "widgets/display_text.h"

namespace trelin::app {

// The initialisers rely on the declaration order of the members: ui_ before windowOutput_, which
// takes its status label, and state_ before feedback_.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(BuildMainWindowControls(this)),
      windowOutput_(ui_.statusLabel),
      feedback_(state_, this) {
  setObjectName(QStringLiteral("Form1"));
  // state_ refers back to this object from here on, so its users may not outlive the window.
  state_.mainWindow = this;
  state_.output = &windowOutput_;
  setWindowTitle(QStringLiteral("Program do drutowania"));
  Connect();
}

MainWindow::~MainWindow() = default;

bool MainWindow::Load(const std::string& programFolder) {
  // A refusal returns before state_ or any file of the folder is touched.
  if (!instance_.Acquire(programFolder)) return false;
  state_.programFolder = programFolder;
  // A command killed half way through a change is settled before the map buttons read dane.bin.
  RecoverInterruptedChange(state_.programFolder);
  ReadSettings(state_.programFolder, settings_, feedback_);
  if (!settings_.SimulatorFolder.empty()) {
    ui_.wireSceneryButton->setEnabled(true);
    ui_.sceneryList->setEnabled(true);
    ListSceneries();
    UpdateMapButtons();
  }
  if (!settings_.CopyFilePath.empty()) ui_.pruneButton->show();
  return true;
}

void MainWindow::ListSceneries() {
  ui_.sceneryList->clear();
  for (const std::string& name : SceneryFiles(settings_)) {
    auto* item = new QListWidgetItem(widgets::DisplayText(name), ui_.sceneryList);
    // The engine gets the name's bytes, whatever the list shows.
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
  }
}

// The result points to selectedBytes_ and holds until the next call; null means no selection,
// which OnWireScenery passes on to the engine as null.
const std::string* MainWindow::SelectedEntry() {
  const QList<QListWidgetItem*> selected = ui_.sceneryList->selectedItems();
  if (selected.isEmpty()) return nullptr;
  selectedBytes_ = selected.first()->data(Qt::UserRole).toByteArray().toStdString();
  return &selectedBytes_;
}

void MainWindow::UpdateMapButtons() {
  QPushButton* buttons[] = {ui_.unwiredMapButton, ui_.turnedMapButton, ui_.crossedMapButton};
  // All three go off first, so that the early return below leaves them off when dane.bin has no
  // data.
  for (QPushButton* button : buttons) button->setEnabled(false);
  const std::string path = PoleDataPath(state_.programFolder);
  if (!PoleDataHasData(path)) return;
  feedback_.Status(msg::kUnlocking);
  const std::array<bool, 3> problems = ProblemModes(path);
  for (int i = 0; i < 3; ++i)
    if (problems[i]) buttons[i]->setEnabled(true);
  feedback_.Status("");
}

void MainWindow::SetSceneryControlsEnabled(bool enabled) {
  QWidget* controls[] = {ui_.wireSceneryButton, ui_.pruneButton, ui_.sceneryList};
  for (QWidget* w : controls) w->setEnabled(enabled);
}

void MainWindow::SetEditingControlsEnabled(bool enabled) {
  QWidget* controls[] = {ui_.calculateButton,  ui_.entryBox,    ui_.resultBox, ui_.unwiredMapButton,
                         ui_.linkButton,       ui_.pole1Box,    ui_.pole2Box,  ui_.turnedMapButton,
                         ui_.crossedMapButton, ui_.unlinkButton};
  for (QWidget* w : controls) w->setEnabled(enabled);
}

void MainWindow::SetCommandsEnabled(bool enabled) {
  SetSceneryControlsEnabled(enabled);
  SetEditingControlsEnabled(enabled);
}

void MainWindow::ClearPoleBoxes() {
  ui_.pole1Box->clear();
  ui_.pole2Box->clear();
}

// Slot 1 is pole1Box and slot 2 is pole2Box; a call with another number changes nothing.
void MainWindow::SetPoleBox(int slot, std::int64_t poleId) {
  QLineEdit* box = slot == 1 ? ui_.pole1Box : slot == 2 ? ui_.pole2Box : nullptr;
  if (box) box->setText(QString::number(poleId));
}

void MainWindow::DisableMapButton(int mode) {
  QPushButton* buttons[] = {ui_.unwiredMapButton, ui_.turnedMapButton, ui_.crossedMapButton};
  // Modes count from 1 and the array from 0, so mode 2 turns off turnedMapButton; a mode outside 1
  // to 3 is ignored.
  if (mode >= 1 && mode <= 3) buttons[mode - 1]->setEnabled(false);
}

bool MainWindow::RunEngine(const std::function<void(Feedback&)>& run) {
  try {
    // Lives inside the try block, so it is destroyed before the handler shows the failure message.
    // Exceptions other than RunFailure pass through to the caller.
    ThrottledStatus status(feedback_);
    run(status);
    return true;
  } catch (const RunFailure&) {
    feedback_.Message(msg::kRunFailure);
    EndProgram();
    return false;
  }
}

void MainWindow::EndProgram() {
  close();
  // Ends the event loop with the code that trelin-cli gives a run failure.
  QCoreApplication::exit(3);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  map::UnloadMapWindows();
  // help_ points to a window on OnHelp's stack; as a QPointer it turns null when that window is
  // destroyed, so the test holds after the manual was closed.
  if (help_) help_->close();
  event->accept();
}

}  // namespace trelin::app
