// The main window as it opens: its controls, the load sequence, the map buttons after load,
// the single-instance rule and closing.
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <filesystem>

#include "base/messages.h"
#include "gui/app/single_instance.h"
#include "gui/app/startup.h"
#include "gui/map/map_window.h"
#include "gui/widgets/wrapping_button.h"
#include "platform/files.h"
#include "ui_support.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace trelin;
using namespace trelin::test;

// Opens the main window on temporary program folders and checks what a user would meet: the
// controls, the messages, the commands left on, and what closing does. A test that loads writes
// its input files first, since Load reads the folder, then looks widgets up by object name and
// takes messages and boxes from the window's recorder instead of a screen. Tables of rows feed the
// checks that repeat over several inputs. The tests share no members, so each builds its own
// folder and window; two windows on one folder at a time would meet the single-instance rule.
class MainWindowLoadTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test pairs a slot with its rows by name, the same name plus _data. Renaming one of the two
  // alone leaves QFETCH without a row to read.
  void controlsHaveTheirNamesCaptionsPlacesAndStates_data();
  void controlsHaveTheirNamesCaptionsPlacesAndStates();
  void windowHasAFixedBorderAndNoMinimiseOrMaximise();
  void captionsKeepOffTheButtonsEdges();
  void oneFontAndQtsPolishTexts();
  void mapButtonsFollowPoleData_data();
  void mapButtonsFollowPoleData();
  void missingInputsLeaveTheSceneryListOff_data();
  void missingInputsLeaveTheSceneryListOff();
  void sceneryListShowsTheFolderNamesDecoded();
  void lastChosenSceneryIsChosenAtTheNextStart();
  void copyFileShowsCommand2_data();
  void copyFileShowsCommand2();
  void secondInstanceOfAFolderIsRefused();
  void lockOfADeadInstanceDoesNotBlock();
  void tabFollowsTheVisualOrder();
  void enterInAnIdentifierBoxWiresThePoles();
  void closingClosesTheHelpWindow();
  void closingClosesTheMapWindow();
};

namespace {

int Px(int twips, int dpi) {
  return twips * dpi / 1440;
}

// Widgets keep their text under different getters, so the type is tried by casts. A widget of none
// of these types, such as the list File1, yields an empty string, which is what its row expects.
QString CaptionOf(QWidget* w) {
  if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  return {};
}

}  // namespace

// The row's name is the control's object name: the test reads it back with currentDataTag, so
// there is no column for it and a name may stand only once.
void MainWindowLoadTest::controlsHaveTheirNamesCaptionsPlacesAndStates_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QRect>("twips");
  QTest::addColumn<QString>("state");
  struct Row {
    const char *name, *parent, *caption;
    QRect twips;
    const char* state;
  };
  // Places are relative to the parent named in the row. Command1 is drawn within Frame1's area but
  // is a child of Form1, so its 1680, 4440 counts from the window's corner, while Text1's 840, 480
  // counts from Frame2's.
  const Row rows[] = {
      {"Frame1", "Form1", "Wybierz scenerię do drutowania", {240, 120, 4575, 4935}, "on"},
      {"File1", "Form1", "", {600, 480, 3615, 3795}, "off"},
      {"Command1", "Form1", "Drutuj scenerię", {1680, 4440, 1455, 375}, "off"},
      {"Label1", "Form1", "", {240, 5280, 4815, 1215}, "on"},
      {"Frame2",
       "Form1",
       "Wyliczenie współrzędnych izolatorów pojedynczego słupa",
       {5040, 600, 5175, 3255},
       "on"},
      {"Label2", "Frame2", "Wpis:", {240, 480, 495, 375}, "on"},
      {"Text1", "Frame2", "", {840, 480, 4215, 375}, "on"},
      {"Label3", "Frame2", "Wynik:", {240, 1680, 495, 375}, "on"},
      {"Text2", "Frame2", "", {840, 1200, 4215, 1455}, "on"},
      {"Command3", "Frame2", "Oblicz", {2160, 2760, 1095, 375}, "on"},
      {"Frame3", "Form1", "Odrutuj dwa słupy lub usuń trelin", {5280, 3960, 2535, 2055}, "on"},
      {"Label4", "Frame3", "ID słupa 1:", {120, 360, 855, 255}, "on"},
      {"Text3", "Frame3", "", {1080, 360, 975, 285}, "on"},
      {"Label5", "Frame3", "ID słupa 2:", {120, 720, 855, 255}, "on"},
      {"Text4", "Frame3", "", {1080, 720, 975, 285}, "on"},
      {"Command8", "Frame3", "Usuń trelin", {1080, 1560, 975, 375}, "on"},
      {"Command5", "Form1", "Drutuj", {6480, 5040, 735, 375}, "on"},
      {"Frame4", "Form1", "Wyświetlanie graficzne słupów", {7920, 3960, 2415, 2775}, "on"},
      {"Command4", "Form1", "Odrutowanych nie z dwóch stron", {8280, 4200, 1695, 615}, "off"},
      {"Command6",
       "Form1",
       "Miejsca gdzie nastąpiło symulowane odwrócenie słupa",
       {8280, 4920, 1695, 855},
       "on"},
      {"Command7", "Form1", "Miejsca ze skrzyżowanymi drutami", {8280, 5880, 1695, 735}, "off"},
      {"Command2", "Form1", "Likwiduj nadmiarowe trelin", {5520, 6120, 1575, 615}, "hidden"},
      {"Command9", "Form1", "POMOC", {9000, 0, 1095, 495}, "on"},
  };
  for (const Row& r : rows)
    QTest::newRow(r.name) << QString(r.parent) << QString::fromUtf8(r.caption) << r.twips
                          << QString(r.state);
}

