// "Cofnij" after each command that rewrites trelin.scm or dane.bin, and "Wstaw do scenerii"
// with and without an include of the module in the chosen scenery; "Cofnij" following the
// changes that trelin-cli makes, none for a command that changed nothing, and as many as
// trelin.ini allows.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "base/messages.h"
#include "editing/commands.h"
#include "engine/records/program_files.h"
#include "engine/wiring_run.h"
#include "platform/undo_store.h"
#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;

class MainWindowUndoTest : public QObject {
  Q_OBJECT
 private slots:
  void undoAfterEachRewritingCommand();
  void installIntoTheChosenScenery();
  void undoFollowsTheChangesOfTrelinCli();
  void aCommandThatChangesNothingKeepsNoGeneration();
  void undoChangesFromTrelinIni();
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

// Another program changes the folder as trelin-cli does, under the command lock.
void AsTrelinCli(const std::string& folder, const std::function<void(Settings&)>& change) {
  CommandLock lock;
  QVERIFY(lock.Acquire(folder, CommandLock::Access::Change).empty());
  Settings settings;
  NullFeedback quiet;
  ReadSettings(folder, settings, quiet);
  change(settings);
}

QString UndoTip(const char* label) {
  return QString::fromUtf8(msg::kUndoTip) + QString::fromUtf8(label);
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

void MainWindowUndoTest::undoFollowsTheChangesOfTrelinCli() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  AsTrelinCli(folder.folder, [&](Settings& settings) {
    NullFeedback quiet;
    const std::string scenery = "line.scn";
    QVERIFY(!WireScenery(folder.folder, settings, &scenery, 1, quiet).refusal);
  });
  QTRY_VERIFY(window("CommandUndo")->isEnabled());
  QCOMPARE(window("CommandUndo")->toolTip(), UndoTip(msg::kLabelWire));
  AsTrelinCli(folder.folder, [&](Settings& settings) {
    NullFeedback quiet;
    const editing::PoleCheck check = editing::CheckLink(folder.folder, "2", "7");
    QVERIFY(editing::RunLink(folder.folder, settings, check, 1, quiet).Done());
  });
  QTRY_COMPARE(window("CommandUndo")->toolTip(), UndoTip(msg::kLabelLink));
  // The window takes back what trelin-cli did, and follows trelin-cli's own undo too.
  QVERIFY(window.Run("CommandUndo"));
  QCOMPARE(window.Status(), QString::fromUtf8("Cofnięto: Drutuj."));
  AsTrelinCli(folder.folder, [&](Settings&) {
    NullFeedback quiet;
    QVERIFY(editing::UndoLastChange(folder.folder, quiet).Done());
  });
  QTRY_VERIFY(!window("CommandUndo")->isEnabled());
}

// "Usuń trelin" of a pair without a span, in the window and as trelin-cli: nothing changed,
// no generation, and the real one before it is still the one undo takes back.
void MainWindowUndoTest::aCommandThatChangesNothingKeepsNoGeneration() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  Choose(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  Type(window, "2", "7");
  QVERIFY(window.Run("Command5"));
  const Files linked = Read(folder);
  Type(window, "2", "5");
  QVERIFY(window.Run("Command8"));
  QCOMPARE(window.Status(), QString::fromUtf8("Nie znaleziono przęsła 2-5."));
  AsTrelinCli(folder.folder, [&](Settings& settings) {
    NullFeedback quiet;
    const editing::PoleCheck check = editing::CheckUnlink(folder.folder, "3", "6");
    QVERIFY(!editing::RunUnlink(folder.folder, settings, check, quiet).found);
  });
  QVERIFY(Read(folder) == linked);
  QCOMPARE(platform::UndoGenerations(folder.folder).size(), 2u);
  QTest::qWait(400);  // a look of the folder's watch
  QCOMPARE(window("CommandUndo")->toolTip(), UndoTip(msg::kLabelLink));
  QVERIFY(window.Run("CommandUndo"));
  QCOMPARE(window.Status(), QString::fromUtf8("Cofnięto: Drutuj."));
}

// "[Ilosc zmian do cofniecia]": 1 keeps the last change only, 0 none (and drops those kept).
void MainWindowUndoTest::undoChangesFromTrelinIni() {
  ProgramFolder folder;
  Window window;
  QVERIFY(window.Load(folder.folder));
  // Each run gives other files than the one before: a scenery of poles, then one without.
  for (const char* scenery : {"line.scn", "other.scn"}) {
    Choose(window, scenery);
    QVERIFY(window.Run("Command1"));
  }
  QCOMPARE(platform::UndoGenerations(folder.folder).size(), 2u);
  const std::string ini = ReadFile(folder.Path("trelin.ini"));
  WriteFile(folder.Path("trelin.ini"), ini + "[Ilosc zmian do cofniecia]\r\n1\r\n");
  Choose(window, "line.scn");
  QVERIFY(window.Run("Command1"));
  QCOMPARE(platform::UndoGenerations(folder.folder).size(), 1u);
  WriteFile(folder.Path("trelin.ini"), ini + "[Ilosc zmian do cofniecia]\r\n0\r\n");
  Choose(window, "other.scn");
  QVERIFY(window.Run("Command1"));
  QVERIFY(platform::UndoGenerations(folder.folder).empty());
  QVERIFY(!window("CommandUndo")->isEnabled());
}

QTEST_MAIN(MainWindowUndoTest)
#include "main_window_undo_test.moc"
