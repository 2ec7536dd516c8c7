// Takes a picture of every window of the program as a user sees it, for looking at them:
//   trelin_shots OUTDIR [STATION_FOLDER [FAR_FOLDER]]
// makes a program folder with the example scenery and a large generated one, drives the real
// main window through a run, the map, the pole window, the plan and the manual, and writes
// main.png, main-running.png (the progress bar during a run), main-after.png (the run's
// summary), map.png, pole.png, plan.png and help.png into OUTDIR; given the wired program
// folder of a generated scenery with stations, also plan-station.png, the plan at its first
// portal frame, and given a third, plan-far.png, the whole plan of that large scenery. Needs a
// display (scripts/screenshot.sh runs it under a virtual X server).
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>

#include "engine/records/pole_data.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/map/map_window.h"
#include "gui/map/pole_window.h"
#include "gui/plan/plan_view.h"
#include "gui/plan/plan_window.h"
#include "gui/shared/shared_state.h"
#include "support/test_support.h"

namespace {

using trelin::test::TempFolder;

void Write(const std::string& path, const std::string& text) {
  QDir().mkpath(QString::fromStdString(path).section('/', 0, -2));
  std::ofstream(path, std::ios::binary) << text;
}

// The example configuration on the example scenery copied into `sim`, and a large scenery of
// `files` included files of 2,000 poles each beside it.
void MakeProgramFolder(const TempFolder& folder, int files) {
  std::string ini = trelin::test::ExampleTemplate();
  ini.replace(ini.find("@TRELIN_EXAMPLE_SIM@"), 20, folder / "sim");
  // A copy file, so that the picture shows "Likwiduj nadmiarowe trelin" too.
  ini.replace(ini.find("[Kopiowanie pliku]"), 18,
              "[Kopiowanie pliku]\r\n" + (folder / "kopia.scm"));
  Write(folder / "trelin.ini", ini);
  const QString from = QStringLiteral(TRELIN_EXAMPLES "/sim/scenery");
  QDir source(from);
  for (const QString& entry : source.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const std::string path = (folder / "sim/scenery/") + entry.toStdString();
    if (QFileInfo(source.filePath(entry)).isDir()) {
      for (const QString& f : QDir(source.filePath(entry)).entryList(QDir::Files))
        Write(path + "/" + f.toStdString(),
              trelin::test::ReadFile(source.filePath(entry + "/" + f).toStdString()));
    } else {
      Write(path, trelin::test::ReadFile(source.filePath(entry).toStdString()));
    }
  }
  std::string main = "// a long line for the progress bar\r\n";
  for (int f = 0; f < files; ++f) {
    std::string part;
    for (int i = 0; i < 2000; ++i)
      part += "include poles/mast1.inc 1 " + std::to_string(i * 50) + " 10 " +
              std::to_string(f * 600) + " 90 0 0 end\r\n";
    Write(folder / ("sim/scenery/duza/" + std::to_string(f) + ".inc"), part);
    main += "include duza/" + std::to_string(f) + ".inc\r\n";
  }
  Write(folder / "sim/scenery/duza_linia.scn", main);
}

// The screen where `window` shows, its frame and what lies around it.
void Shoot(const QWidget* window, const QString& path, bool wholeScreen = false) {
  QApplication::processEvents();
  QScreen* screen = window->screen();
  const QRect area = wholeScreen ? screen->geometry() : window->frameGeometry();
  const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  std::printf("%s %s\n", qPrintable(path), shot.save(path) ? "written" : "NOT written");
}

bool WaitFor(const std::function<bool()>& condition, int ms = 20000) {
  return QTest::qWaitFor(condition, ms);
}

void Select(QWidget* window, const char* name) {
  auto* list = window->findChild<QListWidget*>(QStringLiteral("File1"));
  for (QListWidgetItem* item : list->findItems(QString::fromUtf8(name), Qt::MatchExactly))
    item->setSelected(true);
}

void Click(QWidget* window, const char* name) {
  QTest::mouseClick(window->findChild<QWidget*>(QString::fromUtf8(name)), Qt::LeftButton);
}

// The plan of the open main window's program folder.
void ShootPlan(QWidget* window, const QString& out) {
  Click(window, "CommandPlan");
  trelin::plan::PlanWindow* plan = trelin::plan::PlanWindow::Instance();
  if (!plan || !QTest::qWaitForWindowExposed(plan)) return;
  QTest::qWait(500);
  Shoot(plan, out + "/plan.png");
  plan->close();
}

// The first pole of `folder`'s dane.bin whose type is `type` (the realistic sceneries' portal
// frames, beside the outer tracks of a station, are their type 3), or -1.
std::int64_t FirstOfType(const std::string& folder, std::int32_t type) {
  trelin::PoleDataFile data;
  trelin::PoleRecord record;
  if (!data.OpenForReading(trelin::PoleDataPath(folder))) return -1;
  for (std::int64_t n = 1; data.Read(n, record); ++n)
    if (record.TypeIndex == type) return n - 1;
  return -1;
}

// The plan window on `state`'s program folder, shown.
trelin::plan::PlanWindow* OpenPlan(trelin::gui::SharedState& state) {
  trelin::plan::PlanWindow::Open(state);
  trelin::plan::PlanWindow* plan = trelin::plan::PlanWindow::Instance();
  return plan && QTest::qWaitForWindowExposed(plan) ? plan : nullptr;
}

// The plan of a wired scenery with stations, at its first station, on a shared state of its
// own (the main window holds the example's folder).
void ShootStation(const std::string& folder, const QString& out) {
  trelin::gui::SharedState state;
  state.programFolder = folder;
  trelin::plan::PlanWindow* plan = OpenPlan(state);
  if (!plan) return;
  trelin::plan::PlanView* view = plan->View();
  view->ShowPole(FirstOfType(folder, 3));
  view->ZoomBy(1.6 / view->Viewport().Scale());
  QTest::qWait(500);
  Shoot(plan, out + "/plan-station.png");
  plan->close();
}

// The whole plan of a large wired scenery, seen from far, once its tracks are read.
void ShootFar(const std::string& folder, const QString& out) {
  trelin::gui::SharedState state;
  state.programFolder = folder;
  trelin::plan::PlanWindow* plan = OpenPlan(state);
  if (!plan) return;
  WaitFor([&] { return !plan->View()->Scene()->Tracks().Tracks().empty(); }, 60000);
  QTest::qWait(500);
  Shoot(plan, out + "/plan-far.png");
  plan->close();
}

// The first start with trelin.ini as the packages ship it, the example beside it: the box that
// leads to the simulator folder, over the main window; "Później" closes it.
void ShootFirstStart(const QString& out) {
  TempFolder folder;
  MakeProgramFolder(folder, 0);
  std::string ini = trelin::test::ReadFile(folder / "trelin.ini");
  const std::size_t title = ini.find("[Sciezka dostepu]");
  const std::size_t value = ini.find('\n', title) + 1;
  ini.erase(value, ini.find('\n', value) - value);  // the value line emptied
  Write(folder / "trelin.ini", ini);
  QDir().rename(QString::fromStdString(folder / "sim"),
                QString::fromStdString(folder / "przyklad"));
  trelin::app::MainWindow window;
  // The box is modal: its picture is taken from inside its own event loop.
  QTimer::singleShot(1500, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      Shoot(&window, out + "/first-start-main.png");
      Shoot(box, out + "/first-start.png");
      box->close();
    }
  });
  if (!window.Load(folder.Folder())) return;
  window.show();
  WaitFor([] { return false; }, 2500);
}