void MainWindowLoadTest::controlsHaveTheirNamesCaptionsPlacesAndStates() {
  QFETCH(QString, parent);
  QFETCH(QString, caption);
  QFETCH(QRect, twips);
  QFETCH(QString, state);
  // The form is built without a Load, so the states in the rows are those before any folder is
  // read: File1 and Command1 are still off.
  app::MainWindow form;
  QWidget* w = Child(&form, QTest::currentDataTag());
  QCOMPARE(w->parentWidget()->objectName(), parent);
  QCOMPARE(CaptionOf(w), caption);
  // The two resolutions may differ, so x and width go by the horizontal one, y and height by the
  // vertical one.
  const int dx = form.logicalDpiX(), dy = form.logicalDpiY();
  QCOMPARE(w->geometry(), QRect(Px(twips.x(), dx), Px(twips.y(), dy), Px(twips.width(), dx),
                                Px(twips.height(), dy)));
  // Anything but "off" must be enabled, so the "hidden" control has to be enabled as well.
  QCOMPARE(w->isEnabled(), state != "off");
  // isHidden, not isVisible: the form is never shown here, so isVisible would be false for every
  // control, whereas isHidden tells only of those hidden on their own account.
  QCOMPARE(w->isHidden(), state == "hidden");
}

void MainWindowLoadTest::windowHasAFixedBorderAndNoMinimiseOrMaximise() {
  app::MainWindow form;
  QCOMPARE(form.objectName(), QString("Form1"));
  QCOMPARE(form.windowTitle(), QString("Program do drutowania"));
  // Equal minimum and maximum sizes are what keeps the window from being resized.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  QCOMPARE(form.width(), Px(10395, form.logicalDpiX()));
  QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
  // Every control lies inside the window.
  for (QWidget* w : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    QVERIFY2(form.rect().contains(w->geometry()), qPrintable(w->objectName()));
  const QFont help = Child(&form, "Command9")->font();
  QVERIFY(help.bold());
  QCOMPARE(help.pointSizeF(), 8.25);
  // This is the family the font asks for, not the one the host substitutes, so the check holds
  // where the font is not installed. value(0) gives an empty string on an empty list, and the
  // comparison then fails without a crash.
  QCOMPARE(help.families().value(0), QString("MS Sans Serif"));
  auto* list = Child<QListWidget>(&form, "File1");
  QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
}

// Every button's caption, wrapped to its lines, fits inside the button with room to its edges.
void MainWindowLoadTest::captionsKeepOffTheButtonsEdges() {
  app::MainWindow form;
  for (auto* button : form.findChildren<widgets::WrappingButton*>()) {
    QStyleOptionButton option;
    // The style works out the contents area from the option, so the option must first take over
    // the button's size, font and state.
    option.initFrom(button);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QRect area = button->TextArea(contents);
    // boundingRect does not clip: a caption too long for the area gives a larger rectangle, and
    // that is how the check below notices it.
    const QRect text = button->fontMetrics().boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap,
                                                          button->text());
    // right() and bottom() are the last pixels inside a QRect, hence the uneven numbers. In a
    // button 100 wide the columns run 0 to 99: left from 3 and right up to 96 both leave three
    // free. Above and below one row stays free.
    QVERIFY2(text.left() >= 3 && text.right() <= button->width() - 4 && text.top() >= 1 &&
                 text.bottom() <= button->height() - 2,
             qPrintable(button->objectName()));
  }
}

