// "Drutuj scenerię" on the bundled example through the window: the files written are the checked
// ones, byte for byte, on every host the window is built for (Linux, and Windows under Wine).
#include <QListWidget>

#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;

class MainWindowExampleTest : public QObject {
  Q_OBJECT
 private slots:
  void wiringTheExampleWritesTheCheckedFiles();
};

void MainWindowExampleTest::wiringTheExampleWritesTheCheckedFiles() {
  TempFolder temp;
  WriteFile(temp / "trelin.ini", ExampleIni());
  Window window;
  QVERIFY(window.Load(temp.Folder()));
  QVERIFY(window.recorder.messages.empty());
  SelectScenery(window, "demo.scn");

  QVERIFY(window.Run("Command1"));

  QVERIFY(window.recorder.messages.empty());
  const std::string golden = std::string(TRELIN_TEST_DATA) + "/example/";
  QVERIFY(ReadFile(temp / "trelin.scm") == ReadFile(golden + "trelin.scm"));
  QVERIFY(ReadFile(temp / "dane.bin") == ReadFile(golden + "dane.bin"));
  // The window is on again, with the map buttons of the problems found.
  QVERIFY(window("Command1")->isEnabled());
  QVERIFY(window("Command4")->isEnabled() && window("Command6")->isEnabled() &&
          window("Command7")->isEnabled());
}

QTEST_MAIN(MainWindowExampleTest)
#include "main_window_example_test.moc"
