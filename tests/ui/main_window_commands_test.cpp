// The commands of the main window: what each one disables, empties and enables, what it hands
// to the core and what it shows of the result.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <filesystem>

#include "base/messages.h"
#include "engine/records/program_files.h"
#include "platform/files.h"
#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;

// Drives the whole main window over a program folder made for each test: files are laid down, the
// window loads the folder, boxes and the scenery list are filled, and a command is started by its
// button's name. Click serves the commands that are refused at once, Run those that go on to work.
// Afterwards the test compares the files, the controls, the window's State() and the messages kept
// by window.recorder. What the window looks like in the middle of a command is caught by Watch,
// which takes a Snapshot at each status text.
class MainWindowCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void wiringASelectedScenery();
  void wiringWithNothingSelectedRefusesAndChangesNothing();
  void electrifyingPlacesMastsAndWiresThem();
  void wiringUsesTheSettingsReadBeforeWhenTrelinIniIsGone();
  void engineFailureEndsTheProgram();
  void refusedChangeKeepsTheWindow();
  void busyFolderRefusesTheCommand();
  void linkShowsTheExchangedPairDuringTheRun();
  void refusalsLeaveTheBoxesAsTyped_data();
  void refusalsLeaveTheBoxesAsTyped();
  void unlinkRemovesThePairWithTheWindowOff();
  void pruneLeavesTheMapButtonsOn();
  void calculatorReplacesItsResultOnEveryPress();
};

namespace {

// The controls that the long commands switch off, in one string: 1 enabled, 0 disabled.
const char* const kCommands[] = {"Command1", "Command2", "File1",    "Command3", "Text1",
                                 "Text2",    "Command4", "Command5", "Text3",    "Text4",
                                 "Command6", "Command7", "Command8"};

// One character per control in the order of kCommands, so a failed comparison shows by position
// which control differs. CommandElectrify, CommandUndo and the help button Command9 are not in it
// and are checked by themselves.
QString States(const Window& window) {
  QString states;
  for (const char* name : kCommands) states += window(name)->isEnabled() ? '1' : '0';
  return states;
}

// The three map buttons alone; the tests use it after loading to see that dane.bin was noticed.
QString MapStates(const Window& window) {
  QString states;
  for (const char* name : {"Command4", "Command6", "Command7"})
    states += window(name)->isEnabled() ? '1' : '0';
  return states;
}

void Type(const Window& window, const QString& text3, const QString& text4) {
  window.Get<QLineEdit>("Text3")->setText(text3);
  window.Get<QLineEdit>("Text4")->setText(text4);
}

QString Box(const Window& window, const char* name) {
  return window.Get<QLineEdit>(name)->text();
}

// overrideCursor() is null when no cursor is set, so it has to be tested before its shape is asked
// for.
bool Waiting() {
  return QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

// What the window looked like at one status text of a command.
struct Snapshot {
  std::string status;
  QString states, text3, text4;
  bool waiting = false, help = false;
};

// The callback keeps references to both arguments, so the vector must live as long as the window
// can still report a status. Set it just before the command: the tests take seen.front() for the
// command's first status.
void Watch(Window& window, std::vector<Snapshot>& seen) {
  window.recorder.onStatus = [&window, &seen](const std::string& text) {
    seen.push_back({text, States(window), Box(window, "Text3"), Box(window, "Text4"), Waiting(),
                    window("Command9")->isEnabled()});
  };
}

// Joins the lines of several declarations into the bytes of a trelin.scm, so that a whole file can
// be written or compared in one step.
std::string Declarations(const std::vector<std::vector<std::string>>& declarations) {
  std::vector<std::string> lines;
  for (const auto& d : declarations) lines.insert(lines.end(), d.begin(), d.end());
  return CrLf(lines);
}

// 13 is the number of names in kCommands; a control added there needs both constants made longer.
const QString kAllOn(13, '1');
const QString kAllOff(13, '0');

}  // namespace

void MainWindowCommandsTest::wiringASelectedScenery() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  SelectScenery(window, "line.scn");
  Type(window, "3", "4");
  // Values other than the ones expected at the end, so that the checks for 1 and 0 below prove a
  // reset.
  window.State().mapSearchStart = 9;
  window.State().manualPole1 = 3;
  std::vector<Snapshot> seen;
  Watch(window, seen);

