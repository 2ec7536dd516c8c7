// The plan from the main window: "Plan scenerii" opens it, poles picked on it wire by hand, and
// it follows the main window's commands (wiring, manual wiring, removal, undo).
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/messages.h"
#include "gui/map/pole_window.h"
#include "gui/plan/plan_view.h"
#include "gui/plan/plan_window.h"
#include "ui_support.h"

using namespace trelin;
using namespace trelin::test;
using plan::PlanWindow;

namespace {

// Picks the pole `poleId` on the plan for the manual slot `button` ("Command1" or "Command2"
// of the pole window).
void Pick(PlanWindow* plan, std::int64_t poleId, const char* button) {
  plan::PlanView* view = plan->View();
  const plan::PlanPole& p = view->Scene()->Model().poles[static_cast<std::size_t>(poleId - 2)];
  const QPoint at = plan::PlanRenderer::SceneryToScreen(view->Viewport(), {p.x, p.y}).toPoint();
  QTest::mouseClick(view, Qt::LeftButton, {}, at);
  map::PoleWindow* pole = map::PoleWindow::Instance();
  QVERIFY(pole);
  QCOMPARE(pole->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QString::number(poleId));
  pole->findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

}  // namespace

class PlanMainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void PolesPickedOnThePlanAreWiredAndThePlanFollows() {
    ProgramFolder folder;
    Window window;
    QVERIFY(window.Load(folder.folder));
    window.Click("CommandPlan");
    QVERIFY(!PlanWindow::Instance());  // nothing wired yet
    QCOMPARE(window.recorder.messages, std::vector<std::string>{msg::kNoData});
    auto* list = window.Get<QListWidget>("File1");
    list->findItems(QStringLiteral("line.scn"), Qt::MatchExactly).first()->setSelected(true);
    QVERIFY(window.Run("Command1"));
    window.Click("CommandPlan");
    PlanWindow* plan = PlanWindow::Instance();
    QVERIFY(plan);
    QVERIFY(QTest::qWaitForWindowExposed(plan));
    const plan::PlanView* view = plan->View();
    QCOMPARE(view->Scene()->Model().poles.size(), 6u);
    QCOMPARE(view->Scene()->Model().spans.size(), 5u);

    // The two end poles of the line, picked on the plan, wired by "Drutuj".
    Pick(plan, 2, "Command1");
    Pick(plan, 7, "Command2");
    QCOMPARE(window.Get<QLineEdit>("Text3")->text(), QStringLiteral("2"));
    QCOMPARE(window.Get<QLineEdit>("Text4")->text(), QStringLiteral("7"));
    QVERIFY(window.Run("Command5"));
    QCOMPARE(view->Scene()->Model().spans.size(), 6u);
    QCOMPARE(view->Scene()->Model().poles[0].links, 2);
    QVERIFY(!plan->findChild<QPushButton*>(QStringLiteral("PlanStep1"))->isEnabled());

    // And removed again by "Usuń trelin".
    window.Get<QLineEdit>("Text3")->setText(QStringLiteral("2"));
    window.Get<QLineEdit>("Text4")->setText(QStringLiteral("7"));
    QVERIFY(window.Run("Command8"));
    QTRY_COMPARE(view->Scene()->Model().spans.size(), 5u);
    QCOMPARE(view->Scene()->Model().poles[5].links, 1);
    // "Cofnij" brings the span back.
    QVERIFY(window.Run("CommandUndo"));
    QTRY_COMPARE(view->Scene()->Model().spans.size(), 6u);
    QCOMPARE(view->Scene()->Model().poles[5].links, 2);
    window.form->close();
    QVERIFY(!PlanWindow::Instance());
  }
};

QTEST_MAIN(PlanMainWindowTest)
#include "plan_main_window_test.moc"
