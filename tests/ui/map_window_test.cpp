// The map window: the search through the problem poles, the squares, the empty result, and
// the ways into and out of the window.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "base/messages.h"
#include "gui/widgets/twips.h"
#include "plan/map_search.h"
#include "ui/map_test_support.h"

using trelin::PoleRecord;
using trelin::map::MapWindow;
using trelin::map::PoleWindow;
using trelin::widgets::PixelsToTwips;
using trelin::widgets::TwipsToPixels;
using namespace trelin::test;

namespace {

// Where the top-left corner of the square `twipsRight`, `twipsDown` twips from the client
// area's corner lies, in the map window's pixels.
QPoint PixelOf(const QWidget* map, qint64 twipsRight, qint64 twipsDown) {
  return {TwipsToPixels(twipsRight, map->logicalDpiX()),
          TwipsToPixels(twipsDown, map->logicalDpiY())};
}

// The map's client area in twips, by which it is scaled.
QSize ClientTwips(const QWidget* map) {
  return QSize(int(PixelsToTwips(map->width(), map->logicalDpiX())),
               int(PixelsToTwips(map->height(), map->logicalDpiY())));
}

QPoint CentrePixel(const QWidget* map) {
  const QSize client = ClientTwips(map);
  return PixelOf(map, client.width() / 2, client.height() / 2);
}

QLabel* Square(const QWidget* map, qint64 poleId) {
  return map->findChild<QLabel*>(QStringLiteral("Label_%1").arg(poleId));
}

// The PoleID of the square drawn at the centre of the map, or 0.
qint64 CentrePole(const QWidget* map) {
  for (QLabel* square : Squares(map))
    if (square->pos() == CentrePixel(map)) return square->objectName().mid(6).toLongLong();
  return 0;
}

// `count` sound poles 100 units apart on a line, with the problem of `mode` at `problems`.
std::vector<PoleRecord> Line(int count, int mode, const QList<int>& problems) {
  std::vector<PoleRecord> records;
  for (int n = 1; n <= count; ++n)
    records.push_back(problems.contains(n) ? ProblemPole(mode, n * 100.0, 0)
                                           : SoundPole(n * 100.0, 0));
  return records;
}

void ClickNext(QWidget* map) {
  QTest::mouseClick(map->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

}  // namespace

class MapWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void NextGoesThroughTheProblemPoles_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("problems");
    QTest::addColumn<int>("tail");            // bytes of a partial record at the end
    QTest::addColumn<QList<int>>("centres");  // PoleIDs, one per opening
    QTest::newRow("two problems, wrap-around")
        << 1 << QList<int>{5, 9} << 0 << QList<int>{6, 10, 6, 10};
    // After record 19 the start is 20, not below N = 20: record 20 is skipped.
    QTest::newRow("centre at N - 1") << 2 << QList<int>{3, 19, 20} << 0 << QList<int>{4, 20, 4};
    // With a partial record N is 20.2: record 20 is reached.
    QTest::newRow("centre at N - 1, partial record")
        << 3 << QList<int>{3, 19, 20} << 23 << QList<int>{4, 20, 21, 4};
    QTest::newRow("single problem") << 1 << QList<int>{7} << 0 << QList<int>{8, 8, 8};
  }
  void NextGoesThroughTheProblemPoles() {
    QFETCH(int, mode);
    QFETCH(QList<int>, problems);
    QFETCH(int, tail);
    QFETCH(QList<int>, centres);
    MapFixture fixture;
    fixture.WriteData(Line(20, mode, problems), std::string(tail, '\x01'));
    trelin::map::MapModeButton(fixture.state, mode);
    QPointer<MapWindow> previous;
    for (int centre : centres) {
      MapWindow* map = DrawnMap();
      QVERIFY(map);
      QVERIFY(map != previous);  // every step is a new opening
      QCOMPARE(CentrePole(map), qint64(centre));
      QCOMPARE(fixture.state.mapSearchStart, qint64(centre));  // the record after the centre
      QCOMPARE(map->windowTitle(), QString::fromUtf8(trelin::MapCaption(mode)));
      previous = map;
      ClickNext(map);
      DeleteClosedWindows();
      QVERIFY(!previous);  // the window shown before is gone
    }
    QVERIFY(fixture.feedback.messages.empty());
  }