  QVERIFY(window.Run("Command1"));

  QVERIFY(!seen.empty());
  // The path as the host writes it: "\" between the folders on Windows.
  const std::string sep(1, platform::Separator());
  QCOMPARE(QString::fromStdString(seen.front().status),
           QString::fromUtf8(msg::kReading) +
               QString::fromStdString(folder.sim + sep + "scenery" + sep + "line.scn"));
  // While the engine works: the window off but the help button, the boxes empty, the hourglass.
  QCOMPARE(seen.front().states, kAllOff);
  QVERIFY(seen.front().help && seen.front().waiting);
  // The box held "3" when the command started, so it was emptied before the first status text.
  QCOMPARE(seen.front().text3, QString());
  // The run's last text, the emptied label, then the run's summary.
  const std::string summary =
      "słupy: 6  przęsła: 5  druty: 10  nieodrutowane z dwóch stron: 2  odwrócone: 0  "
      "skrzyżowane: 0";
  const std::vector<std::string> last(window.recorder.statuses.end() - 3,
                                      window.recorder.statuses.end());
  // Six poles in a line give 6 - 1 = 5 spans, here with two wires each, so 10 wires; the two poles
  // wired on one side only are the ends of the line.
  QCOMPARE(last, (std::vector<std::string>{"", "", summary}));
  QCOMPARE(window.Status(), QString::fromStdString(summary));
  QVERIFY(window.recorder.messages.empty());
  QCOMPARE(std::filesystem::file_size(folder.Path("dane.bin")), 6u * kRecordSize);
  // A span's comment line names the pair in both orders. Identifiers start at 2, so the six poles
  // are 2 to 7 and this is the first span.
  QVERIFY(ReadFile(folder.Path("trelin.scm")).find("// 2-3 3-2\r\n") != std::string::npos);
  // dane.bin is there: the map buttons are on, each to say what it finds.
  QCOMPARE(States(window), kAllOn);
  QCOMPARE(Box(window, "Text3"), QString());
  QCOMPARE(Box(window, "Text4"), QString());
  QVERIFY(!QApplication::overrideCursor());
  QCOMPARE(window.State().mapSearchStart, 1);
  QCOMPARE(window.State().manualPole1, 0);
  // Command2 is hidden here, yet it counts as enabled in the string above: isEnabled() does not
  // depend on visibility.
  QVERIFY(window("Command2")->isHidden());
}

void MainWindowCommandsTest::wiringWithNothingSelectedRefusesAndChangesNothing() {
  ProgramFolder folder;
  WriteFile(folder.Path("dane.bin"), DataBytes(PoleRow(3, 1)));
  WriteFile(folder.Path("trelin.scm"), Declarations({Declaration(2, 3)}));
  // Both files are kept as bytes, since a refused command must leave them exactly as they were.
  const std::string data = ReadFile(folder.Path("dane.bin"));
  const std::string module = ReadFile(folder.Path("trelin.scm"));
  Window window;
  QVERIFY(window.Load(folder.folder));
  QCOMPARE(MapStates(window), QString("111"));
  Type(window, "2", "3");
  const QString states = States(window);

  window.Click("Command1");

  QVERIFY(!window.form->CommandRunning());
  QCOMPARE(window.recorder.messages, std::vector<std::string>{"Nie wybrano scenerii."});
  // The message box has to belong to the main window, which bears this object name.
  QCOMPARE(window.recorder.owners, QStringList{"Form1"});
  QCOMPARE(window.Status(), QString("Nie wybrano scenerii."));
  QCOMPARE(ReadFile(folder.Path("dane.bin")), data);
  QCOMPARE(ReadFile(folder.Path("trelin.scm")), module);
  QCOMPARE(States(window), states);
  // Unlike a wiring that starts, a refused one leaves the typed numbers in place.
  QCOMPARE(Box(window, "Text3"), QString("2"));
}

