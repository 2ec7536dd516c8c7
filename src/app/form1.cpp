/*
 * Runs the main window apart from its click handlers: it loads a program folder, lists the
 * sceneries, switches the controls and ends the program. Load has to succeed before a command
 * runs, since it stores the folder and reads the settings that the handlers pass on. The wiring
 * handlers make their engine calls through RunEngine and, when it gives true, call
 * odblokowanie_przyciskow to match the map buttons to the new dane.bin.
 */
#include "app/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/display_text.h"
#include "app/module1.h"
#include "app/problem_modes.h"
#include "engine/pole_data.h"
#include "engine/program_files.h"
#include "engine/wiring_run.h"
#include "map/map_entry.h"
#include "settings/messages.h"

namespace trelin::app {

// ui_ has to stay declared before windowFeedback_: members are initialised in declaration order,
// and windowFeedback_ takes ui_.Label1.
Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(BuildForm1Controls(this)),
      windowFeedback_(ui_.Label1, this) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Program do drutowania"));
  Connect();
}

Form1::~Form1() = default;

Feedback& Form1::Out() {
  return Module1::UserFeedback ? *Module1::UserFeedback : windowFeedback_;
}

bool Form1::Load(const std::string& programFolder) {
  // Comes first, so that a refused instance neither settles nor reads anything in the folder.
  if (!instance_.Acquire(programFolder)) return false;
  Module1::ProgramFolder = programFolder;
  // A command killed half way through a change is settled before the map buttons read dane.bin.
  RecoverInterruptedChange(Module1::ProgramFolder);
  ReadSettings(Module1::ProgramFolder, settings_, Out());
  if (!settings_.SimulatorFolder.empty()) {
    ui_.Command1->setEnabled(true);
    ui_.File1->setEnabled(true);
    ListSceneries();
    odblokowanie_przyciskow();
  }
  if (!settings_.CopyFilePath.empty()) ui_.Command2->show();
  return true;
}

void Form1::ListSceneries() {
  ui_.File1->clear();
  for (const std::string& name : SceneryFiles(settings_)) {
    auto* item = new QListWidgetItem(DisplayText(name), ui_.File1);
    // The engine gets the name's bytes, whatever the list shows.
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
  }
}

// Null when nothing is selected. Otherwise the pointer leads to selectedBytes_, which the next
// call overwrites, so Command1_Click copies the name.
const std::string* Form1::SelectedEntry() {
  const QList<QListWidgetItem*> selected = ui_.File1->selectedItems();
  if (selected.isEmpty()) return nullptr;
  selectedBytes_ = selected.first()->data(Qt::UserRole).toByteArray().toStdString();
  return &selectedBytes_;
}

void Form1::odblokowanie_przyciskow() {
  // The order is that of the flags from ProblemModes: {true, false, true} turns on Command4 and
  // Command7.
  QPushButton* buttons[] = {ui_.Command4, ui_.Command6, ui_.Command7};
  for (QPushButton* button : buttons) button->setEnabled(false);
  const std::string path = PoleDataPath(Module1::ProgramFolder);
  if (!PoleDataHasData(path)) return;
  Out().Status(msg::kUnlocking);
  const std::array<bool, 3> problems = ProblemModes(path);
  for (int i = 0; i < 3; ++i)
    if (problems[i]) buttons[i]->setEnabled(true);
  Out().Status("");
}

void Form1::SetSceneryControlsEnabled(bool enabled) {
  QWidget* controls[] = {ui_.Command1, ui_.Command2, ui_.File1};
  for (QWidget* w : controls) w->setEnabled(enabled);
}

// Enabling turns on the three map buttons too, whatever dane.bin holds; odblokowanie_przyciskow
// has to come after it to set them by the data.
void Form1::SetEditingControlsEnabled(bool enabled) {
  QWidget* controls[] = {ui_.Command3, ui_.Text1, ui_.Text2,    ui_.Command4, ui_.Command5,
                         ui_.Text3,    ui_.Text4, ui_.Command6, ui_.Command7, ui_.Command8};
  for (QWidget* w : controls) w->setEnabled(enabled);
}

void Form1::SetCommandsEnabled(bool enabled) {
  SetSceneryControlsEnabled(enabled);
  SetEditingControlsEnabled(enabled);
}

void Form1::ClearPoleBoxes() {
  ui_.Text3->clear();
  ui_.Text4->clear();
}

// After false the window is already closed, so callers return at once and leave the controls as
// they are.
bool Form1::RunEngine(const std::function<void(Feedback&)>& run) {
  try {
    ThrottledStatus status(Out());
    run(status);
    return true;
  } catch (const RunFailure& failure) {
    Out().Message(failure.UserMessage());
    EndProgram();
    return false;
  }
}

void Form1::EndProgram() {
  close();
  // Ends the event loop with the code that trelin-cli gives a run failure.
  QCoreApplication::exit(3);
}

void Form1::closeEvent(QCloseEvent* event) {
  map::UnloadMapWindows();
  if (help_) help_->close();
  event->accept();
}

}  // namespace trelin::app
