// The plan window on the offscreen platform: opening, fitting, zooming and panning, a click on
// a pole, the identifier box, the steps through the problem poles, following the files, export.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <filesystem>
#include <map>

#include "base/messages.h"
#include "core/editing_support.h"
#include "engine/records/run_record.h"
#include "gui/map/pole_window.h"
#include "gui/plan/plan_view.h"
#include "gui/plan/plan_window.h"
#include "map_test_support.h"
#include "plan/plan_style.h"
#include "support/svg_reader.h"

using namespace trelin;
using namespace trelin::test;
using plan::PlanView;
using plan::PlanWindow;

namespace {

// Two rows of ten poles 50 apart, 20 across (identifiers 2 to 21: the upper row has the even
// ones), each row wired along; pole 7 is an end pole, 9 turned, 12 and 14 crossed.
std::vector<PoleRecord> Rows() {
  std::vector<PoleRecord> records;
  for (int i = 0; i < 10; ++i)
    for (int side = 0; side < 2; ++side) records.push_back(PoleAt(i * 50.0, side * -20.0, 2));
  records[5].LinkCount = 1;
  records[7].Turned = 1;
  records[10].Crossed = records[12].Crossed = 1;
  return records;
}

std::string RowSpans() {
  std::vector<std::vector<std::string>> parts;
  for (int i = 0; i < 9; ++i)
    for (int side = 0; side < 2; ++side)
      parts.push_back(Declaration(2 + 2 * i + side, 4 + 2 * i + side));
  return CrLf(Join(parts));
}

// Replaces a file the way the program does: a complete new file renamed over the old one.
void Replace(const TempFolder& tmp, const std::string& name, const std::string& bytes) {
  WriteFile(tmp / (name + ".new"), bytes);
  std::filesystem::rename(tmp / (name + ".new"), tmp / name);
}

QPoint PixelOf(const PlanView* view, std::int64_t index) {
  const plan::PlanPole& p = view->Scene()->Model().poles[static_cast<std::size_t>(index)];
  return plan::PlanRenderer::SceneryToScreen(view->Viewport(), {p.x, p.y}).toPoint();
}

void Wheel(QWidget* widget, QPointF at, int delta) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class PlanWindowTest : public QObject {
  Q_OBJECT

 private:
  // The plan window of a fixture with the two rows, shown.
  PlanWindow* Opened(MapFixture& f) {
    f.WriteData(Rows());
    WriteFile(f.tmp / "trelin.scm", RowSpans());
    PlanWindow::Open(f.state);
    PlanWindow* window = PlanWindow::Instance();
    if (window) (void)QTest::qWaitForWindowExposed(window);
    return window;
  }

 private slots:
  void RefusesWithoutDataAndOpensWithIt() {
    MapFixture f;
    PlanWindow::Open(f.state);
    QVERIFY(!PlanWindow::Instance());
    QCOMPARE(f.feedback.messages, std::vector<std::string>{msg::kNoData});
    PlanWindow* window = Opened(f);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString::fromUtf8(msg::kPlanTitle));
    const PlanView* view = window->View();
    QCOMPARE(view->Scene()->Model().poles.size(), 20u);
    QCOMPARE(view->Scene()->Model().spans.size(), 18u);
    auto* step1 = window->findChild<QPushButton*>(QStringLiteral("PlanStep1"));
    QVERIFY(step1->isEnabled());
    QVERIFY(step1->text().contains(QStringLiteral("(1)")));
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("PlanStep3"))
                ->text()
                .contains(QStringLiteral("(2)")));
    // Opened again it is only brought to the front.
    PlanWindow::Open(f.state);
    QCOMPARE(PlanWindow::Instance(), window);
  }

  void FitsZoomsAboutTheCursorAndPans() {
    MapFixture f;
    PlanView* view = Opened(f)->View();
    const plan::PlanRect visible = view->Viewport().VisibleRect();
    QVERIFY(visible.left <= 0 && visible.right >= 450 && visible.bottom <= -20 && visible.top >= 0);
    const double fitted = view->Viewport().Scale();
    const QPointF cursor(view->width() * 0.3, view->height() * 0.6);
    const plan::PlanPoint under = plan::PlanRenderer::ScreenToScenery(view->Viewport(), cursor);
    Wheel(view, cursor, 240);
    QVERIFY(qAbs(view->Viewport().Scale() - fitted * 1.44) < 1e-9 * fitted);
    const plan::PlanPoint after = plan::PlanRenderer::ScreenToScenery(view->Viewport(), cursor);
    QVERIFY(qAbs(after.x - under.x) < 1e-6 && qAbs(after.y - under.y) < 1e-6);
    QTest::keyClick(view, Qt::Key_Minus);
    QVERIFY(qAbs(view->Viewport().Scale() - fitted * 1.44 / 1.5) < 1e-9 * fitted);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->Viewport().Scale(), fitted);
    // A drag moves the scenery with the pointer.
    const QPoint from(100, 100), to(160, 130);
    const plan::PlanPoint grabbed = plan::PlanRenderer::ScreenToScenery(view->Viewport(), from);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, QPoint(130, 115));
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    const QPointF moved = plan::PlanRenderer::SceneryToScreen(view->Viewport(), grabbed);
    QVERIFY(qAbs(moved.x() - to.x()) < 1e-6 && qAbs(moved.y() - to.y()) < 1e-6);
    QVERIFY(!map::PoleWindow::Instance());  // a drag is no click
    window()->findChild<QPushButton*>(QStringLiteral("PlanFit"))->click();
    QCOMPARE(view->Viewport().Scale(), fitted);
  }

  void GreaterXIsDrawnFurtherLeft() {
    MapFixture f;
    const PlanView* view = Opened(f)->View();
    QVERIFY(PixelOf(view, 2).x() < PixelOf(view, 0).x());  // x 50 left of x 0
    QVERIFY(PixelOf(view, 0).y() < PixelOf(view, 1).y());  // y 0 above y -20
  }

  void AClickOnAPoleOpensItsPropertiesWindowForManualWiring() {
    MapFixture f;
    PlanView* view = Opened(f)->View();
    QTest::mouseMove(view, PixelOf(view, 8) + QPoint(1, 0));
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().startsWith(QStringLiteral("ID: 10  Współrzędne: X= 200  Y= 0")));
    QTest::mouseClick(view, Qt::LeftButton, {}, PixelOf(view, 8) + QPoint(1, 1));
    map::PoleWindow* pole = map::PoleWindow::Instance();
    QVERIFY(pole);
    QCOMPARE(pole->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("10"));
    pole->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    QCOMPARE(f.Box("Text3")->text(), QStringLiteral("10"));
    QCOMPARE(f.state.manualPole1, 10);
    // Beside every mark nothing opens.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, view->height() - 5));
    QVERIFY(!map::PoleWindow::Instance());
  }

  void TheIdBoxCentresAndRingsAPole() {
    MapFixture f;
    PlanWindow* window = Opened(f);
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("PlanId"));
    box->setText(QStringLiteral("13"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(window->View()->Highlight(), 11);
    QCOMPARE(window->View()->Viewport().Centre().x, 250.0);
    QCOMPARE(window->View()->Viewport().Centre().y, -20.0);
    for (const char* bad : {"22", "1", "abc"}) {
      box->setText(QString::fromLatin1(bad));
      window->findChild<QPushButton*>(QStringLiteral("PlanShow"))->click();
    }
    QCOMPARE(f.feedback.messages, std::vector<std::string>(3, msg::kBadPole1));
    QCOMPARE(window->View()->Highlight(), 11);
  }

  void StepsThroughTheProblemPolesWithoutTheMapsSearchStart() {
    MapFixture f;
    PlanWindow* window = Opened(f);
    f.state.mapSearchStart = 7;
    auto* crossed = window->findChild<QPushButton*>(QStringLiteral("PlanStep3"));
    for (std::int64_t expected : {10, 12, 10}) {
      crossed->click();
      QCOMPARE(window->View()->Highlight(), expected);
    }
    window->findChild<QPushButton*>(QStringLiteral("PlanStep2"))->click();
    QCOMPARE(window->View()->Highlight(), 7);
    QCOMPARE(f.state.mapSearchStart, 7);
  }

  // The traction checks' step button is there only for a module with traction; with it, it
  // steps through the poles of the wires that no source feeds.
  void StepsThroughTheTractionChecksPoles() {
    MapFixture f;
    PlanWindow* window = Opened(f);
    auto* traction = window->findChild<QPushButton*>(QStringLiteral("PlanStep4"));
    QVERIFY(traction->isHidden());
    const std::string wire =
        "node 500 0 none traction\r\npodstacja 3000 4500 .075 cu 3 0\r\n"
        "100 5.6 0\r\n150 5.6 0\r\n100 7 0\r\n150 7 0\r\n.4 4 2 .04 unvis\r\n"
        "endtraction\r\n\r\n";
    Replace(f.tmp, "trelin.scm", CrLf(Declaration(6, 8)) + wire + RowSpans());
    QTRY_VERIFY(!traction->isHidden());
    QVERIFY(traction->text().contains(QStringLiteral("(2)")));
    for (std::int64_t expected : {4, 6, 4}) {
      traction->click();
      QCOMPARE(window->View()->Highlight(), expected);
    }
  }

  void FollowsEveryChangeOfTheFiles() {
    MapFixture f;
    PlanWindow* window = Opened(f);
    const PlanView* view = window->View();
    // Manual wiring appends a span and updates two records; the files are replaced whole.
    std::vector<PoleRecord> records = Rows();
    records[0].LinkCount = records[19].LinkCount = 3;
    Replace(f.tmp, "trelin.scm", RowSpans() + CrLf(Declaration(2, 21)));
    Replace(f.tmp, "dane.bin", DataBytes(records));
    QTRY_COMPARE(view->Scene()->Model().spans.size(), 19u);
    QCOMPARE(view->Scene()->Model().poles[0].links, 3);
    // A record changed in place.
    records[3].Crossed = 1;
    {
      std::FILE* data = std::fopen((f.tmp / "dane.bin").c_str(), "r+b");
      const RecordBytes bytes = EncodeRecord(records[3]);
      std::fseek(data, 3 * kRecordSize, SEEK_SET);
      std::fwrite(bytes.data(), 1, bytes.size(), data);
      std::fclose(data);
    }
    QTRY_COMPARE(view->Scene()->Model().poles[3].state, plan::PoleState::Crossed);
    QTRY_VERIFY(window->findChild<QPushButton*>(QStringLiteral("PlanStep3"))
                    ->text()
                    .contains(QStringLiteral("(3)")));
    // A removal of every span.
    Replace(f.tmp, "trelin.scm", "");
    QTRY_COMPARE(view->Scene()->Model().spans.size(), 0u);
    QVERIFY(!window->Reload());  // nothing new since
  }

  void ExportsTheViewAsPngAndSvg() {
    MapFixture f;
    PlanWindow* window = Opened(f);
    window->View()->ShowPole(4);
    QVERIFY(window->ExportTo(QString::fromStdString(f.tmp / "view.png")));
    QImage image(QString::fromStdString(f.tmp / "view.png"));
    QCOMPARE(image.size(), window->View()->size());
    QVERIFY(window->ExportTo(QString::fromStdString(f.tmp / "view.svg")));
    const SvgDocument svg = ReadSvg(ReadFile(f.tmp / "view.svg"));
    QVERIFY(svg.wellFormed);
    std::size_t circles = 0;
    for (const auto* c : svg.Named("circle")) circles += c->InGroup("poles");
    QVERIFY(circles > 0 && circles <= 20);
    QCOMPARE(svg.Named("svg")[0]->attributes.at("width"), std::to_string(window->View()->width()));
    QVERIFY(!window->ExportTo(QString::fromStdString(f.tmp / "none/view.png")));
    QCOMPARE(f.feedback.messages.size(), 1u);
    // A read-only picture is the user's to keep, in either form.
    for (const char* name : {"kept.png", "kept.svg"}) {
      WriteFile(f.tmp / name, "mine");
      std::filesystem::permissions(f.tmp / name, std::filesystem::perms::owner_read,
                                   std::filesystem::perm_options::replace);
      QVERIFY(!window->ExportTo(QString::fromStdString(f.tmp / name)));
      QCOMPARE(ReadFile(f.tmp / name), std::string("mine"));
    }
    QCOMPARE(f.feedback.messages.size(), 3u);
  }

  void DrawsTheTracksOfTheRecordedSceneryBeneath() {
    MapFixture f;
    WriteFile(f.tmp / "sim/scenery/main.scn", RailTrack(-50, 10, 500, 10));
    WriteFile(f.tmp / "trelin.run", EncodeRunRecord({f.tmp / "sim/", "main.scn"}));
    PlanView* view = Opened(f)->View();
    // Read after the poles and spans are shown.
    QTRY_COMPARE(view->Scene()->Tracks().Tracks().size(), 1u);
    view->repaint();
    QCOMPARE(view->Renderer()->LastDrawn().trackPieces, 1u);
    QVERIFY(view->Viewport().VisibleRect().left <= -50);  // the fit takes the tracks in
  }

  // Far out a mark stands for many poles: where one pole in a hundred is bad the picture is
  // the wired colour, where all are bad it is theirs.
  void FarOutThePictureIsAsWiredAsItsPoles() {
#ifdef Q_OS_WIN
    QSKIP("the pixels counted are the offscreen platform's rendering");
#endif
    MapFixture f;
    std::vector<PoleRecord> records;
    for (int i = 0; i < 20000; ++i)
      records.push_back(PoleAt(i * 10.0, (i % 7) * 3.0, i % 100 ? 2 : 1, 0, i / 1000 == 5));
    f.WriteData(records);
    PlanWindow::Open(f.state);
    PlanView* view = PlanWindow::Instance()->View();
    QVERIFY(QTest::qWaitForWindowExposed(PlanWindow::Instance()));
    view->repaint();
    const plan::PlanRenderer::Drawn far = view->Renderer()->LastDrawn();
    QVERIFY(far.level >= 0);
    QVERIFY(far.poles < records.size() / 10);
    // The pixels near the row, by the state whose colour they are closest to.
    const QImage picture = view->Picture();
    const int row = PixelOf(view, 0).y();
    const int badFrom = PixelOf(view, 5999).x(), badTo = PixelOf(view, 5000).x();
    std::map<plan::PoleState, int> outside, inside;
    for (int y = row - 8; y <= row + 8; ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        for (int s = 0; s < plan::kStateCount; ++s) {
          const QColor state = QColor::fromRgb(plan::StyleOf(plan::PoleState(s)).rgb);
          if (std::abs(c.red() - state.red()) + std::abs(c.green() - state.green()) +
                  std::abs(c.blue() - state.blue()) <
              60)
            ++(x >= badFrom && x <= badTo ? inside : outside)[plan::PoleState(s)];
        }
      }
    QVERIFY(outside[plan::PoleState::Wired] > 4 * outside[plan::PoleState::NotBothSides]);
    QVERIFY(inside[plan::PoleState::Crossed] > 3 * (badTo - badFrom));
    QCOMPARE(inside[plan::PoleState::Wired], 0);
    // Its SVG is drawn alike: a mark for a cell's crossed poles, not a circle for each.
    QVERIFY(PlanWindow::Instance()->ExportTo(QString::fromStdString(f.tmp / "far.svg")));
    const SvgDocument svg = ReadSvg(ReadFile(f.tmp / "far.svg"));
    std::int64_t crossed = 0;
    for (const auto* c : svg.Named("circle"))
      if (c->InGroup("crossed")) crossed += std::stoll(c->attributes.at("data-poles"));
    QCOMPARE(crossed, 1000);
    QVERIFY(svg.elements.size() < 1000);
    view->ShowPole(777);
    view->ZoomBy(8);
    view->repaint();
    QCOMPARE(view->Renderer()->LastDrawn().level, -1);
  }

  // From the plan the pole window opens beside the pole, its neighbours along and across the
  // row in view.
  void ThePoleWindowOpensBesideThePole() {
    MapFixture f;
    PlanView* view = Opened(f)->View();
    view->ZoomBy(2);
    QTest::mouseClick(view, Qt::LeftButton, {}, PixelOf(view, 8));
    map::PoleWindow* pole = map::PoleWindow::Instance();
    QVERIFY(pole);
    const QRect frame = pole->frameGeometry();
    for (std::int64_t index : {8, 6, 10, 9})
      QVERIFY2(!frame.contains(view->mapToGlobal(PixelOf(view, index))),
               qPrintable(QString::number(index)));
    QVERIFY(pole->screen()->availableGeometry().contains(frame));
  }

  // "Zapisz widok...": the name's extension decides the picture, whatever the filter.
  void SavesByTheNamesExtension() {
#ifdef Q_OS_WIN
    QSKIP("Windows' own file dialog is no QFileDialog that the test can fill in");
#endif
    const struct {
      const char* name;
      bool svgFilter;
      const char* written;
    } cases[] = {{"view.svg", false, "view.svg"},
                 {"view.PNG", true, "view.PNG"},
                 {"view", true, "view.svg"},
                 {"view", false, "view.png"},
                 {"view.jpg", false, "view.jpg.png"}};
    for (const auto& c : cases)
      QCOMPARE(PlanWindow::ExportPath(QString::fromLatin1(c.name), c.svgFilter),
               QString::fromLatin1(c.written));
    // Through the dialog, the PNG filter on and a name ending in .svg: an SVG of that name.
    MapFixture f;
    PlanWindow* window = Opened(f);
    const QString path = QString::fromStdString(f.tmp / "view.svg");
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->selectNameFilter(QString::fromUtf8(msg::kPlanPngFilter));
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog, "accept");
    });
    window->findChild<QPushButton*>(QStringLiteral("PlanExport"))->click();
    QVERIFY(ReadSvg(ReadFile(f.tmp / "view.svg")).wellFormed);
    QVERIFY(!std::filesystem::exists(f.tmp / "view.svg.png"));
  }

  // The legend is as wide as its counts: a five-digit count is not cut.
  void TheLegendHoldsLargeCounts() {
    MapFixture f;
    std::vector<PoleRecord> records;
    for (int i = 0; i < 21383; ++i) records.push_back(PoleAt(i * 10.0, 0, 1));
    f.WriteData(records);
    PlanWindow::Open(f.state);
    PlanView* view = PlanWindow::Instance()->View();
    const QFontMetrics metrics = view->fontMetrics();
    const QString longest = QString::fromUtf8(msg::kPlanNotBothSides) + QStringLiteral(" (21383)");
    const QRect box = view->Renderer()->LegendBox(metrics);
    // The row's mark and gap (a row's height and 6), the box's margins (6 on each side).
    QVERIFY(box.width() - (metrics.height() + 4) - 6 - 12 >= metrics.horizontalAdvance(longest));
  }

  // The pole's tip and ring go when the view is zoomed from under the cursor, by key or wheel.
  void TheHoverGoesWithTheZoom() {
    MapFixture f;
    PlanView* view = Opened(f)->View();
    for (const auto& [pole, key] : {std::pair{8, int(Qt::Key_Plus)}, std::pair{10, 0}}) {
      QTest::mouseMove(view, QPoint(2, 2));  // from wherever an earlier test left the cursor
      QTest::mouseMove(view, PixelOf(view, pole) + QPoint(1, 0));
      QTRY_COMPARE(view->Hovered(), pole);
      if (key)
        QTest::keyClick(view, key);
      else
        Wheel(view, QPointF(10, 10), 120);
      QCOMPARE(view->Hovered(), -1);
      QTRY_VERIFY(!QToolTip::isVisible());
    }
  }

  void cleanup() {
    DeleteClosedWindows();
  }

 private:
  QWidget* window() {
    return PlanWindow::Instance();
  }
};

QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