void MainWindowCommandsTest::electrifyingPlacesMastsAndWiresThem() {
  ProgramFolder folder;
  WriteFile(folder.Path("trelin.ini"),
            IniText(folder.sim) + "[Elektryfikacja]\r\nmaszt_lewy=poles/mast1.inc\r\n");
  WriteFile(folder.sim + "/scenery/tor.scn",
            "node -1 0 t track normal 500 1.435 0.2 0.15 20 0 flat unvis 0 0 0 0 0 0 0 0 0 0 "
            "500 0 0 0 0 endtrack\r\n");
  Window window;
  QVERIFY(window.Load(folder.folder));
  QVERIFY(window("CommandElectrify")->isEnabled());
  // Nothing selected: refused, nothing written.
  window.Click("CommandElectrify");
  QVERIFY(!window.form->CommandRunning());
  QCOMPARE(window.Status(), QString("Nie wybrano scenerii."));
  // Also makes sure that the file found after the real run was written by that run.
  QVERIFY(!std::filesystem::exists(folder.Path("trelin-maszty.scm")));
  SelectScenery(window, "tor.scn");
  std::vector<Snapshot> seen;
  Watch(window, seen);
  QVERIFY(window.Run("CommandElectrify"));
  QVERIFY(!seen.empty());
  QCOMPARE(seen.front().states, kAllOff);
  const std::vector<std::string>& statuses = window.recorder.statuses;
  // Searched among all the status texts, because its position in the run is not fixed here.
  QVERIFY(std::find(statuses.begin(), statuses.end(), msg::kPlacingMasts) != statuses.end());
  // 25, 95, ..., 445 and 475 m with an anchor at each end.
  QVERIFY2(window.Status().startsWith("maszty: 10  kotwy: 2  naprężenia: 1  bramki: 0  przęsła: "),
           qPrintable(window.Status()));
  QVERIFY(std::filesystem::exists(folder.Path("trelin-maszty.scm")));
  // One record for each pole: 25 to 445 m in steps of 70 are seven places, 475 m is the eighth,
  // and the two anchors make ten.
  QCOMPARE(std::filesystem::file_size(folder.Path("dane.bin")), 10u * kRecordSize);
  QVERIFY(window("CommandElectrify")->isEnabled());
  QVERIFY(window("CommandUndo")->isEnabled());
}

void MainWindowCommandsTest::wiringUsesTheSettingsReadBeforeWhenTrelinIniIsGone() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  // Removed only after loading, so the settings are already in memory. The command reports the
  // missing file and still wires the six poles with what it has.
  std::filesystem::remove(folder.Path("trelin.ini"));
  SelectScenery(window, "line.scn");

  QVERIFY(window.Run("Command1"));

  QCOMPARE(window.recorder.messages, std::vector<std::string>{msg::kNoIni});
  QCOMPARE(std::filesystem::file_size(folder.Path("dane.bin")), 6u * kRecordSize);
  QCOMPARE(States(window), kAllOn);
}

void MainWindowCommandsTest::engineFailureEndsTheProgram() {
  ProgramFolder folder;
  WriteFile(folder.Path("trelin.scm"), "old\r\n");
  // The replace option sets exactly this permission; adding it to the existing ones would leave
  // the file writable.
  std::filesystem::permissions(folder.Path("trelin.scm"), std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);  // cannot be replaced
  Window window;
  QVERIFY(window.Load(folder.folder));
  // The window must be visible first, or the check that the failure closed it would pass by
  // itself.
  window.form->show();
  SelectScenery(window, "line.scn");

  // Run also returns true for a command that fails or is refused, so it says nothing about
  // success; the messages and files do.
  QVERIFY(window.Run("Command1"));

  QCOMPARE(window.recorder.messages, std::vector<std::string>{msg::kRunFailure});
  QVERIFY(!window.form->isVisible());
  // The command ended there: the window was not enabled again.
  QCOMPARE(States(window), kAllOff);
  // The cursor is global to the application, so it has to be put back even though the window stays
  // switched off.
  QVERIFY(!QApplication::overrideCursor());
}