int Run(const QString& out, const std::string& station, const std::string& far) {
  ShootFirstStart(out);
  TempFolder folder;
  MakeProgramFolder(folder, 300);
  trelin::app::MainWindow window;
  if (!window.Load(folder.Folder())) return 1;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  Select(&window, "demo.scn");
  QTest::qWait(500);
  Shoot(&window, out + "/main.png");

  // The large scenery: the picture once the bar shows how far the run has come.
  Select(&window, "duza_linia.scn");
  Click(&window, "Command1");
  auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
  WaitFor([&] { return bar->maximum() == 100 && bar->value() >= 5; }, 60000);
  Shoot(&window, out + "/main-running.png");
  WaitFor([&] { return !window.CommandRunning(); }, 120000);
  QTest::qWait(300);
  Shoot(&window, out + "/main-after.png");

  // The example scenery has poles of each problem: the map, then one pole's window.
  Select(&window, "demo.scn");
  Click(&window, "Command1");
  WaitFor([&] { return !window.CommandRunning(); });
  Click(&window, "Command4");
  WaitFor([] {
    auto* map = trelin::map::MapWindow::Instance();
    return map && map->findChild<QLabel*>(QStringLiteral("Lbl1"))->isHidden();
  });
  QTest::qWait(500);
  trelin::map::MapWindow* map = trelin::map::MapWindow::Instance();
  if (!map) return 2;
  Shoot(map, out + "/map.png");
  const QString centre = QStringLiteral("Label_%1").arg(map->CentreRecord() + 1);
  if (auto* square = map->findChild<QLabel*>(centre)) QTest::mouseClick(square, Qt::LeftButton);
  QTest::qWait(500);
  if (auto* pole = trelin::map::PoleWindow::Instance()) {
    Shoot(pole, out + "/pole.png", true);
    pole->close();
  }
  map->close();
  ShootPlan(&window, out);
  if (!station.empty()) ShootStation(station, out);
  if (!far.empty()) ShootFar(far, out);

  // The manual is modal: its picture is taken from inside its own event loop.
  QTimer::singleShot(800, [&] {
    if (QWidget* help = QApplication::activeModalWidget()) {
      Shoot(help, out + "/help.png");
      help->close();
    }
  });
  Click(&window, "Command9");
  return 0;
}

}  // namespace

// A folder argument with its separator.
std::string FolderArgument(int argc, char** argv, int n) {
  std::string folder = argc > n ? argv[n] : "";
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  trelin::app::PrepareApplication();
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: trelin_shots OUTDIR [STATION_FOLDER [FAR_FOLDER]]\n");
    return 2;
  }
  QDir().mkpath(QString::fromLocal8Bit(argv[1]));
  return Run(QString::fromLocal8Bit(argv[1]), FolderArgument(argc, argv, 2),
             FolderArgument(argc, argv, 3));
}
