// "Cofnij" after each command that rewrites trelin.scm or dane.bin, and "Wstaw do scenerii"
// with and without an include of the module in the chosen scenery.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/messages.h"
#include "platform/undo_store.h"
#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;

class MainWindowUndoTest : public QObject {
  Q_OBJECT
 private slots:
  void undoAfterEachRewritingCommand();
  void installIntoTheChosenScenery();
};

namespace {

struct Files {
  std::string module, data;
  bool operator==(const Files&) const = default;
};

Files Read(const ProgramFolder& folder) {
  return {ReadFile(folder.Path("trelin.scm")), ReadFile(folder.Path("dane.bin"))};
}

void Choose(const Window& window, const char* name) {
  auto* list = window.Get<QListWidget>("File1");
  for (QListWidgetItem* item : list->findItems(QString::fromUtf8(name), Qt::MatchExactly))
    item->setSelected(true);
}

void Type(const Window& window, const char* text3, const char* text4) {
  window.Get<QLineEdit>("Text3")->setText(text3);
  window.Get<QLineEdit>("Text4")->setText(text4);
}

}  // namespace

void MainWindowUndoTest::undoAfterEachRewritingCommand() {
  ProgramFolder folder(true);
  Window window;
  QVERIFY(window.Load(folder.folder));
  QVERIFY(!window("CommandUndo")->isEnabled());  // nothing kept yet
  Choose(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  const Files wired = Read(folder);
  QVERIFY(window("CommandUndo")->isEnabled());
  Type(window, "2", "7");
  QVERIFY(window.Run("Command5"));
  const Files linked = Read(folder);
  Type(window, "3", "4");
  QVERIFY(window.Run("Command8"));
  const Files unlinked = Read(folder);
  WriteFile(folder.copy, ReadFile(folder.Path("trelin.scm")).substr(0, 200) + "\r\n");
  QVERIFY(window.Run("Command2"));
  QVERIFY(Read(folder) != unlinked);

  // Each press takes one change back, the newest first; three are kept.
  struct Step {
    Files files;
    const char* status;
  };
  const Step steps[] = {{unlinked, "Cofnięto: Likwiduj nadmiarowe trelin."},
                        {linked, "Cofnięto: Usuń trelin."},
                        {wired, "Cofnięto: Drutuj."}};
  for (const Step& step : steps) {
    QVERIFY(window("CommandUndo")->isEnabled());
    QVERIFY(window.Run("CommandUndo"));
    QCOMPARE(window.Status(), QString::fromUtf8(step.status));
    QVERIFY(Read(folder) == step.files);
  }
  QVERIFY(!window("CommandUndo")->isEnabled());
  QVERIFY(window.recorder.messages.empty());
  // The map buttons follow the restored dane.bin: the line's ends are wired on one side again.
  QVERIFY(window("Command4")->isEnabled());
}

void MainWindowUndoTest::installIntoTheChosenScenery() {
  ProgramFolder folder;
  WriteFile(folder.sim + "/scenery/line.scn", LineOfPoles(6) + "// the end, no line end");
  const std::string scenery = ReadFile(folder.sim + "/scenery/line.scn");
  Window window;
  QVERIFY(window.Load(folder.folder));
  window.Click("CommandInstall");
  QCOMPARE(window.recorder.messages, std::vector<std::string>{"Nie wybrano scenerii."});
  Choose(window, "line.scn");
  QVERIFY(window.Run("Command1"));

  QVERIFY(window.Run("CommandInstall"));
  QCOMPARE(window.Status(), QString::fromUtf8("Wstawiono trelin.scm do katalogu scenerii i "
                                              "dołączono go do scenerii line.scn."));
  QCOMPARE(ReadFile(folder.sim + "/scenery/line.scn"), scenery + "\r\ninclude trelin.scm end\r\n");
  QCOMPARE(ReadFile(folder.sim + "/scenery/trelin.scm"), ReadFile(folder.Path("trelin.scm")));

  // With the include there already, and a binary cache beside the scenery: a warning.
  WriteFile(folder.sim + "/scenery/line.sbt", "binary");
  QVERIFY(window.Run("CommandInstall"));
  QCOMPARE(window.Status(), QString::fromUtf8("Wstawiono trelin.scm do katalogu scenerii; "
                                              "dołącza go już sceneria line.scn."));
  QCOMPARE(ReadFile(folder.sim + "/scenery/line.scn"), scenery + "\r\ninclude trelin.scm end\r\n");
  QCOMPARE(window.recorder.messages.size(), 2u);
  QVERIFY(window.recorder.messages.back().rfind(msg::kBinaryCache, 0) == 0);
  QCOMPARE(window.recorder.owners.back(), QString("Form1"));

  // The second install changed nothing and kept no generation: one undo takes the module and
  // the include back out, the next one the wiring.
  QCOMPARE(platform::UndoGenerations(folder.folder).size(), 2u);
  QVERIFY(window.Run("CommandUndo"));
  QCOMPARE(window.Status(), QString::fromUtf8("Cofnięto: Wstaw do scenerii."));
  QCOMPARE(ReadFile(folder.sim + "/scenery/line.scn"), scenery);
  QVERIFY(!QFile::exists(QString::fromStdString(folder.sim + "/scenery/trelin.scm")));
}

QTEST_MAIN(MainWindowUndoTest)
#include "main_window_undo_test.moc"