// A trelin.scm that is no regular file: the wiring is refused, nothing changes, and the window
// goes on.
void MainWindowCommandsTest::refusedChangeKeepsTheWindow() {
  ProgramFolder folder;
  // A folder in the place of the file, which cannot be replaced as a file would be. Compare the
  // test before: there the same command ends the program, here it gives a message and the window
  // stays open.
  std::filesystem::create_directories(folder.Path("trelin.scm"));
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.form->show();
  SelectScenery(window, "line.scn");

  QVERIFY(window.Run("Command1"));

  QCOMPARE(window.recorder.messages,
           std::vector<std::string>{NotRegularMessage(folder.Path("trelin.scm"))});
  QVERIFY(window.form->isVisible());
  QVERIFY(std::filesystem::is_directory(folder.Path("trelin.scm")));
  QVERIFY(!std::filesystem::exists(folder.Path("dane.bin")));
  // The zeros stand at the places of Command4, Command6 and Command7.
  QCOMPARE(States(window), QString("1111110111001"));  // no dane.bin: no map button
}

// Another process holds the program folder: the command waits, then says so and changes nothing.
void MainWindowCommandsTest::busyFolderRefusesTheCommand() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  SelectScenery(window, "line.scn");
  // A first wiring puts the span 2-3 into trelin.scm, so that the removal tried below has
  // something to remove.
  QVERIFY(window.Run("Command1"));
  const std::string module = ReadFile(folder.Path("trelin.scm"));
  CommandLock other;
  // Acquire answers with an empty text when it gets the lock.
  QCOMPARE(other.Acquire(folder.folder, CommandLock::Access::Change), std::string());
  window.recorder.messages.clear();
  Type(window, "2", "3");
  QVERIFY(window.Run("Command8"));
  QCOMPARE(window.recorder.messages, std::vector<std::string>{msg::kBusy});
  QCOMPARE(ReadFile(folder.Path("trelin.scm")), module);
  other.Release();
  // Typed again so that the second try does not depend on what the refused one left in the boxes.
  // It differs from the first only in the released lock, so the changed file shows that the lock
  // was the obstacle.
  Type(window, "2", "3");
  QVERIFY(window.Run("Command8"));
  QVERIFY(ReadFile(folder.Path("trelin.scm")) != module);
}