// After the program's start: a message box in the windows' own font, and Qt's own dialogs and
// menus in Polish.
void MainWindowLoadTest::oneFontAndQtsPolishTexts() {
  // QTEST_MAIN makes only a plain application, so the program's own preparation has to run here,
  // before the window and the box are built.
  app::PrepareApplication();
  app::MainWindow form;
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Trelin"), QStringLiteral("tekst"),
                  QMessageBox::Ok, &form);
  box.show();
  // Qt itself gives the text label of a message box this object name. The null check comes next
  // because the label is used straight after.
  const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  QVERIFY(label);
  QCOMPARE(label->font().family(), form.font().family());
  QCOMPARE(label->font().pointSizeF(), form.font().pointSizeF());
  // translate returns the source text when it finds no translation, so a different result shows
  // that one is loaded. The next check pins the wording to Polish.
  QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
  QCOMPARE(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Zachowaj"));
}

void MainWindowLoadTest::mapButtonsFollowPoleData_data() {
  // A flag of its own is needed because an empty QByteArray cannot tell a file of zero bytes from
  // no file, and the two expect opposite results.
  QTest::addColumn<bool>("present");
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QString>("expected");  // Command4, Command6, Command7: 1 enabled
  std::vector<PoleRecord> good(46, Record(2));
  QTest::newRow("no dane.bin") << false << QByteArray() << "000";
  QTest::newRow("46 well wired records")
      << true << QByteArray::fromStdString(DataBytes(good)) << "111";
  QTest::newRow("first record has all three")
      << true << QByteArray::fromStdString(DataBytes({Record(1, 1, 1)})) << "111";
  QTest::newRow("4 bytes") << true << QByteArray(4, '\1') << "111";
  QTest::newRow("empty: a run without poles") << true << QByteArray() << "111";
}

// One rule at the start as after every command: on exactly when dane.bin is there; what a
// button finds it says when pressed. Reading nothing, the load leaves Label1 as it was.
void MainWindowLoadTest::mapButtonsFollowPoleData() {
  QFETCH(bool, present);
  QFETCH(QByteArray, data);
  QFETCH(QString, expected);
  ProgramFolder folder;
  if (present) WriteFile(folder.Path("dane.bin"), data.toStdString());
  Window window;
  // A marker text: had the load written anything to Label1, the comparison at the end would no
  // longer find it.
  window("Label1")->setProperty("text", "poprzedni tekst");
  QVERIFY(window.Load(folder.folder));
  QString states;
  for (const char* name : {"Command4", "Command6", "Command7"})
    states += window(name)->isEnabled() ? '1' : '0';
  QCOMPARE(states, expected);
  QVERIFY(window.recorder.messages.empty());
  QVERIFY(window.recorder.statuses.empty());
  QCOMPARE(window.Get<QLabel>("Label1")->text(), QString("poprzedni tekst"));
  QVERIFY(window("Command1")->isEnabled() && window("File1")->isEnabled());
}

void MainWindowLoadTest::missingInputsLeaveTheSceneryListOff_data() {
  // "none" leaves the file out altogether, which an empty string could not express. The expected
  // box text is held followed by missing, so a non-empty held ends in its own blank line.
  QTest::addColumn<QString>("ini");      // "none", or the file's content
  QTest::addColumn<QString>("message");  // shown at load
  QTest::addColumn<QString>("missing");  // the status line, and the first-start box
  QTest::addColumn<QString>("held");     // the reading's message, said in that box
  const QString none = QString::fromUtf8(msg::kNoSimulatorFolder);
  QTest::newRow("no trelin.ini") << "none" << msg::kNoIni << none << "";
  QTest::newRow("empty trelin.ini") << "abc" << QString::fromUtf8(msg::kEmptyIni) << none << "";
  QTest::newRow("empty simulator line") << QString::fromStdString(IniText("")) << "" << none << "";
  // This fault is not shown by a message during the load: message is empty and the text moves to
  // held. The expected path has a closing separator that the line in trelin.ini lacks, and uses
  // the host's separators.
  QTest::newRow("simulator folder without scenery")
      << QString::fromStdString(IniText("/nonexistent/sim")) << ""
      << QString::fromUtf8(msg::kWrongSimulatorFolder) +
             QDir::toNativeSeparators(QStringLiteral("/nonexistent/sim/")) +
             QString::fromUtf8(msg::kWrongSimulatorFolderSuffix)
      << QString::fromUtf8(msg::kNoSceneryFolder) + "\n\n";
}

