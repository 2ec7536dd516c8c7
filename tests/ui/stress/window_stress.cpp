// Wires a scenery through the real main window again and again, as a user would, with the
// stop button and the closing of the window mixed in at random moments:
//   trelin_window_stress FOLDER SCENERY RUNS SEED LOG
// FOLDER is a program folder (trelin.ini naming the simulator folder), SCENERY a file of its
// scenery folder. Each run presses "Drutuj scenerię" and then lets it end, presses "Przerwij",
// or closes the window and answers "Tak" (the window is then made anew, as a new start of the
// program); after each one dane.bin must be the complete result of the scenery, which a stopped
// run leaves as the run before it did. Writes one line per run and a summary to LOG (a program
// started as the shell starts it has no console) and exits non-zero on a run that hung or left
// another dane.bin. scripts/window-stress.sh runs it under Wine.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "gui/app/main_window.h"
#include "gui/shared/user_output.h"

namespace {

using trelin::app::MainWindow;

// Questions are answered "Tak", messages are only counted, status texts reach Label1.
class AnsweringOutput : public trelin::gui::UserOutput {
 public:
  explicit AnsweringOutput(trelin::gui::UserOutput& window) : window_(window) {}
  void Message(QWidget*, const std::string&) override { ++messages; }
  bool Ask(QWidget*, const std::string&) override { return true; }
  void Status(const std::string& text) override { window_.Status(text); }
  int messages = 0;

 private:
  trelin::gui::UserOutput& window_;
};

struct Program {
  std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
  AnsweringOutput output{window->Output()};
  Program() { window->State().output = &output; }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Click(QWidget* form, const char* name) {
  auto* button = form->findChild<QPushButton*>(QString::fromLatin1(name));
  if (button && button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
}

bool Select(QWidget* form, const QString& scenery) {
  auto* list = form->findChild<QListWidget*>(QStringLiteral("File1"));
  const QList<QListWidgetItem*> items = list->findItems(scenery, Qt::MatchExactly);
  if (items.size() != 1) return false;
  items.first()->setSelected(true);
  return true;
}

std::unique_ptr<Program> Start(const std::string& folder, const QString& scenery) {
  auto program = std::make_unique<Program>();
  if (!program->window->Load(folder)) return nullptr;
  program->window->show();
  if (!Select(program->window.get(), scenery)) return nullptr;
  return program;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr, "usage: trelin_window_stress FOLDER SCENERY RUNS SEED LOG\n");
    return 2;
  }
  std::string folder = argv[1];
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  const QString scenery = QString::fromLocal8Bit(argv[2]);
  const int runs = std::atoi(argv[3]);
  std::mt19937 random(static_cast<unsigned>(std::atoi(argv[4])));
  std::ofstream log(argv[5], std::ios::binary);
  auto say = [&log](const std::string& line) { log << line << "\n" << std::flush; };

  std::unique_ptr<Program> program = Start(folder, scenery);
  if (!program) return say("no window, or no scenery " + scenery.toStdString()), 1;
  std::string expected;
  qint64 runMs = 0;  // the first run's length: the others are broken off within it
  int failures = 0, counts[3] = {};
  const char* const kinds[] = {"done", "stopped", "closed"};
  for (int run = 1; run <= runs; ++run) {
    const int kind = run == 1 ? 0 : static_cast<int>(random() % 3);
    const int delay = runMs > 0 ? static_cast<int>(random() % (runMs * 5 / 4 + 1)) : 0;
    MainWindow* window = program->window.get();
    QElapsedTimer clock;
    clock.start();
    Click(window, "Command1");
    if (kind != 0) QTest::qWait(delay);
    if (kind == 1) Click(window, "CommandCancel");
    if (kind == 2) window->close();
    const bool ended = QTest::qWaitFor(
        [&] { return !window->CommandRunning() && (kind != 2 || !window->isVisible()); },
        10 * 60 * 1000);
    if (run == 1) runMs = clock.elapsed();
    const std::string status =
        window->findChild<QLabel*>(QStringLiteral("Label1"))->text().toStdString();
    if (kind == 2) program.reset();  // the program ended; the next run starts it again
    const std::string data = ReadAll(folder + "dane.bin");
    if (run == 1) expected = data;
    const bool whole = !expected.empty() && data == expected;
    ++counts[kind];
    say("run " + std::to_string(run) + " " + kinds[kind] + " after " + std::to_string(delay) +
        " ms: " + std::to_string(clock.elapsed()) + " ms, " + (ended ? "" : "HUNG, ") +
        (whole ? "dane.bin whole" : "dane.bin DIFFERS") + "; " + status);
    if (!ended || !whole) ++failures;
    if (!ended) return say("stress: stopped at a hung run"), 1;
    if (!program && !(program = Start(folder, scenery))) return say("no window again"), 1;
  }
  say("stress: " + std::to_string(runs) + " runs (" + std::to_string(counts[0]) + " done, " +
      std::to_string(counts[1]) + " stopped, " + std::to_string(counts[2]) + " closed), " +
      std::to_string(failures) + " failed");
  return failures == 0 ? 0 : 1;
}
