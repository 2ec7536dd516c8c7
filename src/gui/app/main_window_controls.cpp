/*
 * Builds the main window's widgets from a constant table and hands back typed pointers to them.
 * BuildMainWindowControls walks the rows in order: Create makes the widget for the row's kind, the
 * row's name becomes its object name, and Place gives it position and state. That object name ties
 * the steps together, since a row inside a frame finds its parent by it, Find fills the returned
 * struct by it and SetTabOrder chains the controls by it. A frame's row must therefore stand
 * before the rows it holds, and a renamed row must be renamed in the tab table and the Find calls
 * too.
 */
#include "gui/app/main_window_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "gui/widgets/classic_font.h"
#include "gui/widgets/quiet_progress_bar.h"
#include "gui/widgets/twips.h"
#include "gui/widgets/wrapping_button.h"

namespace trelin::app {
namespace {

// Selects the widget class in Create. Label and WrappingLabel both give a QLabel and differ only
// in word wrap.
enum class Kind { Frame, FileList, Button, Label, WrappingLabel, TextBox, ResultBox, Progress };
// The state at creation. A Hidden control stays enabled, because Place disables only the Disabled
// ones, so showing it is enough to make it usable.
enum class State { Normal, Disabled, Hidden };

struct ControlRow {
  const char* name;
  Kind kind;
  // UTF-8, decoded as such in Create. Only frames, buttons and labels use it; the other kinds
  // leave it empty.
  const char* caption;
  const char* frame;             // the frame that holds it, or nullptr for the window itself
  int left, top, width, height;  // twips; inside a frame relative to the frame
  State state;
};

// A control "over" a frame lies inside the frame's area but is the window's child; it comes
// after its frame so that it is stacked above it.
const ControlRow kControls[] = {
    {"Frame1", Kind::Frame, "Wybierz scenerię do drutowania", nullptr, 240, 120, 4575, 4935,
     State::Normal},
    {"File1", Kind::FileList, "", nullptr, 600, 480, 3615, 3795, State::Disabled},
    {"Command1", Kind::Button, "Drutuj scenerię", nullptr, 1680, 4440, 1455, 375, State::Disabled},
    {"Label1", Kind::WrappingLabel, "", nullptr, 240, 5280, 4815, 1215, State::Normal},
    {"Frame2", Kind::Frame, "Wyliczenie współrzędnych izolatorów pojedynczego słupa", nullptr, 5040,
     600, 5175, 3255, State::Normal},
    {"Label2", Kind::Label, "Wpis:", "Frame2", 240, 480, 495, 375, State::Normal},
    {"Text1", Kind::TextBox, "", "Frame2", 840, 480, 4215, 375, State::Normal},
    {"Label3", Kind::Label, "Wynik:", "Frame2", 240, 1680, 495, 375, State::Normal},
    {"Text2", Kind::ResultBox, "", "Frame2", 840, 1200, 4215, 1455, State::Normal},
    {"Command3", Kind::Button, "Oblicz", "Frame2", 2160, 2760, 1095, 375, State::Normal},
    {"Frame3", Kind::Frame, "Odrutuj dwa słupy lub usuń trelin", nullptr, 5280, 3960, 2535, 2055,
     State::Normal},
    {"Label4", Kind::Label, "ID słupa 1:", "Frame3", 120, 360, 855, 255, State::Normal},
    {"Text3", Kind::TextBox, "", "Frame3", 1080, 360, 975, 285, State::Normal},
    {"Label5", Kind::Label, "ID słupa 2:", "Frame3", 120, 720, 855, 255, State::Normal},
    {"Text4", Kind::TextBox, "", "Frame3", 1080, 720, 975, 285, State::Normal},
    {"Command8", Kind::Button, "Usuń trelin", "Frame3", 1080, 1560, 975, 375, State::Normal},
    {"Command5", Kind::Button, "Drutuj", nullptr, 6480, 5040, 735, 375, State::Normal},
    {"Frame4", Kind::Frame, "Wyświetlanie graficzne słupów", nullptr, 7920, 3960, 2415, 2775,
     State::Normal},
    {"Command4", Kind::Button, "Odrutowanych nie z dwóch stron", nullptr, 8280, 4200, 1695, 615,
     State::Disabled},
    {"Command6", Kind::Button, "Miejsca gdzie nastąpiło symulowane odwrócenie słupa", nullptr, 8280,
     4920, 1695, 855, State::Normal},
    {"Command7", Kind::Button, "Miejsca ze skrzyżowanymi drutami", nullptr, 8280, 5880, 1695, 735,
     State::Disabled},
    // Wider than its first size about the same middle: "nadmiarowe trelin" took it all.
    {"Command2", Kind::Button, "Likwiduj nadmiarowe trelin", nullptr, 5520, 6120, 1575, 615,
     State::Hidden},
    {"CommandSimulator", Kind::Button, "Katalog symulatora...", nullptr, 6960, 60, 1920, 375,
     State::Normal},
    {"Command9", Kind::Button, "POMOC", nullptr, 9000, 0, 1095, 495, State::Normal},
    // The bottom row, left to right.
    {"ProgressBar1", Kind::Progress, "", nullptr, 240, 6960, 2895, 375, State::Normal},
    {"CommandCancel", Kind::Button, "Przerwij", nullptr, 3240, 6960, 1095, 375, State::Disabled},
    {"CommandUndo", Kind::Button, "Cofnij", nullptr, 4455, 6960, 1095, 375, State::Disabled},
    {"CommandInstall", Kind::Button, "Wstaw do scenerii", nullptr, 5670, 6960, 1575, 375,
     State::Normal},
    {"CommandPlan", Kind::Button, "Plan scenerii", nullptr, 7365, 6960, 1215, 375, State::Normal},
    {"CommandElectrify", Kind::Button, "Elektryfikuj tory", nullptr, 8700, 6960, 1440, 375,
     State::Disabled},
};

// Tab goes through the window column by column, as it is seen.
const char* const kTabOrder[] = {
    "File1",       "Command1",         "Text1",    "Text2",         "Command3",    "Text3",
    "Text4",       "Command5",         "Command8", "Command4",      "Command6",    "Command7",
    "Command2",    "CommandSimulator", "Command9", "CommandCancel", "CommandUndo", "CommandInstall",
    "CommandPlan", "CommandElectrify",
};

// Makes the bare widget for a row. The parent owns it by Qt's rules, so nobody deletes it here;
// name, place and state are left to the caller.
QWidget* Create(const ControlRow& row, QWidget* parent) {
  const QString caption = QString::fromUtf8(row.caption);
  switch (row.kind) {
    case Kind::Frame:
      return new QGroupBox(caption, parent);
    case Kind::FileList: {
      auto* list = new QListWidget(parent);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      return list;
    }
    case Kind::Button:
      return new widgets::WrappingButton(caption, parent);
    case Kind::Label:
    case Kind::WrappingLabel: {
      auto* label = new QLabel(caption, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(row.kind == Kind::WrappingLabel);
      return label;
    }
    case Kind::TextBox:
      return new QLineEdit(parent);
    case Kind::Progress: {
      auto* bar = new widgets::QuietProgressBar(parent);
      bar->Show(0, 100, 0, false);  // a percentage only while a run says how far it has come
      return bar;
    }
    case Kind::ResultBox: {
      auto* box = new QPlainTextEdit(parent);
      box->setReadOnly(true);
      // Tab moves the focus on from here, so the result box does not break the chain of kTabOrder.
      box->setTabChangesFocus(true);
      // Each result line stays on one row however long it is, and the horizontal bar reaches its
      // end.
      box->setLineWrapMode(QPlainTextEdit::NoWrap);
      box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      return box;
    }
  }
  // Every Kind returns from the switch, so this is reached only by a value outside the
  // enumeration.
  return nullptr;
}

// The twips are converted against the window for every row, also for those inside a frame, while
// setGeometry counts from the widget's parent. Text1 at 840, 480 in Frame2, itself at 5040, 600,
// thus appears at 5880, 1080 twips of the window.
void Place(QWidget* widget, const ControlRow& row, const QWidget* window) {
  widget->setGeometry(widgets::TwipsRect(window, row.left, row.top, row.width, row.height));
  widget->setEnabled(row.state != State::Disabled);
  if (row.state == State::Hidden) widget->hide();
}

// T comes from the field's own type, so a control must match in name and in class; a derived class
// matches as well. With no match the field becomes nullptr, with no message.
template <typename T>
void Find(QWidget* window, T*& field, const char* name) {
  field = window->findChild<T*>(QString::fromLatin1(name));
}

// Qt takes the tab order as pairs, so each control found is linked behind the one found before it.
// The first has no predecessor and only starts the chain.
void SetTabOrder(QWidget* window) {
  QWidget* previous = nullptr;
  for (const char* name : kTabOrder) {
    QWidget* next = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (previous && next) QWidget::setTabOrder(previous, next);
    // A name that is not found leaves `previous` as it was, which joins its neighbours: without
    // Text2, Text1 would lead straight to Command3.
    if (next) previous = next;
  }
}

}  // namespace

// Meant for one call per window: a second would add another set of widgets under the same object
// names, and the lookups by name would no longer be unique.
MainWindowControls BuildMainWindowControls(QWidget* window) {
  window->setFont(widgets::ClassicFont(8.25));
  // Only the size of the converted rectangle is used. It is fixed because the table holds absolute
  // places and no layout would move the controls on a resize.
  window->setFixedSize(
      widgets::TwipsRect(window, 0, 0, kMainWindowWidthTwips, kMainWindowHeightTwips).size());
  for (const ControlRow& row : kControls) {
    // Finds the frame among the widgets made so far. Were its row to come later, the parent would
    // be nullptr and the control would become a window of its own.
    QWidget* parent =
        row.frame ? window->findChild<QWidget*>(QString::fromLatin1(row.frame)) : window;
    QWidget* widget = Create(row, parent);
    // Must be set before the next row is handled, which may look for this widget as its frame.
    widget->setObjectName(QString::fromLatin1(row.name));
    Place(widget, row, window);
  }
  MainWindowControls c;
  // From here each field is paired with its object name; the comma only puts two independent calls
  // on one line.
  Find(window, c.sceneryFrame, "Frame1"), Find(window, c.sceneryList, "File1");
  Find(window, c.wireSceneryButton, "Command1"), Find(window, c.statusLabel, "Label1");
  Find(window, c.calculatorFrame, "Frame2"), Find(window, c.entryBox, "Text1");
  Find(window, c.resultBox, "Text2"), Find(window, c.calculateButton, "Command3");
  Find(window, c.polesFrame, "Frame3"), Find(window, c.pole1Box, "Text3");
  Find(window, c.pole2Box, "Text4"), Find(window, c.unlinkButton, "Command8");
  Find(window, c.linkButton, "Command5"), Find(window, c.mapFrame, "Frame4");
  Find(window, c.unwiredMapButton, "Command4"), Find(window, c.turnedMapButton, "Command6");
  Find(window, c.crossedMapButton, "Command7"), Find(window, c.pruneButton, "Command2");
  Find(window, c.helpButton, "Command9"), Find(window, c.simulatorButton, "CommandSimulator");
  Find(window, c.progressBar, "ProgressBar1"), Find(window, c.cancelButton, "CommandCancel");
  Find(window, c.undoButton, "CommandUndo"), Find(window, c.installButton, "CommandInstall");
  Find(window, c.planButton, "CommandPlan"), Find(window, c.electrifyButton, "CommandElectrify");
  // Replaces the font taken over from the window for this one button, and needs the pointer that
  // Find has just filled.
  c.helpButton->setFont(widgets::ClassicFont(8.25, true));
  // Comes after the loop because both controls of a pair must exist before they can be linked.
  SetTabOrder(window);
  return c;
}

}  // namespace trelin::app