// The window says what keeps the list empty, and once shown offers the folder dialog.
void MainWindowLoadTest::missingInputsLeaveTheSceneryListOff() {
  QFETCH(QString, ini);
  QFETCH(QString, message);
  QFETCH(QString, missing);
  QFETCH(QString, held);
  // A bare folder, unlike ProgramFolder in the other tests: it holds only what the next lines
  // write. dane.bin is there so that the map buttons can be on although the scenery list is off.
  TempFolder temp;
  if (ini != "none") WriteFile(temp / "trelin.ini", ini.toStdString());
  WriteFile(temp / "dane.bin", DataBytes({Record(1, 0, 1)}));
  Window window;
  QVERIFY(window.Load(temp.Folder()));
  QCOMPARE(window.State().programFolder, temp.Folder());
  const std::vector<std::string> shown =
      message.isEmpty() ? std::vector<std::string>{} : std::vector{message.toStdString()};
  QCOMPARE(window.recorder.messages, shown);
  QCOMPARE(window.Status(), missing);
  QVERIFY(!window("Command1")->isEnabled());
  QVERIFY(!window("File1")->isEnabled());
  QCOMPARE(window.Get<QListWidget>("File1")->count(), 0);
  // The map buttons follow dane.bin; the other commands stay usable.
  for (const char* name : {"Command4", "Command6", "Command7", "Command3", "Command5", "Command8",
                           "Command9", "Text1", "Text3", "CommandSimulator"})
    QVERIFY2(window(name)->isEnabled(), name);
  QVERIFY(window("Command2")->isHidden());
  // The first-start box, once the window shows: no example in this folder.
  QVERIFY(window.recorder.choices.empty());
  // The box is not there when Load returns, as the line above checks. QTRY_COMPARE keeps the event
  // loop running until it comes, or fails after its time limit.
  QTRY_COMPARE(window.recorder.choices.size(), 1u);
  QCOMPARE(QString::fromStdString(window.recorder.choices[0]), held + missing);
  QCOMPARE(window.recorder.offered,
           (std::vector<std::string>{msg::kChooseFolderAnswer, msg::kLaterAnswer}));
  // Compared again after the box, so that a text said in the box is not shown as a separate
  // message too.
  QCOMPARE(window.recorder.messages, shown);
}

void MainWindowLoadTest::sceneryListShowsTheFolderNamesDecoded() {
  ProgramFolder folder;
  // The d is written as \x64 because a hex escape takes every hex digit after it: \xF3d would be
  // read as one escape, not as two bytes.
  WriteFile(folder.sim + "/scenery/\xA3\xF3\x64\x9F.scn", "// cp1250\r\n");  // Łódź
  // The capital extension must be accepted, while notes.txt below must stay out of the list.
  WriteFile(folder.sim + "/scenery/Kraków.SCN", "// utf-8\r\n");
  WriteFile(folder.sim + "/scenery/notes.txt", "");
  Window window;
  QVERIFY(window.Load(folder.folder));
  auto* list = window.Get<QListWidget>("File1");
  // In the order of the Polish alphabet (Ł after l); each name decoded, its bytes kept.
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  QCOMPARE(shown, (QStringList{"Kraków.SCN", "line.scn", "Łódź.scn", "other.scn"}));
  // The shown text alone cannot tell which encoding the file name had, so the item carries the raw
  // bytes: code page bytes for this name, UTF-8 for Kraków.
  QCOMPARE(list->item(2)->data(Qt::UserRole).toByteArray(), QByteArray("\xA3\xF3\x64\x9F.scn"));
  QCOMPARE(list->item(0)->data(Qt::UserRole).toByteArray(), QByteArray("Kraków.SCN"));
  QVERIFY(list->selectedItems().isEmpty());
}

