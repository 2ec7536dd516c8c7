#include "gui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "base/messages.h"
#include "engine/records/last_scenery.h"
#include "engine/records/pole_data.h"
#include "engine/records/pole_roles.h"
#include "engine/records/program_files.h"
#include "engine/run_progress.h"
#include "engine/scenery/scenery_list.h"
#include "engine/wiring_run.h"
#include "gui/map/map_entry.h"
#include "gui/plan/plan_window.h"
#include "gui/widgets/display_text.h"
#include "gui/widgets/quiet_progress_bar.h"
#include "platform/files.h"
#include "platform/undo_store.h"

namespace trelin::app {

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(BuildMainWindowControls(this)),
      windowOutput_(ui_.statusLabel),
      feedback_(state_, this) {
  setObjectName(QStringLiteral("Form1"));
  state_.mainWindow = this;
  state_.output = &windowOutput_;
  state_.watch = &watch_;
  setWindowTitle(QStringLiteral("Program do drutowania"));
  Connect();
  connect(&watch_, &gui::FolderWatch::ActivationRequested, this, &MainWindow::BringToFront);
  connect(&watch_, &gui::FolderWatch::PoleDataChanged, this, &MainWindow::OnPoleDataChanged);
  // trelin-cli keeps its changes for undo too: "Cofnij" offers them as its own.
  connect(&watch_, &gui::FolderWatch::UndoChanged, this, [this] {
    if (!runner_.Running()) UpdateUndoButton();
  });
}

// A command still running (the test or the program ends) is stopped by the runner first.
MainWindow::~MainWindow() = default;

namespace {

// The reading's feedback at load: the missing scenery folder is held for the first-start box,
// which says it with what to do; everything else is shown as it comes.
class LoadFeedback : public Feedback {
 public:
  LoadFeedback(Feedback& shown, std::string& held) : shown_(shown), held_(held) {}
  void Message(const std::string& text) override {
    if (text == msg::kNoSceneryFolder)
      held_ += text + "\n\n";
    else
      shown_.Message(text);
  }
  void Status(const std::string& text) override { shown_.Status(text); }
  void ShowProgress(const Progress& progress) override { shown_.ShowProgress(progress); }
  void PumpEvents() override {}

 private:
  Feedback& shown_;
  std::string& held_;
};

}  // namespace

bool MainWindow::Load(const std::string& programFolder) {
  std::string unusable;
  if (!instance_.Acquire(programFolder, &unusable)) return false;
  if (!unusable.empty()) feedback_.Message(unusable);
  state_.programFolder = programFolder;
  // A command killed half way through a change is settled before the map buttons read dane.bin.
  const std::unique_ptr<HeldLock> lock = TakeLock(CommandLock::Access::Change);
  LoadFeedback reading(feedback_, heldMessages_);
  ReadSettings(state_.programFolder, settings_, reading);
  ShowSceneryFolder();
  UpdateMapButtons();
  if (!settings_.CopyFilePath.empty()) ui_.pruneButton->show();
  UpdateUndoButton();
  watch_.Start(state_.programFolder);
  // Once the window shows: a start without a simulator folder leads the way to one.
  if (!MissingSimulatorFolder().empty())
    QTimer::singleShot(0, this, &MainWindow::OfferSimulatorFolder);
  return true;
}

void MainWindow::ListSceneries() {
  // Filling the list is no choice of the user's: the scenery kept from the last run stays kept.
  const QSignalBlocker quiet(ui_.sceneryList);
  ui_.sceneryList->clear();
  const std::string last = ReadLastScenery(state_.programFolder);
  for (const std::string& name : SceneryNames(settings_)) {
    auto* item = new QListWidgetItem(widgets::DisplayText(name), ui_.sceneryList);
    // The engine gets the name's bytes, whatever the list shows.
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    if (!last.empty() && name == last) {
      item->setSelected(true);
      ui_.sceneryList->setCurrentItem(item);
      ui_.sceneryList->scrollToItem(item);
    }
  }
}

void MainWindow::UpdateUndoButton() {
  const std::vector<platform::UndoGeneration> kept =
      runner_.Running() ? std::vector<platform::UndoGeneration>{}
                        : platform::UndoGenerations(state_.programFolder);
  ui_.undoButton->setEnabled(!kept.empty());
  ui_.undoButton->setToolTip(
      kept.empty() ? QString() : widgets::DisplayText(msg::kUndoTip + kept.front().label));
}

void MainWindow::OnSceneryChosen() {
  // Kept for the next start; a folder that cannot be written only loses that.
  if (const std::string* name = SelectedEntry()) WriteLastScenery(state_.programFolder, *name);
}

const std::string* MainWindow::SelectedEntry() {
  const QList<QListWidgetItem*> selected = ui_.sceneryList->selectedItems();
  if (selected.isEmpty()) return nullptr;
  selectedBytes_ = selected.first()->data(Qt::UserRole).toByteArray().toStdString();
  return &selectedBytes_;
}

void MainWindow::UpdateMapButtons() {
  // One rule at the start and after every command: a button that answers beats one that is
  // off without saying why ("Brak pliku dane.bin", "Plik dane.bin jest pusty.", or the mode's
  // "no such pole").
  const bool data = platform::FileExists(PoleDataPath(state_.programFolder));
  for (QPushButton* button : {ui_.unwiredMapButton, ui_.turnedMapButton, ui_.crossedMapButton})
    button->setEnabled(data);
}

void MainWindow::FollowDataChange() {
  map::RefreshMapWindow(state_);
  // The watch is told the change is seen: the open plan follows it from here.
  if (plan::PlanWindow* open = plan::PlanWindow::Instance()) open->Reload();
  watch_.Resync();
}

void MainWindow::OnPoleDataChanged() {
  // Another program changed dane.bin (trelin-cli, say); a command of this window follows its
  // own change when it ends.
  if (runner_.Running()) return;
  // Read while no other command changes it; a folder still busy is looked at again later.
  HeldLock lock(state_);
  if (!lock.lock.Acquire(state_.programFolder, CommandLock::Access::ReadOnly).empty())
    return watch_.LookAgain();
  UpdateMapButtons();
  map::RefreshMapWindow(state_);
}

std::unique_ptr<MainWindow::HeldLock> MainWindow::TakeLock(CommandLock::Access access) {
  auto lock = std::make_unique<HeldLock>(state_);
  const std::string refusal = lock->lock.Acquire(state_.programFolder, access);
  if (refusal.empty()) return lock;
  Refuse(refusal);
  return nullptr;
}

void MainWindow::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
  // Where the window system keeps another program's window in front, the taskbar says so.
  QApplication::alert(this);
}