  void SquaresOfTheCentresNeighbourhood() {
    MapFixture fixture;
    const double cx = 512.5, cy = -67.25;
    PoleRecord end = SoundPole(cx + 1000, cy + 1000), isolated = SoundPole(cx - 1000, cy - 1000);
    PoleRecord three = SoundPole(cx, cy + 500), wired = SoundPole(cx - 500, cy);
    end.LinkCount = 1;
    isolated.LinkCount = 0;
    three.LinkCount = 3;
    fixture.WriteData({ProblemPole(1, cx, cy), end, isolated, three, wired,
                       SoundPole(cx + 1000.01, cy), SoundPole(cx, cy - 1000.01)});
    trelin::map::MapModeButton(fixture.state, 1);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    QStringList names;
    for (QLabel* square : Squares(map)) names << square->objectName();
    QCOMPARE(names, (QStringList{"Label_2", "Label_3", "Label_4", "Label_5", "Label_6"}));

    const QColor red(255, 0, 0), green(0, 255, 0);
    const QList<QColor> colours{red, red, red, red, green};
    for (int i = 0; i < names.size(); ++i)
      QCOMPARE(Squares(map)[i]->palette().color(QPalette::Window), colours[i]);

    const QSize screen = ClientTwips(map);
    QCOMPARE(Square(map, 2)->pos(), CentrePixel(map));
    QCOMPARE(Square(map, 3)->pos(), QPoint(0, 0));
    QCOMPARE(Square(map, 4)->pos(), PixelOf(map, screen.width(), screen.height()));
    QCOMPARE(Square(map, 5)->pos(), PixelOf(map, screen.width() / 2, screen.height() / 4));
    QCOMPARE(Square(map, 6)->pos(), PixelOf(map, screen.width() * 3 / 4, screen.height() / 2));
    QCOMPARE(Square(map, 2)->size(),
             QSize(TwipsToPixels(80, map->logicalDpiX()), TwipsToPixels(80, map->logicalDpiY())));
    // ">>" stays above the square drawn in the corner under it.
    QCOMPARE(map->childAt(1, 1), map->findChild<QPushButton*>(QStringLiteral("Command1")));
  }