void MainWindowLoadTest::lastChosenSceneryIsChosenAtTheNextStart() {
  ProgramFolder folder;
  WriteFile(folder.sim + "/scenery/\xA3\xF3\x64\x9F.scn", "// cp1250\r\n");  // Łódź
  const std::string ini = ReadFile(folder.Path("trelin.ini"));
  // Returns the raw name of the chosen item, or an empty array unless exactly one is selected.
  auto selected = [](const Window& window) {
    const QList<QListWidgetItem*> items = window.Get<QListWidget>("File1")->selectedItems();
    return items.size() == 1 ? items.first()->data(Qt::UserRole).toByteArray() : QByteArray();
  };
  {
    // The block ends this window before the next one loads the same folder; while it lived, the
    // second Load would be refused.
    Window window;
    QVERIFY(window.Load(folder.folder));
    QCOMPARE(selected(window), QByteArray());
    // Row 1 is Łódź.scn, as the list runs line.scn, Łódź.scn, other.scn. The state file below must
    // then hold its code page bytes, not the decoded name.
    window.Get<QListWidget>("File1")->item(1)->setSelected(true);
  }
  QCOMPARE(ReadFile(folder.Path("trelin.state")), std::string("scenery=\xA3\xF3\x64\x9F.scn\r\n"));
  QCOMPARE(ReadFile(folder.Path("trelin.ini")), ini);  // the user's file is left alone
  {
    Window window;
    QVERIFY(window.Load(folder.folder));
    QCOMPARE(selected(window), QByteArray("\xA3\xF3\x64\x9F.scn"));
    // The current row has to follow the selection, since in a list widget the keyboard moves from
    // the current row.
    QCOMPARE(window.Get<QListWidget>("File1")->currentRow(), 1);
  }
  // A scenery that is gone is not chosen. The name is bytes of the code page, as WriteFile and
  // the program take it; std::filesystem would read it otherwise on Windows.
  platform::RemoveFile(folder.sim + "/scenery/\xA3\xF3\x64\x9F.scn");
  Window window;
  QVERIFY(window.Load(folder.folder));
  QCOMPARE(selected(window), QByteArray());
}

void MainWindowLoadTest::copyFileShowsCommand2_data() {
  QTest::addColumn<QString>("section");
  QTest::addColumn<bool>("shown");
  QTest::newRow("no section") << "" << false;
  // Only the line right under the title counts as the value. Here it is empty, so the name one
  // line further down must not be taken.
  QTest::newRow("empty value line") << "[Kopiowanie pliku]\r\n\r\nkopia.scm\r\n" << false;
  QTest::newRow("copy file named") << "[Kopiowanie pliku]\r\nC:\\Trelin\\kopia.scm\r\n" << true;
}

void MainWindowLoadTest::copyFileShowsCommand2() {
  QFETCH(QString, section);
  QFETCH(bool, shown);
  ProgramFolder folder;
  WriteFile(folder.Path("trelin.ini"), IniText(folder.sim) + section.toStdString());
  Window window;
  QVERIFY(window.Load(folder.folder));
  QCOMPARE(!window("Command2")->isHidden(), shown);
}

void MainWindowLoadTest::secondInstanceOfAFolderIsRefused() {
  ProgramFolder folder, other;
  // Held by pointer so that the first window can be destroyed in mid-test, before the third one
  // tries the folder.
  auto first = std::make_unique<Window>();
  QVERIFY(first->Load(folder.folder));
  {
    Window second;
    QVERIFY(!second.Load(folder.folder));
    // Refused before anything else: no configuration read, nothing reported.
    QVERIFY(second.recorder.messages.empty());
    QVERIFY(!second("File1")->isEnabled());
    // The same window that was refused now loads another folder: the lock belongs to a folder, and
    // a refusal does not spoil the window.
    QVERIFY(second.Load(other.folder));
  }
  first.reset();
  Window third;
  QVERIFY(third.Load(folder.folder));
}

void MainWindowLoadTest::lockOfADeadInstanceDoesNotBlock() {
#ifdef _WIN32
  QSKIP("needs fork");
#else
  ProgramFolder folder;
  pid_t child = fork();
  if (child == 0) {
    app::SingleInstance crashed;
    // _exit runs no destructors, so the lock is not released by the program's own code. It also
    // keeps the child from returning into the test runner and running the remaining tests a second
    // time.
    _exit(crashed.Acquire(folder.folder) ? 0 : 1);  // dies holding the lock
  }
  int status = 0;
  // The parent must wait until the child is gone; before that the lock could still be held. Exit
  // status 0 then says that the child did acquire it.
  QCOMPARE(waitpid(child, &status, 0), child);
  QCOMPARE(WEXITSTATUS(status), 0);
  // The lock file outlives the process, so its mere presence must not count as a running instance.
  QVERIFY(QFile::exists(QString::fromStdString(app::SingleInstance::LockPath(folder.folder))));
  app::SingleInstance next;
  QVERIFY(next.Acquire(folder.folder));
#endif
}