void MainWindowCommandsTest::linkShowsTheExchangedPairDuringTheRun() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  SelectScenery(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  const std::string before = ReadFile(folder.Path("trelin.scm"));
  // The larger number first, to see the pair put in order.
  Type(window, "7", "5");
  std::vector<Snapshot> seen;
  Watch(window, seen);

  QVERIFY(window.Run("Command5"));

  QVERIFY(window.recorder.messages.empty());
  // Up to the emptying of Label1 after the run the boxes show the pair smaller first.
  auto end =
      std::find_if(seen.begin(), seen.end(), [](const Snapshot& s) { return s.status.empty(); });
  // There must be a status before the emptied one, or the loop and seen.front() would have no
  // running command to look at.
  QVERIFY(end != seen.end() && end != seen.begin());
  // The end is included: when the label is emptied the boxes still show the pair, and they are
  // cleared only after that.
  for (auto s = seen.begin(); s <= end; ++s) {
    QCOMPARE(s->text3, QString("5"));
    QCOMPARE(s->text4, QString("7"));
    QCOMPARE(s->states, kAllOn);  // nothing is switched off for this run
  }
  QVERIFY(seen.front().waiting);
  const std::string after = ReadFile(folder.Path("trelin.scm"));
  // The old module must be an unchanged prefix of the new one: linking adds at the end and
  // rewrites nothing. The 12 characters compared next are the first line of the added span, its
  // line end included.
  QCOMPARE(after.substr(0, before.size()), before);
  QCOMPARE(after.substr(before.size(), 12), std::string("// 5-7 7-5\r\n"));
  const std::string data = ReadFile(folder.Path("dane.bin"));
  // RecordOf takes the identifier less 1. Pole 5 had its two neighbours in the line and gains a
  // third link; pole 7 had one and gains a second.
  QCOMPARE(RecordOf(data, 4).LinkCount, 3);  // ID 5, inside the line
  QCOMPARE(RecordOf(data, 6).LinkCount, 2);  // ID 7, the end pole
  QCOMPARE(Box(window, "Text3"), QString());
  QCOMPARE(Box(window, "Text4"), QString());
  QCOMPARE(window.Status(), QString("Dodano przęsło 5-7."));
  QCOMPARE(window.State().manualPole1, 0);
  QCOMPARE(window.State().manualPole2, 0);
  QCOMPARE(window.State().mapSearchStart, 1);
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowCommandsTest::refusalsLeaveTheBoxesAsTyped_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("text3");
  QTest::addColumn<QString>("text4");
  // The words are codes that the test slot turns into files; "none" leaves the file out.
  QTest::addColumn<QString>("data");     // dane.bin: "6 records", "none" or "4 bytes"
  QTest::addColumn<QString>("module");   // trelin.scm: "wires", "none" or "4 bytes"
  QTest::addColumn<QString>("message");  // "%1" stands for the path of trelin.scm
  QTest::addColumn<int>("pole1");
  QTest::addColumn<int>("pole2");
  const QString bad1 = QString::fromUtf8(msg::kBadPole1), bad2 = QString::fromUtf8(msg::kBadPole2);
  const QString same = QString::fromUtf8(msg::kSamePoles);
  for (const char* button : {"Command5", "Command8"}) {
    // Gives each row a name with its button in front, as both buttons share the names, and returns
    // the row so that the remaining columns can be streamed into it. The return type is spelled
    // out because a plain auto would drop the reference.
    auto row = [&](const char* name) -> QTestData& {
      return QTest::addRow("%s %s", button, name) << QString(button);
    };
    row("identifier 1") << "1"
                        << "3"
                        << "6 records"
                        << "wires" << bad1 << 1 << 3;
    // Text that is no number counts as 0. Both poles are bad here, and the message names the
    // first.
    row("both unreadable") << ""
                           << "x"
                           << "6 records"
                           << "wires" << bad1 << 0 << 0;
    row("second unreadable") << "3"
                             << "abc"
                             << "6 records"
                             << "wires" << bad2 << 3 << 0;
    // 5.9 becomes 5. There is no dane.bin in this row, yet the message is about equal poles, so
    // the numbers are compared before the file is looked for.
    row("same once rounded down") << "5"
                                  << "5.9"
                                  << "none"
                                  << "wires" << same << 5 << 5;
    row("no dane.bin") << "2"
                       << "3"
                       << "none"
                       << "wires" << QString(msg::kNoData) << 2 << 3;
    // Four bytes are less than one record, and the file is reported as empty.
    row("empty dane.bin") << "2"
                          << "3"
                          << "4 bytes"
                          << "wires" << QString(msg::kEmptyData) << 2 << 3;
    // Six records hold the identifiers 2 to 7, so 8 is the first one beyond them.
    row("beyond the records") << "2"
                              << "8"
                              << "6 records"
                              << "wires" << bad2 << 2 << 8;
  }
  // The last two rows are for Command8 alone, which needs an existing wire file to remove from.
  // The final row also shows that a refused pair stays in the order typed: 3, then 2.
  QTest::newRow("Command8 no trelin.scm") << "Command8"
                                          << "2"
                                          << "3"
                                          << "6 records"
                                          << "none" << QString("Brak pliku: %1") << 2 << 3;
  QTest::newRow("Command8 empty trelin.scm")
      << "Command8"
      << "3"
      << "2"
      << "6 records"
      << "4 bytes" << QString("Plik: %1 jest pusty") << 3 << 2;
}

