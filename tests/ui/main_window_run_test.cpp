// The main window's long commands on the worker thread: stopping a run, closing the window
// during one, the manual open while one goes on, a second start of the program, and the map
// that follows every change of dane.bin.
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "base/messages.h"
#include "gui/shared/folder_watch.h"
#include "ui/map_test_support.h"
#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;

class MainWindowRunTest : public QObject {
  Q_OBJECT
 private slots:
  void stoppedRunLeavesThePreviousFiles();
  void closingDuringARunAsksFirst();
  void closeAnsweredAfterTheRunEndedClosesAtOnce();
  void installOfALargeModuleShowsProgressAndStops();
  void helpOpenWhileTheRunGoesOn();
  void secondStartBringsTheFirstToTheFront();
  void mapFollowsEveryChangeOfThePoleData();
  void warningsOfTheConfigurationComeBeforeEachRun();
};

namespace {

// A scenery of `files` included files of 2,000 poles each: a run long enough to stop.
void WriteLargeScenery(const ProgramFolder& folder, int files) {
  std::string main = "// large\r\n";
  for (int f = 0; f < files; ++f) {
    std::string part;
    for (int i = 0; i < 2000; ++i)
      part += "include poles/mast1.inc 1 " + std::to_string(i * 50) + " 100 " +
              std::to_string(f * 400) + " 90 end\r\n";
    WriteFile(folder.sim + "/scenery/part" + std::to_string(f) + ".inc", part);
    main += "include part" + std::to_string(f) + ".inc end\r\n";
  }
  WriteFile(folder.sim + "/scenery/large.scn", main);
}

void Select(const Window& window, const char* name) {
  auto* list = window.Get<QListWidget>("File1");
  const QList<QListWidgetItem*> items = list->findItems(QString::fromUtf8(name), Qt::MatchExactly);
  if (items.size() == 1) items.first()->setSelected(true);
}

// The example line wired, as the previous result that a stopped run must leave.
void WireTheLine(const Window& window) {
  Select(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  window.Get<QListWidget>("File1")->clearSelection();
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

void MainWindowRunTest::stoppedRunLeavesThePreviousFiles() {
  ProgramFolder folder;
  WriteLargeScenery(folder, 40);
  Window window;
  QVERIFY(window.Load(folder.folder));
  WireTheLine(window);
  const std::string module = ReadFile(folder.Path("trelin.scm"));
  const std::string data = ReadFile(folder.Path("dane.bin"));
  Select(window, "large.scn");

  window.Click("Command1");
  QVERIFY(window.form->CommandRunning());
  QVERIFY(window("CommandCancel")->isEnabled());
  QVERIFY(!window("Command1")->isEnabled());
  QVERIFY(window("Command9")->isEnabled());
  window.Click("CommandCancel");
  QVERIFY(!window("CommandCancel")->isEnabled());
  QVERIFY(window.WaitForCommand());

  QCOMPARE(window.Status(), QString::fromUtf8(msg::kWireStopped));
  QVERIFY(Contains(window.recorder.statuses, msg::kStopping));
  QCOMPARE(ReadFile(folder.Path("trelin.scm")), module);
  QCOMPARE(ReadFile(folder.Path("dane.bin")), data);
  QVERIFY(window.recorder.messages.empty());
  QVERIFY(window("Command1")->isEnabled());
  QVERIFY(!window("CommandCancel")->isEnabled());
  QCOMPARE(window.Get<QProgressBar>("ProgressBar1")->value(), 0);
  QVERIFY(!QApplication::overrideCursor());
}

void MainWindowRunTest::closingDuringARunAsksFirst() {
  ProgramFolder folder;
  WriteLargeScenery(folder, 40);
  Window window;
  QVERIFY(window.Load(folder.folder));
  WireTheLine(window);
  window.form->show();
  Select(window, "large.scn");

  // "Nie": the run goes on to its end and the window stays.
  window.Click("Command1");
  window.form->close();
  QCOMPARE(window.recorder.questions, std::vector<std::string>{msg::kCloseDuringWiring});
  QCOMPARE(window.recorder.owners.last(), QString("Form1"));
  QVERIFY(window.WaitForCommand());
  QVERIFY(window.form->isVisible());
  QVERIFY(window.Status().startsWith("słupy: 80000  przęsła: "));

  // "Tak": the run stops, its files are left as they were before it, then the window closes.
  const std::string before = ReadFile(folder.Path("trelin.scm"));
  const std::string data = ReadFile(folder.Path("dane.bin"));
  window.recorder.answer = true;
  window.Click("Command1");
  window.form->close();
  QCOMPARE(window.recorder.questions.size(), 2u);
  QVERIFY(window.form->isVisible());  // until the run has ended
  QVERIFY(window.WaitForCommand());
  QTRY_VERIFY(!window.form->isVisible());
  QVERIFY(Contains(window.recorder.statuses, msg::kClosing));
  QCOMPARE(ReadFile(folder.Path("trelin.scm")), before);
  QCOMPARE(ReadFile(folder.Path("dane.bin")), data);
  QVERIFY(window.recorder.messages.empty());
}

// "Tak" given after the run ended under the question acts on that state: the window closes at
// once with the files as the run left them, and the question no longer promised the old ones.
void MainWindowRunTest::closeAnsweredAfterTheRunEndedClosesAtOnce() {
  ProgramFolder folder;
  WriteLargeScenery(folder, 10);
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.form->show();
  Select(window, "large.scn");
  window.recorder.answer = true;
  bool ranUnderTheQuestion = false;
  window.recorder.onAsk = [&] { ranUnderTheQuestion = window.WaitForCommand(); };

  window.Click("Command1");
  window.form->close();

  QVERIFY(ranUnderTheQuestion);
  QCOMPARE(window.recorder.questions, std::vector<std::string>{msg::kCloseDuringWiring});
  QCOMPARE(window.recorder.updatedQuestions, std::vector<std::string>{msg::kCloseAfterCommand});
  QVERIFY(!window.form->isVisible());
  QVERIFY(!Contains(window.recorder.statuses, msg::kClosing));
  QCOMPARE(std::filesystem::file_size(folder.Path("dane.bin")), 20000u * kRecordSize);
  // Nothing is left waiting to end the program at a later command.
  window.form->show();
  window.recorder.onAsk = nullptr;
  Select(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  QVERIFY(window.form->isVisible());
}

// A large module goes into the scenery piece by piece: the bar shows how far; the install can
// be stopped, and the closing of the window asks about it.
void MainWindowRunTest::installOfALargeModuleShowsProgressAndStops() {
  ProgramFolder folder;
  WriteLargeScenery(folder, 20);
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.form->show();
  Select(window, "large.scn");
  QVERIFY(window.Run("Command1"));
  std::vector<std::string> copying;
  window.recorder.onStatus = [&](const std::string& text) {
    if (text.rfind(msg::kCopying, 0) == 0) copying.push_back(text);
  };

  window.Click("CommandInstall");
  QVERIFY(window("CommandCancel")->isEnabled());
  window.form->close();
  QCOMPARE(window.recorder.questions, std::vector<std::string>{msg::kCloseDuringInstall});
  QVERIFY(window.WaitForCommand());
  QVERIFY(!copying.empty());
  QCOMPARE(copying.back(), msg::kCopying + std::string("100%"));
  QCOMPARE(ReadFile(folder.sim + "/scenery/trelin.scm"), ReadFile(folder.Path("trelin.scm")));
  QVERIFY(!window("CommandCancel")->isEnabled());
}

void MainWindowRunTest::helpOpenWhileTheRunGoesOn() {
  ProgramFolder folder;
  WriteLargeScenery(folder, 40);
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.form->show();
  Select(window, "large.scn");
  window.Click("Command1");
  QVERIFY(window.form->CommandRunning());
  QString modal;
  bool endedUnderHelp = false, helpStillOpen = false;
  std::size_t statusesBefore = 0;
  QTimer::singleShot(0, [&] {
    if (QWidget* help = QApplication::activeModalWidget()) modal = help->objectName();
    statusesBefore = window.recorder.statuses.size();
    endedUnderHelp = window.WaitForCommand();
    helpStillOpen = QApplication::activeModalWidget() != nullptr;
    if (QWidget* help = QApplication::activeModalWidget()) help->close();
  });
  window.Click("Command9");  // returns when the help window has closed

  QCOMPARE(modal, QString("Frmhelp"));
  QVERIFY(endedUnderHelp);
  QVERIFY(helpStillOpen);
  // The run's texts kept coming, in their order, the summary last.
  QVERIFY(window.recorder.statuses.size() > statusesBefore + 2);
  QVERIFY(window.Status().startsWith("słupy: 80000"));
  QVERIFY(window("Command1")->isEnabled());
}

void MainWindowRunTest::secondStartBringsTheFirstToTheFront() {
  ProgramFolder folder;
  Window first;
  QVERIFY(first.Load(folder.folder));
  first.form->showMinimized();
  QVERIFY(first.form->isMinimized());
  Window second;
  QVERIFY(!second.Load(folder.folder));

  std::atomic<int> answered{-1};
  std::thread start(
      [&] { answered = gui::RequestActivation(folder.folder, std::chrono::seconds(10)) ? 1 : 0; });
  QTRY_VERIFY_WITH_TIMEOUT(answered != -1, 15000);
  start.join();
  QCOMPARE(answered.load(), 1);
  QVERIFY(first.form->isVisible());
  QVERIFY(!first.form->isMinimized());
  QVERIFY(!QFile::exists(QString::fromStdString(gui::FolderWatch::RequestPath(folder.folder))));

  // Nobody takes the request: false, and no request is left behind; none can be written.
  TempFolder empty;
  QVERIFY(!gui::RequestActivation(empty.Folder(), std::chrono::milliseconds(400)));
  QVERIFY(!QFile::exists(QString::fromStdString(gui::FolderWatch::RequestPath(empty.Folder()))));
  QVERIFY(!gui::RequestActivation(empty / "missing/", std::chrono::seconds(10)));
}

void MainWindowRunTest::mapFollowsEveryChangeOfThePoleData() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  Select(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  QVERIFY(window("Command4")->isEnabled());  // the end poles 2 and 7 have one span each
  window.Click("Command4");
  map::MapWindow* map = DrawnMap();
  QVERIFY(map);
  QCOMPARE(map->CentreRecord(), 1);

  // Wiring the two ends to each other mends the last problem: the map says so and closes.
  window.Get<QLineEdit>("Text3")->setText("2");
  window.Get<QLineEdit>("Text4")->setText("7");
  QVERIFY(window.Run("Command5"));
  QVERIFY(!map::MapWindow::Instance());
  QVERIFY(!window("Command4")->isEnabled());
  QCOMPARE(window.recorder.messages,
           std::vector<std::string>{"Wszystkie słupy są odrutowane z dwóch stron"});

  // Another program changes dane.bin: the map buttons follow within a moment.
  WriteFile(folder.Path("dane.bin"), DataBytes({Record(2), Record(2, 1, 0)}));
  QTRY_VERIFY(window("Command6")->isEnabled());
  QVERIFY(!window("Command4")->isEnabled());
}

// What trelin.ini holds that looks like a mistake is one message before a command that changes
// the files runs, every time; the start of the window and the calculator say nothing of it.
void MainWindowRunTest::warningsOfTheConfigurationComeBeforeEachRun() {
  ProgramFolder folder;
  std::string ini = ReadFile(folder.Path("trelin.ini"));
  ini.replace(ini.find("0.5\r\n"), 3, "0,5");
  ini.replace(ini.find("[Wartosc R]"), 11, "[Wartosc Rr]");
  WriteFile(folder.Path("trelin.ini"), ini);
  const std::string warnings =
      "trelin.ini, wiersz 9: W sekcji [Wartosc ugiecia] liczba jest zapisana z przecinkiem "
      "(\"0,5\"): program czyta przecinek jako kropkę dziesiętną (\"0.5\").\n"
      "trelin.ini, wiersz 22: Nieznana sekcja [Wartosc Rr]: program ją pomija. Czy chodziło o "
      "[Wartosc R]?";
  Window window;
  QVERIFY(window.Load(folder.folder));
  QVERIFY(window.recorder.messages.empty());
  // The message is there before the run's first progress.
  std::vector<std::size_t> messagesAtProgress;
  window.recorder.onStatus = [&](const std::string& text) {
    if (text.rfind(msg::kReading, 0) == 0)
      messagesAtProgress.push_back(window.recorder.messages.size());
  };
  Select(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  QCOMPARE(window.recorder.messages, std::vector<std::string>{warnings});
  QVERIFY(!messagesAtProgress.empty());
  QCOMPARE(messagesAtProgress.front(), std::size_t(1));
  QVERIFY(window.Status().startsWith("słupy: 6  przęsła: 5"));
  window.recorder.onStatus = nullptr;
  window.Get<QLineEdit>("Text1")->setText("include poles/mast1.inc 1 0 100 0 90 end");
  window.Click("Command3");
  QCOMPARE(window.recorder.messages.size(), std::size_t(1));
  window.Get<QLineEdit>("Text3")->setText("2");
  window.Get<QLineEdit>("Text4")->setText("7");
  QVERIFY(window.Run("Command5"));
  QCOMPARE(window.recorder.messages, (std::vector<std::string>{warnings, warnings}));
  QCOMPARE(window.Status(), QString("Dodano przęsło 2-7."));
}

QTEST_MAIN(MainWindowRunTest)
#include "main_window_run_test.moc"
