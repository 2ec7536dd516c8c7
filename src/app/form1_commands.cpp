// The click handlers of the main window: each reads its controls, calls one core command and
// shows what comes back.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "app/display_text.h"
#include "app/form1.h"
#include "app/module1.h"
#include "app/wait_cursor.h"
#include "editing/commands.h"
#include "engine/wiring_run.h"
#include "help/frmhelp.h"
#include "map/map_entry.h"
#include "platform/files.h"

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
  QString text = DisplayText(result);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace

void Form1::Connect() {
  connect(ui_.Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(ui_.Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
  connect(ui_.Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
  connect(ui_.Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
  connect(ui_.Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
  connect(ui_.Command9, &QPushButton::clicked, this, &Form1::Command9_Click);
  connect(ui_.Command4, &QPushButton::clicked, this, [this] { MapButton_Click(1); });
  connect(ui_.Command6, &QPushButton::clicked, this, [this] { MapButton_Click(2); });
  connect(ui_.Command7, &QPushButton::clicked, this, [this] { MapButton_Click(3); });
}

bool Form1::AcceptPoles(const editing::PoleCheck& check) {
  // A refusal keeps the identifiers read, and the boxes as typed so that they can be mended.
  Module1::ManualPole1 = check.pole1;
  Module1::ManualPole2 = check.pole2;
  if (check.Accepted()) return true;
  Out().Message(check.refusal);
  return false;
}

// "Drutuj scenerię": wires the selected scenery anew.
void Form1::Command1_Click() {
  if (running_) return;
  Running running(running_);
  WaitCursor cursor;
  ClearPoleBoxes();
  SetCommandsEnabled(false);
  Module1::MapSearchStart = 1;
  WiringMode = 1;
  Module1::ManualPole1 = 0;
  Module1::ManualPole2 = 0;
  ReadSettings(Module1::ProgramFolder, settings_, Out());
  const std::string* selected = SelectedEntry();
  if (selected) SelectedScenery = *selected;
  const bool done = RunEngine([&](Feedback& status) {
    WireScenery(Module1::ProgramFolder, settings_, selected ? &SelectedScenery : nullptr,
                platform::SecondsSinceMidnight(), status);
  });
  if (!done) return;
  Out().Status("");
  cursor.Restore();
  SetCommandsEnabled(true);
  odblokowanie_przyciskow();
}

// "Drutuj": wires the two poles of Text3 and Text4 to each other.
void Form1::Command5_Click() {
  if (running_) return;
  Running running(running_);
  const editing::PoleCheck check =
      editing::CheckLink(Module1::ProgramFolder, BoxText(ui_.Text3), BoxText(ui_.Text4));
  if (!AcceptPoles(check)) return;
  if (check.exchanged) {
    ui_.Text3->setText(DisplayText(check.text3));
    ui_.Text4->setText(DisplayText(check.text4));
  }
  WaitCursor cursor;
  Module1::MapSearchStart = 1;
  WiringMode = 2;
  Module1::ManualPole1 = std::min(check.pole1, check.pole2) - 1;
  Module1::ManualPole2 = std::max(check.pole1, check.pole2) - 1;
  const bool done = RunEngine([&](Feedback& status) {
    editing::RunLink(Module1::ProgramFolder, settings_, check, platform::SecondsSinceMidnight(),
                     status);
  });
  if (!done) return;
  cursor.Restore();
  Out().Status("");
  ClearPoleBoxes();
  Module1::ManualPole1 = 0;
  Module1::ManualPole2 = 0;
  odblokowanie_przyciskow();
}

// "Usuń trelin": removes the wires between the two poles of Text3 and Text4.
void Form1::Command8_Click() {
  if (running_) return;
  Running running(running_);
  const editing::PoleCheck check =
      editing::CheckUnlink(Module1::ProgramFolder, BoxText(ui_.Text3), BoxText(ui_.Text4));
  if (!AcceptPoles(check)) return;
  WaitCursor cursor;
  ClearPoleBoxes();
  SetCommandsEnabled(false);
  // A failed removal has shown its message and changed no file; the window comes back as usual.
  editing::RunUnlink(Module1::ProgramFolder, settings_, check, Out());
  cursor.Restore();
  SetCommandsEnabled(true);
  ClearPoleBoxes();
  Module1::MapSearchStart = 1;
  Module1::ManualPole1 = 0;
  Module1::ManualPole2 = 0;
  odblokowanie_przyciskow();
}

// "Likwiduj nadmiarowe trelin": rebuilds trelin.scm from the copy file. The map buttons end
// enabled; dane.bin has not changed.
void Form1::Command2_Click() {
  if (running_) return;
  Running running(running_);
  WaitCursor cursor;
  SetCommandsEnabled(false);
  editing::Prune(Module1::ProgramFolder, settings_, Out());
  cursor.Restore();
  SetSceneryControlsEnabled(true);
  Out().Status("");
  SetEditingControlsEnabled(true);
}

// "Oblicz": the insulator coordinates of the entry in Text1; no result keeps Text2.
void Form1::Command3_Click() {
  if (running_) return;
  Running running(running_);
  const std::optional<std::string> result =
      editing::Calculate(Module1::ProgramFolder, settings_, BoxText(ui_.Text1), Out());
  if (result) ui_.Text2->setPlainText(ResultText(*result));
}

// "POMOC": the manual, modal; the help button works also while a command runs.
void Form1::Command9_Click() {
  if (help_) return;
  help::Frmhelp help(this);
  help_ = &help;
  help.exec();
}

void Form1::MapButton_Click(int mode) {
  if (running_) return;
  map::MapModeButton(mode);
}

}  // namespace trelin::app