void MainWindow::SetSceneryControlsEnabled(bool enabled) {
  QWidget* controls[] = {ui_.wireSceneryButton, ui_.electrifyButton, ui_.pruneButton,
                         ui_.sceneryList, ui_.simulatorButton};
  for (QWidget* w : controls) w->setEnabled(enabled);
}

void MainWindow::SetEditingControlsEnabled(bool enabled) {
  QWidget* controls[] = {ui_.calculateButton,  ui_.entryBox,        ui_.resultBox,
                         ui_.unwiredMapButton, ui_.linkButton,      ui_.pole1Box,
                         ui_.pole2Box,         ui_.turnedMapButton, ui_.crossedMapButton,
                         ui_.unlinkButton,     ui_.installButton,   ui_.planButton};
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

void MainWindow::SetPoleBox(int slot, std::int64_t poleId) {
  QLineEdit* box = slot == 1 ? ui_.pole1Box : slot == 2 ? ui_.pole2Box : nullptr;
  if (box) box->setText(QString::number(poleId));
}

void MainWindow::DisableMapButton(int mode) {
  QPushButton* buttons[] = {ui_.unwiredMapButton, ui_.turnedMapButton, ui_.crossedMapButton};
  if (mode >= 1 && mode <= 3) buttons[mode - 1]->setEnabled(false);
}

const MainWindow::StopTexts MainWindow::kWireStop{msg::kCloseDuringWiring, msg::kStopping};
const MainWindow::StopTexts MainWindow::kInstallStop{msg::kCloseDuringInstall,
                                                     msg::kStoppingInstall};

void MainWindow::RunCommand(std::unique_ptr<HeldLock> lock, std::function<void(Feedback&)> work,
                            std::function<void(Outcome)> ended, const StopTexts* stop) {
  commandLock_ = std::move(lock);
  stop_ = stop;
  ui_.cancelButton->setEnabled(stop != nullptr);
  ui_.undoButton->setEnabled(false);
  ui_.progressBar->Show(0, 0, 0, false);  // busy until the command tells how far it has come
  cursor_.emplace();
  CommandRunner::Sink sink;
  sink.status = [this](const std::string& text) { feedback_.Status(text); };
  sink.progress = [this](const Progress& progress) { ShowRunProgress(progress); };
  sink.message = [this](const std::string& text) { feedback_.Message(text); };
  sink.finished = [this, ended = std::move(ended)](Outcome outcome) { EndCommand(outcome, ended); };
  runner_.Start(std::move(work), std::move(sink));
}

void MainWindow::ShowRunProgress(const Progress& progress) {
  feedback_.ShowProgress(progress);
  const std::optional<RunBar> bar = BarOf(progress);
  if (bar) ui_.progressBar->Show(0, bar->known ? 100 : 0, bar->percent, bar->known);
}

void MainWindow::EndCommand(Outcome outcome, const std::function<void(Outcome)>& ended) {
  cursor_.reset();
  ui_.cancelButton->setEnabled(false);
  ui_.progressBar->Show(0, 100, 0, false);
  if (outcome == Outcome::Failed) {
    feedback_.Message(runner_.FailureText());
    EndProgram();
    return;
  }
  ended(outcome);
  // The lock was held while the command ran and its end read the files.
  commandLock_.reset();
  UpdateUndoButton();
  // A close question still open no longer asks about a running command.
  if (askingToClose_ && state_.output) state_.output->UpdateQuestion(msg::kCloseAfterCommand);
  if (closeWhenDone_) close();
}

void MainWindow::EndProgram() {
  close();
  // Ends the event loop with the code that trelin-cli gives a run failure.
  QCoreApplication::exit(3);
}

bool MainWindow::AskToClose() {
  askingToClose_ = true;
  const bool yes =
      state_.output->Ask(this, stop_ ? stop_->closeQuestion : msg::kCloseDuringCommand);
  askingToClose_ = false;
  return yes;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (runner_.Running()) {
    // The command ends first, so that its files are left whole; the window closes after it.
    event->ignore();
    if (closeWhenDone_ || askingToClose_ || !state_.output || !AskToClose()) return;
    // The answer acts on the state when it is given: a command that ended meanwhile has left
    // its files, and the window closes at once.
    if (runner_.Running()) {
      closeWhenDone_ = true;
      if (stop_) runner_.RequestStop();
      feedback_.Status(msg::kClosing);
      return;
    }
  }
  plan::PlanWindow::Unload();
  map::UnloadMapWindows();
  if (help_) help_->close();
  event->accept();
}

}  // namespace trelin::app
