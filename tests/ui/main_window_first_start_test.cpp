// The first start, with trelin.ini as the packages ship it: the window says what is missing,
// its box offers the folder dialog and the example scenery, and the folder chosen goes into
// trelin.ini, that one line and nothing else, without an undo generation.
#include <QListWidget>
#include <filesystem>

#include "base/messages.h"
#include "platform/files.h"
#include "platform/undo_store.h"
#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;

class MainWindowFirstStartTest : public QObject {
  Q_OBJECT
 private slots:
  void chosenFolderGoesIntoTrelinIni_data();
  void chosenFolderGoesIntoTrelinIni();
  void aFolderWithoutSceneryIsRefused();
  void theExampleIsOfferedAndUsed();
  void laterChangesNothingAndTheButtonStaysAtHand();
};

namespace {

const std::string kTemplate =
    "// Konfiguracja programu Trelin.\r\n[Sciezka dostepu]\r\n// Wpisz w pustym wierszu ponizej "
    "glowny folder symulatora\r\n\r\n";

QStringList Listed(const Window& window) {
  QStringList names;
  auto* list = window.Get<QListWidget>("File1");
  for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
  return names;
}

// The status line once the folder is written.
QString SetLine(const std::string& folder) {
  return QString::fromUtf8(msg::kSimulatorFolderSet) + QString::fromStdString(folder) +
         QString::fromUtf8(msg::kSimulatorFolderSetSuffix);
}

}  // namespace

void MainWindowFirstStartTest::chosenFolderGoesIntoTrelinIni_data() {
  QTest::addColumn<QString>("simulatorLine");  // the line under the title
  QTest::addColumn<QString>("chosen");         // below the simulator folder
  const std::string sep(1, platform::Separator());
  QTest::newRow("empty line, the simulator folder") << ""
                                                    << "";
  QTest::newRow("empty line, its scenery folder") << "" << QString::fromStdString(sep + "scenery");
  QTest::newRow("wrong folder, the simulator folder") << "C:\\Gry\\Brak\\"
                                                      << "";
}

void MainWindowFirstStartTest::chosenFolderGoesIntoTrelinIni() {
  QFETCH(QString, simulatorLine);
  QFETCH(QString, chosen);
  ProgramFolder folder;
  // The sections after the simulator folder's, as the test folder has them.
  const std::string rest = IniText("").substr(std::string("[Sciezka dostepu]\r\n\r\n\r\n").size());
  const std::string before =
      kTemplate.substr(0, kTemplate.size() - 2) + simulatorLine.toStdString() + "\r\n" + rest;
  WriteFile(folder.Path("trelin.ini"), before);
  Window window;
  window.recorder.choice = 0;  // "Wskaż katalog..."
  window.recorder.folder = folder.sim + chosen.toStdString();
  QVERIFY(window.Load(folder.folder));
  QVERIFY(!window("Command1")->isEnabled());
  QTRY_COMPARE(window.recorder.folderTitles, std::vector<std::string>{msg::kChooseSimulatorFolder});

  const std::string written = folder.sim + platform::Separator();
  std::string expected = kTemplate.substr(0, kTemplate.size() - 2) + written + "\r\n" + rest;
  QCOMPARE(ReadFile(folder.Path("trelin.ini")), expected);
  QVERIFY(platform::UndoGenerations(folder.folder).empty());
  QVERIFY(!std::filesystem::exists(folder.Path("trelin.journal")));
  QCOMPARE(Listed(window), (QStringList{"line.scn", "other.scn"}));
  QVERIFY(window("Command1")->isEnabled() && window("File1")->isEnabled());
  QCOMPARE(window.Status(), SetLine(written));
  QVERIFY(window.recorder.messages.empty());
}

void MainWindowFirstStartTest::aFolderWithoutSceneryIsRefused() {
  ProgramFolder folder;
  WriteFile(folder.Path("trelin.ini"), IniText(""));
  const std::string before = ReadFile(folder.Path("trelin.ini"));
  Window window;
  window.recorder.choice = 0;
  window.recorder.folder = folder.folder + "elsewhere";
  std::filesystem::create_directories(window.recorder.folder);
  QVERIFY(window.Load(folder.folder));
  QTRY_COMPARE(window.recorder.messages.size(), 1u);
  const std::string refusal =
      msg::kNotSimulatorFolder + window.recorder.folder + msg::kNotSimulatorFolderSuffix;
  QCOMPARE(window.recorder.messages.front(), refusal);
  QCOMPARE(window.Status(), QString::fromStdString(refusal));
  QCOMPARE(ReadFile(folder.Path("trelin.ini")), before);
  QCOMPARE(window.Get<QListWidget>("File1")->count(), 0);
}

// A program folder with the example beside trelin.ini: the box offers it, and it is wired at
// once like any scenery.
void MainWindowFirstStartTest::theExampleIsOfferedAndUsed() {
  ProgramFolder folder;
  WriteFile(folder.Path("trelin.ini"), IniText(""));
  WriteFile(folder.Path("przyklad/scenery/demo.scn"), LineOfPoles(4));
  Window window;
  window.recorder.choice = 1;  // "Przykładowa sceneria"
  QVERIFY(window.Load(folder.folder));
  QTRY_COMPARE(window.recorder.choices.size(), 1u);
  QCOMPARE(window.recorder.choices.front(),
           std::string(msg::kNoSimulatorFolder) + msg::kFirstStartExample);
  QCOMPARE(
      window.recorder.offered,
      (std::vector<std::string>{msg::kChooseFolderAnswer, msg::kExampleAnswer, msg::kLaterAnswer}));
  QVERIFY(window.recorder.folderTitles.empty());
  QCOMPARE(Listed(window), QStringList{"demo.scn"});
  SelectScenery(window, "demo.scn");
  QVERIFY(window.Run("Command1"));
  QVERIFY(window.Status().startsWith(QString::fromUtf8("słupy: 4")));
}

// "Później" leaves everything as it was; "Katalog symulatora..." opens the same dialog later.
void MainWindowFirstStartTest::laterChangesNothingAndTheButtonStaysAtHand() {
  ProgramFolder folder;
  WriteFile(folder.Path("trelin.ini"), IniText(""));
  const std::string before = ReadFile(folder.Path("trelin.ini"));
  Window window;
  window.recorder.choice = 1;  // "Później": no example here
  QVERIFY(window.Load(folder.folder));
  QTRY_COMPARE(window.recorder.choices.size(), 1u);
  QTest::qWait(50);
  QVERIFY(window.recorder.folderTitles.empty());
  QCOMPARE(ReadFile(folder.Path("trelin.ini")), before);
  QCOMPARE(window.Status(), QString::fromUtf8(msg::kNoSimulatorFolder));

  window.recorder.folder = folder.sim;
  window.Click("CommandSimulator");
  QCOMPARE(window.recorder.folderTitles, std::vector<std::string>{msg::kChooseSimulatorFolder});
  QCOMPARE(Listed(window), (QStringList{"line.scn", "other.scn"}));
  // With a folder set, a later start asks nothing.
  window.form.reset();
  Window next;
  QVERIFY(next.Load(folder.folder));
  QTest::qWait(50);
  QVERIFY(next.recorder.choices.empty());
  QVERIFY(next("Command1")->isEnabled());
}

QTEST_MAIN(MainWindowFirstStartTest)
#include "main_window_first_start_test.moc"