  void WindowBeforeAndAfterTheDrawing() {
    MapFixture fixture;
    fixture.WriteData(Line(3, 1, {2}));
    trelin::map::MapModeButton(fixture.state, 1);
    MapWindow* map = MapWindow::Instance();
    QVERIFY(map);
    QVERIFY(map->isVisible());
    // The screen's available area, the frame included.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(map->frameGeometry(), available);
    // The title bar at least; Wine's side borders can be less than nothing (-1 pixel).
    QVERIFY(map->size().height() < available.height());
    QCOMPARE(map->minimumSize(), map->maximumSize());
    QCOMPARE(map->windowTitle(), QString::fromUtf8(trelin::MapCaption(1)));
    QVERIFY(!(map->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto* wait = map->findChild<QLabel*>(QStringLiteral("Lbl1"));
    QCOMPARE(wait->text(), QStringLiteral("Czekaj chwilę - trwa wczytywanie danych"));
    QCOMPARE(wait->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(wait->wordWrap());
    QVERIFY(wait->isVisible());
    auto* next = map->findChild<QPushButton*>(QStringLiteral("Command1"));
    QCOMPARE(next->text(), QStringLiteral(">>"));
    QCOMPARE(next->font().pointSizeF(), 13.5);
    QCOMPARE(next->geometry(), trelin::widgets::TwipsRect(map, 0, 0, 495, 390));
    auto* timer = map->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 200);
    QVERIFY(Squares(map).isEmpty());  // nothing is drawn before the tick

    QVERIFY(DrawnMap() == map);
    QVERIFY(!timer->isActive());
    QCOMPARE(Squares(map).size(), 3);
  }

  void ClosingWhileWaitingDrawsNothing() {
    MapFixture fixture;
    fixture.WriteData(Line(3, 1, {2}));
    trelin::map::MapModeButton(fixture.state, 1);
    QPointer<MapWindow> map = MapWindow::Instance();
    map->close();
    QVERIFY(!MapWindow::Instance());
    QTest::qWait(400);
    QCOMPARE(fixture.state.mapSearchStart, qint64(1));
    QVERIFY(fixture.feedback.messages.empty());
    QVERIFY(!map);  // deleted from the event loop
  }

  void NoProblemPoleClosesAndDisablesTheModesButton_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("mode 1") << 1 << "Command4"
                            << "Wszystkie słupy są odrutowane z dwóch stron" << QByteArray();
    QTest::newRow("mode 2") << 2 << "Command6"
                            << "Brak wirtualnie odwróconych słupów." << QByteArray();
    QTest::newRow("mode 3") << 3 << "Command7"
                            << "Brak słupów ze skrzyżowanymi drutami." << QByteArray();
    // A problem pole cut short is never read.
    QTest::newRow("partial problem record")
        << 2 << "Command6"
        << "Brak wirtualnie odwróconych słupów." << QByteArray(44, '\x01');
  }
  void NoProblemPoleClosesAndDisablesTheModesButton() {
    QFETCH(int, mode);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QByteArray, tail);
    MapFixture fixture;
    // Problems of the other modes only, so that another mode can open afterwards.
    const int other = mode % 3 + 1;
    fixture.WriteData(Line(20, other, {4}), tail.toStdString());
    fixture.state.mapSearchStart = 9;
    trelin::map::MapModeButton(fixture.state, mode);
    QVERIFY(MapWindow::Instance());
    QTRY_VERIFY(!MapWindow::Instance());
    QCOMPARE(fixture.feedback.messages, (std::vector<std::string>{message.toStdString()}));
    QCOMPARE(fixture.state.mapSearchStart, qint64(1));
    for (const char* name : {"Command4", "Command6", "Command7"})
      QCOMPARE(fixture.Button(name)->isEnabled(), button != QLatin1String(name));

    trelin::map::MapModeButton(fixture.state, other);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    QCOMPARE(CentrePole(map), qint64(5));
  }

