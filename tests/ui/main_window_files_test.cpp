// The window's own files, trelin.state, trelin.activate and trelin.instance, with hostile
// content (a path outside the simulator folder, binary junk, 100 MB, a link, a FIFO): the window
// starts, each is ignored or refused with a message, and nothing is written through them.
#include <QListWidget>
#include <filesystem>
#include <functional>

#include "engine/records/program_files.h"
#include "gui/shared/folder_watch.h"
#include "ui_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace trelin;
using namespace trelin::test;

class MainWindowFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void hostileFilesLeaveTheWindowStarting_data();
  void hostileFilesLeaveTheWindowStarting();
  void aSecondStartWritesNoRequestThroughALink();
  void theStatesTemporaryOverwritesNoFileOfTheUsers();
};

namespace {

// What stands in a file's place, made at `path`; `outside` is a file of the user's elsewhere.
using Make = std::function<void(const std::string& path, const std::string& outside)>;

const Make kOutsidePath = [](const std::string& path, const std::string& outside) {
  WriteFile(path, "scenery=" + outside + "\r\nscenery=../../etc/passwd\r\n");
};
const Make kJunk = [](const std::string& path, const std::string&) {
  std::string bytes(4096, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 37 + k / 7);
  WriteFile(path, bytes);
};
const Make kHuge = [](const std::string& path, const std::string&) {
  WriteFile(path, "scenery=line.scn\r\n");
  std::filesystem::resize_file(path, 100u << 20);  // sparse: no time to write
};
const Make kLink = [](const std::string& path, const std::string& outside) {
  std::filesystem::create_symlink(outside, path);
};
#ifndef _WIN32
const Make kFifo = [](const std::string& path, const std::string&) { mkfifo(path.c_str(), 0600); };
#endif

bool Selected(const Window& window) {
  return !window.Get<QListWidget>("File1")->selectedItems().isEmpty();
}

}  // namespace

Q_DECLARE_METATYPE(Make)

void MainWindowFilesTest::hostileFilesLeaveTheWindowStarting_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<Make>("make");
  QTest::addColumn<bool>("refused");  // shown as no regular file
  const char* files[] = {"trelin.state", "trelin.activate", "trelin.instance"};
  for (const char* file : files) {
    const bool instance = QString(file) == "trelin.instance";
    QTest::newRow((std::string(file) + ": a path outside").c_str())
        << file << kOutsidePath << false;
    QTest::newRow((std::string(file) + ": binary junk").c_str()) << file << kJunk << false;
    QTest::newRow((std::string(file) + ": 100 MB").c_str()) << file << kHuge << false;
    QTest::newRow((std::string(file) + ": a link").c_str()) << file << kLink << instance;
#ifndef _WIN32
    QTest::newRow((std::string(file) + ": a FIFO").c_str()) << file << kFifo << instance;
#endif
  }
}

void MainWindowFilesTest::hostileFilesLeaveTheWindowStarting() {
#ifdef Q_OS_WIN
  QSKIP("links and FIFOs as the rows make them are POSIX files");
#endif
  QFETCH(QString, file);
  QFETCH(Make, make);
  QFETCH(bool, refused);
  ProgramFolder folder;
  const std::string path = folder.Path(file.toStdString()), outside = folder.temp / "mine.txt";
  WriteFile(outside, "scenery=line.scn\r\n");
  make(path, outside);
  {
    Window window;
    QVERIFY(window.Load(folder.folder));
    const std::vector<std::string> expected =
        refused ? std::vector<std::string>{NotRegularMessage(path)} : std::vector<std::string>{};
    QCOMPARE(window.recorder.messages, expected);
    QVERIFY(!Selected(window));  // no scenery chosen from what trelin.state held
    QTest::qWait(400);           // the folder's watch looks at least once
    window.Get<QListWidget>("File1")->item(0)->setSelected(true);
    QVERIFY(window("Command1")->isEnabled());
  }
  QCOMPARE(ReadFile(outside), std::string("scenery=line.scn\r\n"));
  // The choice is kept by replacing the state's name, never written into what stood there.
  QCOMPARE(ReadFile(folder.Path("trelin.state")), std::string("scenery=line.scn\r\n"));
}

// A second start asks the first to show itself by a request file created new: a link of that
// name is not written through, and the start gives up.
void MainWindowFilesTest::aSecondStartWritesNoRequestThroughALink() {
#ifdef Q_OS_WIN
  QSKIP("a link as the test makes it is a POSIX file");
#endif
  ProgramFolder folder;
  const std::string outside = folder.temp / "mine.txt";
  WriteFile(outside, "mine");
  std::filesystem::create_symlink(outside, gui::FolderWatch::RequestPath(folder.folder));
  QVERIFY(!gui::RequestActivation(folder.folder, std::chrono::milliseconds(300)));
  QCOMPARE(ReadFile(outside), std::string("mine"));
  QVERIFY(std::filesystem::is_symlink(gui::FolderWatch::RequestPath(folder.folder)));
}

// The state is written to a temporary created new under a fresh name: files of the user's that
// bear the names a temporary could take stay as they are.
void MainWindowFilesTest::theStatesTemporaryOverwritesNoFileOfTheUsers() {
  ProgramFolder folder;
  for (const char* name : {"trelin.state.tmp", "trelin.state.0.tmp", "trelin.state.1.tmp"})
    WriteFile(folder.Path(name), std::string("mine: ") + name);
  {
    Window window;
    QVERIFY(window.Load(folder.folder));
    window.Get<QListWidget>("File1")->item(0)->setSelected(true);
  }
  QCOMPARE(ReadFile(folder.Path("trelin.state")), std::string("scenery=line.scn\r\n"));
  for (const char* name : {"trelin.state.tmp", "trelin.state.0.tmp", "trelin.state.1.tmp"})
    QCOMPARE(ReadFile(folder.Path(name)), std::string("mine: ") + name);
}

QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