void MainWindowCommandsTest::refusalsLeaveTheBoxesAsTyped() {
  QFETCH(QString, button);
  QFETCH(QString, text3);
  QFETCH(QString, text4);
  QFETCH(QString, data);
  QFETCH(QString, module);
  QFETCH(QString, message);
  QFETCH(int, pole1);
  QFETCH(int, pole2);
  ProgramFolder folder;
  if (data != "none")
    WriteFile(folder.Path("dane.bin"), data == "4 bytes" ? "abcd" : DataBytes(PoleRow(6)));
  if (module != "none")
    WriteFile(folder.Path("trelin.scm"),
              module == "4 bytes" ? "abcd" : Declarations({Declaration(2, 3), Declaration(3, 4)}));
  const std::string dataBefore = ReadFile(folder.Path("dane.bin"));
  const std::string moduleBefore = ReadFile(folder.Path("trelin.scm"));
  Window window;
  QVERIFY(window.Load(folder.folder));
  Type(window, text3, text4);
  // Which buttons are on depends on the row's dane.bin, so the states are compared with themselves
  // and not with a constant.
  const QString statesBefore = States(window);

  window.Click(button.toLatin1().constData());

  // Refused at once, on the window thread: a message box and the same words in Label1.
  QVERIFY(!window.form->CommandRunning());
  // Puts the path in the place of %1; the messages without it come back unchanged.
  const QString expected = message.arg(QString::fromStdString(folder.Path("trelin.scm")));
  QCOMPARE(window.recorder.messages, std::vector<std::string>{expected.toStdString()});
  QCOMPARE(window.Status(), expected);
  QCOMPARE(Box(window, "Text3"), text3);
  QCOMPARE(Box(window, "Text4"), text4);
  QCOMPARE(window.State().manualPole1, pole1);
  QCOMPARE(window.State().manualPole2, pole2);
  QCOMPARE(States(window), statesBefore);
  QCOMPARE(ReadFile(folder.Path("dane.bin")), dataBefore);
  QCOMPARE(ReadFile(folder.Path("trelin.scm")), moduleBefore);
  // A refusal must not leave a temporary file behind either.
  QVERIFY(!std::filesystem::exists(folder.Path("temp.scm")));
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowCommandsTest::unlinkRemovesThePairWithTheWindowOff() {
  ProgramFolder folder;
  WriteFile(folder.Path("dane.bin"), DataBytes(PoleRow(6)));
  WriteFile(folder.Path("trelin.scm"),
            Declarations({Declaration(3, 4), Declaration(5, 7), Declaration(6, 7)}));
  Window window;
  QVERIFY(window.Load(folder.folder));
  QCOMPARE(MapStates(window), QString("111"));
  // Larger number first again: the span is stored as 5-7 and must be found all the same.
  Type(window, "7", "5");
  window.State().mapSearchStart = 4;
  std::vector<Snapshot> seen;
  Watch(window, seen);

  QVERIFY(window.Run("Command8"));

  QVERIFY(window.recorder.messages.empty());
  QVERIFY(!seen.empty());
  QCOMPARE(QString::fromStdString(seen.front().status), QString::fromUtf8(msg::kRemoving));
  QCOMPARE(seen.front().states, kAllOff);
  QVERIFY(seen.front().waiting && seen.front().help);
  // Removal empties the boxes at its start, whereas linking keeps the pair in them until its run
  // is over.
  QCOMPARE(seen.front().text3, QString());
  // The two other spans must remain byte for byte, one from before and one from after the removed
  // span.
  QCOMPARE(ReadFile(folder.Path("trelin.scm")),
           Declarations({Declaration(3, 4), Declaration(6, 7)}));
  const std::string data = ReadFile(folder.Path("dane.bin"));
  QCOMPARE(RecordOf(data, 4).LinkCount, 1);
  QCOMPARE(RecordOf(data, 6).LinkCount, 1);
  QCOMPARE(States(window), kAllOn);
  QCOMPARE(Box(window, "Text3"), QString());
  QCOMPARE(window.Status(), QString("Usunięto przęsło 5-7."));
  QCOMPARE(window.State().mapSearchStart, 1);
  QCOMPARE(window.State().manualPole1, 0);
  QCOMPARE(window.State().manualPole2, 0);
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowCommandsTest::pruneLeavesTheMapButtonsOn() {
  ProgramFolder folder(true);
  const std::string copy = folder.copy;
  WriteFile(folder.Path("dane.bin"), DataBytes(PoleRow(6)));
  WriteFile(folder.Path("trelin.scm"), Declarations({Declaration(2, 3), Declaration(3, 4)}));
  // The copy has other numbers for 2-3 and a span 4-5 that trelin.scm lacks. The result below has
  // the copy's text for 2-3, keeps 3-4 and drops 4-5: trelin.scm decides which pairs stay, the
  // copy supplies their declarations.
  WriteFile(copy,
            Declarations({Declaration(2, 3, "9 9 9 9 9 9"), Declaration(3, 4), Declaration(4, 5)}));
  Window window;
  QVERIFY(window.Load(folder.folder));
  QVERIFY(!window("Command2")->isHidden());
  QCOMPARE(MapStates(window), QString("111"));
  // Pruning works on no pair, so the typed numbers and the map search position must come through
  // it untouched, where the other commands reset them.
  Type(window, "9", "4");
  window.State().mapSearchStart = 4;
  std::vector<Snapshot> seen;
  Watch(window, seen);

  QVERIFY(window.Run("Command2"));

  QVERIFY(window.recorder.messages.empty());
  QVERIFY(!seen.empty());
  QCOMPARE(QString::fromStdString(seen.front().status), QString::fromUtf8(msg::kPruning));
  QCOMPARE(seen.front().states, kAllOff);
  QCOMPARE(seen.front().text3, QString("9"));
  QCOMPARE(ReadFile(folder.Path("trelin.scm")),
           Declarations({Declaration(2, 3, "9 9 9 9 9 9"), Declaration(3, 4)}));
  // Every control on, the map buttons too, although dane.bin calls for none of them.
  QCOMPARE(States(window), kAllOn);
  QCOMPARE(window.Status(), QString("Zachowano 2 deklaracji, usunięto 1."));
  QCOMPARE(Box(window, "Text3"), QString("9"));
  QCOMPARE(window.State().mapSearchStart, 4);
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowCommandsTest::calculatorReplacesItsResultOnEveryPress() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  auto* entry = window.Get<QLineEdit>("Text1");
  auto* result = window.Get<QPlainTextEdit>("Text2");
  QVERIFY(result->isReadOnly());
  // The entry places the pole at 100, 10, 200 without rotation; its two insulators lie 0.8 to
  // either side and 5.5 up, so 100 + 0.8, 100 - 0.8 and 10 + 5.5.
  const QString lines("100.8 15.5 200\n99.2 15.5 200\n");
  struct Press {
    const char* entry;
    QString result, status;
  };
  // One window takes these in order. Good entries stand between the bad ones, so nearly every bad
  // entry has a filled result to empty. The first writes the model in capitals, which must match
  // as well.
  const Press presses[] = {
      {"include poles/MAST1.inc 1 100 10 200 0 end", lines, "Obliczono. Liczba izolatorów: 2"},
      // Each press that gives nothing empties the result and says why.
      {"include poles/other.inc 1 100 10 200 0 end", "",
       "Model poles\\other.inc nie jest typem słupa z sekcji [Konfiguracja slupow] pliku "
       "trelin.ini."},
      {"include poles/mast1.inc 1 100 10 200 0 end", lines, "Obliczono. Liczba izolatorów: 2"},
      {"include poles/mast1.inc 1 100 10", "", QString::fromUtf8(msg::kCalcShort)},
      {"include poles/mast1.inc 1 100 10 200 0 end", lines, "Obliczono. Liczba izolatorów: 2"},
      {"   ", "", "Pole \"Wpis:\" jest puste."},
      {"include poles/mast1.inc 1 1e999 10 200 0 end", "", QString::fromUtf8(msg::kCalcBadNumber)},
  };
  for (const Press& press : presses) {
    entry->setText(press.entry);
    window.Click("Command3");
    QCOMPARE(result->toPlainText(), press.result);
    QCOMPARE(window.Status(), press.status);
  }
  // The calculator reports its refusals in the status label, without a message box.
  QVERIFY(window.recorder.messages.empty());
  // Enter in "Wpis:" calculates too.
  entry->setText("include poles/mast1.inc 1 100 10 200 0 end");
  // The last entry of the table left the result empty, so the lines can only come from this key
  // press.
  QTest::keyClick(entry, Qt::Key_Return);
  QCOMPARE(result->toPlainText(), lines);
}

QTEST_MAIN(MainWindowCommandsTest)
#include "main_window_commands_test.moc"