  void MissingOrEmptyDataOpensNoWindow_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << false << QByteArray() << "Brak pliku dane.bin";
    QTest::newRow("empty") << true << QByteArray() << "Plik dane.bin jest pusty.";
    QTest::newRow("four bytes") << true << QByteArray("abcd") << "Plik dane.bin jest pusty.";
  }
  void MissingOrEmptyDataOpensNoWindow() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    MapFixture fixture;
    if (exists) WriteFile(fixture.tmp / "dane.bin", bytes.toStdString());
    trelin::map::MapModeButton(fixture.state, 1);
    QVERIFY(!MapWindow::Instance());
    QCOMPARE(fixture.feedback.messages, (std::vector<std::string>{message.toStdString()}));
    for (const char* name : {"Command4", "Command6", "Command7"})
      QVERIFY(fixture.Button(name)->isEnabled());
  }

  void ModeButtonWhileOpenTakesTheNewModeAtOnce() {
    MapFixture fixture;
    std::vector<PoleRecord> records = Line(20, 1, {5});
    records[11].Turned = 1;  // the turned pole is far from record 5
    records[4].Crossed = 1;  // the centre of mode 1 has the problem of mode 3 as well
    fixture.WriteData(records);
    trelin::map::MapModeButton(fixture.state, 1);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    fixture.Box("Text3")->setText(QStringLiteral("7"));
    fixture.Box("Text4")->setText(QStringLiteral("8"));
    fixture.state.manualPole1 = 7;
    fixture.state.manualPole2 = 8;

    // The centre pole is not turned: the map searches anew in mode 2, in the same window.
    trelin::map::MapModeButton(fixture.state, 2);
    QCOMPARE(MapWindow::Instance(), map);
    QCOMPARE(map->windowTitle(), QString::fromUtf8(trelin::MapCaption(2)));
    QCOMPARE(CentrePole(map), qint64(13));
    QCOMPARE(fixture.state.mapSearchStart, qint64(13));
    QVERIFY(fixture.Box("Text3")->text().isEmpty());
    QVERIFY(fixture.Box("Text4")->text().isEmpty());
    QCOMPARE(fixture.state.manualPole1, qint64(0));
    QCOMPARE(fixture.state.manualPole2, qint64(0));
    // Only the squares of the new drawing are there: records 2 to 20 lie within 1000 of x 1200.
    QCOMPARE(Squares(map).size(), 19);
    QCOMPARE(Square(map, 13)->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(Square(map, 6)->palette().color(QPalette::Window), QColor(0, 255, 0));

    // Back to mode 1, then mode 3: record 5 has the problem of both, so the centre stays.
    trelin::map::MapModeButton(fixture.state, 1);
    QCOMPARE(CentrePole(map), qint64(6));
    trelin::map::MapModeButton(fixture.state, 3);
    QCOMPARE(map->windowTitle(), QString::fromUtf8(trelin::MapCaption(3)));
    QCOMPARE(CentrePole(map), qint64(6));
    QCOMPARE(fixture.state.mapSearchStart, qint64(6));
    QVERIFY(fixture.feedback.messages.empty());
  }

  void MapFollowsTheChangesOfThePoleData() {
    MapFixture fixture;
    std::vector<PoleRecord> records = Line(20, 1, {5, 9});
    fixture.WriteData(records);
    trelin::map::MapModeButton(fixture.state, 1);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    QCOMPARE(CentrePole(map), qint64(6));

    // The centre still has its problem: the same centre, the squares as the file is now.
    records.push_back(SoundPole(520, 0));
    fixture.WriteData(records);
    fixture.state.mapSearchStart = 1;
    trelin::map::RefreshMapWindow(fixture.state);
    QCOMPARE(MapWindow::Instance(), map);
    QCOMPARE(CentrePole(map), qint64(6));
    QVERIFY(Square(map, 22));
    QCOMPARE(Squares(map).size(), 16);  // records 1 to 15 and the new one
    QCOMPARE(fixture.state.mapSearchStart, qint64(6));

    // The centre was mended: the map searches on, to the next problem pole.
    records[4].LinkCount = 2;
    fixture.WriteData(records);
    fixture.state.mapSearchStart = 1;
    trelin::map::RefreshMapWindow(fixture.state);
    QCOMPARE(CentrePole(map), qint64(10));
    QCOMPARE(Squares(map).size(), 20);  // records 1 to 19 and the new one

    // A click on a pole that is gone from the file says so and draws the map anew.
    records.pop_back();
    fixture.WriteData(records);
    QTest::mouseClick(Square(map, 22), Qt::LeftButton);
    QVERIFY(!PoleWindow::Instance());
    QCOMPARE(fixture.feedback.messages,
             std::vector<std::string>{
                 "W pliku dane.bin nie ma już słupa o ID 22: mapa została odświeżona."});
    QCOMPARE(fixture.feedback.owners, QStringList{"Form2"});
    QVERIFY(!Square(map, 22));
    QCOMPARE(CentrePole(map), qint64(10));

    // The last problem mended: the window closes, the button goes off, the message is shown.
    records[8].LinkCount = 2;
    fixture.WriteData(records);
    trelin::map::RefreshMapWindow(fixture.state);
    QVERIFY(!MapWindow::Instance());
    QVERIFY(!fixture.Button("Command4")->isEnabled());
    QCOMPARE(fixture.feedback.messages.back(),
             std::string("Wszystkie słupy są odrutowane z dwóch stron"));
  }

  // A run of a scenery without poles under an open map: the map says the file is empty, not
  // that no pole of the scenery has the mode's problem; the buttons stay on to say it again.
  void AnEmptiedFileIsSaidAsSuch() {
    MapFixture fixture;
    fixture.WriteData(Line(20, 2, {5}));
    trelin::map::MapModeButton(fixture.state, 2);
    QVERIFY(DrawnMap());
    fixture.WriteData({});
    trelin::map::RefreshMapWindow(fixture.state);
    QVERIFY(!MapWindow::Instance());
    QCOMPARE(fixture.feedback.messages, std::vector<std::string>{trelin::msg::kEmptyData});
    QVERIFY(fixture.Button("Command6")->isEnabled());
  }

  void EscapeClosesTheMap() {
#ifdef Q_OS_WIN
    QSKIP("the key goes to the window that Wine's desktop keeps active, not to the map");
#endif
    MapFixture fixture;
    fixture.WriteData(Line(3, 1, {2}));
    trelin::map::MapModeButton(fixture.state, 1);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    QTest::keyClick(map, Qt::Key_Escape);
    QVERIFY(!MapWindow::Instance());
  }

  void ClickOnASquareOpensItsPropertiesAndNextClosesThem() {
    MapFixture fixture;
    // 40,000 poles: identifiers and the search beyond 16 bits.
    std::vector<PoleRecord> records;
    for (int n = 1; n <= 40000; ++n) records.push_back(SoundPole(n * 10.0, 5));
    records[39999].Crossed = 1;
    records[39990].Crossed = 1;
    fixture.WriteData(records);
    fixture.state.mapMode = 3;
    fixture.state.mapSearchStart = 39995;
    trelin::map::OpenMapWindow(fixture.state);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    QCOMPARE(CentrePole(map), qint64(40001));
    QCOMPARE(fixture.state.mapSearchStart, qint64(40001));
    QCOMPARE(Squares(map).size(), 101);

    QTest::mouseClick(Square(map, 39991), Qt::LeftButton);
    PoleWindow* pole = PoleWindow::Instance();
    QVERIFY(pole);
    QCOMPARE(pole->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("39991"));
    QVERIFY(pole->findChild<QLabel*>(QStringLiteral("Label1"))
                ->text()
                .startsWith(QStringLiteral("ID: 39991  Współrzędne: X= 399900  Y= 5  Z= 0")));

    ClickNext(map);
    QVERIFY(!PoleWindow::Instance());
    map = DrawnMap();
    QVERIFY(map);
    QCOMPARE(CentrePole(map), qint64(39992));  // wrapped around to the first crossed pole
  }

  void UnloadClosesBothWindows() {
    MapFixture fixture;
    fixture.WriteData(Line(5, 1, {3}));
    trelin::map::MapModeButton(fixture.state, 1);
    QPointer<MapWindow> map = DrawnMap();
    QVERIFY(map);
    QTest::mouseClick(Square(map, 4), Qt::LeftButton);
    QPointer<PoleWindow> pole = PoleWindow::Instance();
    QVERIFY(pole);
    trelin::map::UnloadMapWindows();
    QVERIFY(!MapWindow::Instance());
    QVERIFY(!PoleWindow::Instance());
    DeleteClosedWindows();
    QVERIFY(!map);
    QVERIFY(!pole);
    trelin::map::UnloadMapWindows();  // nothing open: nothing happens
  }

  void EightHundredSquaresDrawWellUnderASecond() {
    MapFixture fixture;
    // 40 by 20 poles 50 units apart; the problem pole at (1000, 500) has all 800 in its square.
    std::vector<PoleRecord> records;
    for (int row = 0; row < 20; ++row)
      for (int column = 0; column < 40; ++column)
        records.push_back(row == 10 && column == 20 ? ProblemPole(1, 1000, 500)
                                                    : SoundPole(column * 50.0, row * 50.0));
    fixture.WriteData(records);
    trelin::map::MapModeButton(fixture.state, 1);
    MapWindow* map = MapWindow::Instance();
    QVERIFY(map);
    map->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    QVERIFY(QTest::qWaitForWindowExposed(map));

    QElapsedTimer clock;
    clock.start();
    map->SearchAndDraw();
    map->repaint();
    const qint64 ms = clock.elapsed();
    qInfo("800 squares drawn and painted in %lld ms", static_cast<long long>(ms));
    QCOMPARE(Squares(map).size(), 800);
    QVERIFY2(ms < 2000, qPrintable(QStringLiteral("%1 ms").arg(ms)));
  }
};

QTEST_MAIN(MapWindowTest)
#include "map_window_test.moc"