void MainWindowLoadTest::tabFollowsTheVisualOrder() {
  ProgramFolder folder(true);
  WriteFile(folder.Path("dane.bin"), DataBytes({Record(1, 1, 1)}));
  Window window;
  QVERIFY(window.Load(folder.folder));
  // Column by column, as the window is seen; the controls of the bottom row last.
  const QStringList order{"File1",         "Command1",         "Text1",
                          "Text2",         "Command3",         "Text3",
                          "Text4",         "Command5",         "Command8",
                          "Command4",      "Command6",         "Command7",
                          "Command2",      "CommandSimulator", "Command9",
                          "CommandCancel", "CommandUndo",      "CommandInstall",
                          "CommandPlan",   "CommandElectrify"};
  QStringList chain;
  QWidget* w = window("File1");
  // The focus chain is a ring that also holds widgets Tab never stops at, so those are filtered
  // out by their policy. The limit of 200 steps ends the walk if too few names turn up.
  for (int i = 0; i < 200 && chain.size() < order.size(); ++i, w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
  QCOMPARE(chain, order);
  // And so the keyboard goes, past the controls that are off.
  window.form->show();
  window.form->activateWindow();
  // Focus and key presses reach a widget only in an active window; without this wait focusWidget
  // could be null in the loop below.
  QVERIFY(QTest::qWaitForWindowActive(window.form.get()));
  window("File1")->setFocus();
  QStringList enabled = order;
  enabled.removeAll("CommandCancel");
  enabled.removeAll("CommandUndo");
  QStringList tabbed{"File1"};
  // As many Tabs as there are enabled controls, so the last one must come round to File1 again;
  // the comparison adds that name at the end.
  for (int i = 0; i < enabled.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    tabbed << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(tabbed, enabled << "File1");
}

void MainWindowLoadTest::enterInAnIdentifierBoxWiresThePoles() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.Get<QListWidget>("File1")->item(0)->setSelected(true);  // line.scn
  QVERIFY(window.Run("Command1"));
  // Each box gets its turn to receive Enter. The second pole differs, 7 then 6, because a span can
  // be added only once.
  for (const auto& [box, id] : {std::pair{"Text3", "7"}, std::pair{"Text4", "6"}}) {
    window.Get<QLineEdit>("Text3")->setText("2");
    window.Get<QLineEdit>("Text4")->setText(id);
    QTest::keyClick(window(box), Qt::Key_Return);
    QVERIFY(window.WaitForCommand());
    QCOMPARE(window.Status(), QString("Dodano przęsło 2-") + id + '.');
    window("Label1")->setProperty("text", QString());
  }
  // The pair is wired now: a second span is refused, in the status line and a message.
  window.Get<QLineEdit>("Text3")->setText("7");
  window.Get<QLineEdit>("Text4")->setText("2");
  window.recorder.messages.clear();
  QTest::keyClick(window("Text3"), Qt::Key_Return);
  // Checked without WaitForCommand, so the refusal has to arrive during the key press itself.
  QCOMPARE(window.Status(), QString("Przęsło 2-7 już istnieje."));
  QCOMPARE(window.recorder.messages, std::vector<std::string>{"Przęsło 2-7 już istnieje."});
}

void MainWindowLoadTest::closingClosesTheHelpWindow() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.form->show();
  QString seen;
  // Queued before the click, because the click does not return while the help window is open; the
  // timer fires inside that window's own event loop. If closing the form left the help window
  // open, the click would never return.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) seen = modal->objectName();
    window.form->close();
  });
  window.Click("Command9");  // returns when the help window has closed
  QCOMPARE(seen, QString("Frmhelp"));
  QVERIFY(!window.form->isVisible());
  QVERIFY(!QApplication::activeModalWidget());
}

void MainWindowLoadTest::closingClosesTheMapWindow() {
  ProgramFolder folder;
  WriteFile(folder.Path("dane.bin"), DataBytes({Record(1), Record(2)}));
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.form->show();
  window.Click("Command4");
  QVERIFY(map::MapWindow::Instance() && map::MapWindow::Instance()->isVisible());
  QCOMPARE(window.State().mapMode, 1);
  window.form->close();
  // Either outcome is accepted: the map window is gone, or it still exists but is no longer
  // visible.
  QVERIFY(!map::MapWindow::Instance() || !map::MapWindow::Instance()->isVisible());
}

// Makes the application object and runs the slots in the order declared. The class with Q_OBJECT
// lives in this source file, so its generated moc code has to be included at the end.
QTEST_MAIN(MainWindowLoadTest)
#include "main_window_load_test.moc"
