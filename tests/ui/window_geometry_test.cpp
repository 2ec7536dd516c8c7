// Every window fits the screen it opens on: run on a screen of 1024 x 768 (smaller than the
// plan's own size), each window, its frame included, lies within the screen's available area,
// and so do its last controls.
#include <QScreen>
#include <QTest>

#include "gui/app/main_window.h"
#include "gui/help/help_window.h"
#include "gui/plan/plan_window.h"
#include "map_test_support.h"

using namespace trelin;
using namespace trelin::test;

class WindowGeometryTest : public QObject {
  Q_OBJECT
 private slots:
  void everyWindowFitsTheScreen();
  void cleanup() { DeleteClosedWindows(); }
};

namespace {

// False, saying which, when `window` or one of the controls `names` reach beyond the screen.
bool Fits(const QWidget* window, std::initializer_list<const char*> names) {
  const QRect area = window->screen()->availableGeometry();
  if (!area.contains(window->frameGeometry())) {
    qWarning("%s reaches beyond the screen", qPrintable(window->objectName()));
    return false;
  }
  for (const char* name : names) {
    const QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!control || !area.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()))) {
      qWarning("%s of %s is not on the screen", name, qPrintable(window->objectName()));
      return false;
    }
  }
  return true;
}

}  // namespace

void WindowGeometryTest::everyWindowFitsTheScreen() {
#ifdef Q_OS_WIN
  QSKIP("the screen of 1024 x 768 is the offscreen platform's; Windows' own gives the host's");
#endif
  MapFixture f;
  f.main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.main));
  std::vector<PoleRecord> records;
  for (int i = 0; i < 30; ++i) records.push_back(ProblemPole(1 + i % 3, i * 40.0, (i % 2) * 20.0));
  f.WriteData(records);

  app::MainWindow main;
  main.show();
  QVERIFY(QTest::qWaitForWindowExposed(&main));
  QVERIFY(Fits(&main, {"CommandPlan", "Label1", "Command9"}));

  plan::PlanWindow::Open(f.state);
  plan::PlanWindow* plan = plan::PlanWindow::Instance();
  QVERIFY(plan && QTest::qWaitForWindowExposed(plan));
  QVERIFY(plan->screen()->availableGeometry().width() < 1100);
  QTRY_VERIFY(Fits(plan, {"PlanExport", "PlanSummary", "PlanCoordinates", "PlanView"}));

  f.state.mapMode = 1;
  QVERIFY(map::OpenMapWindow(f.state));
  map::MapWindow* map = DrawnMap();
  QVERIFY(map);
  QTRY_VERIFY(Fits(map, {"Command1"}));

  help::HelpWindow help(&main);
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  QTRY_VERIFY(Fits(&help, {"Text1"}));
}

QTEST_MAIN(WindowGeometryTest)
#include "window_geometry_test.moc"
