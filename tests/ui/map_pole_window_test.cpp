// The pole properties window: its description, and handing identifiers to manual wiring.
#include <QGuiApplication>
#include <QScreen>

#include "ui/map_test_support.h"

using trelin::PoleRecord;
using trelin::map::MapWindow;
using trelin::map::PoleWindow;
using namespace trelin::test;

namespace {

// A map in mode 2 centred on PoleID 15 (512.5, -67.25, height 3, wired on both sides), with
// PoleIDs 14 and 16 beside it.
void OpenMap(MapFixture& fixture) {
  // Record n is PoleID n + 1, so record 14, at records[13], is PoleID 15 at x 512.5, and PoleIDs
  // 14 and 16 lie 10 units to either side. It is the only turned pole, hence the only centre that
  // mode 2 can find. The button just opens the window; the squares are drawn later from a timer,
  // which ClickPole waits for.
  std::vector<PoleRecord> records;
  for (int n = 1; n <= 20; ++n) records.push_back(SoundPole(512.5 + (n - 14) * 10, -67.25, 1));
  records[13].PosZ = 3;
  records[13].Turned = 1;
  fixture.WriteData(records);
  trelin::map::MapModeButton(fixture.state, 2);
}

// Clicks the square of `poleId` and gives the properties window it opened.
PoleWindow* ClickPole(qint64 poleId) {
  MapWindow* map = DrawnMap();
  if (!map) return nullptr;
  auto* square = map->findChild<QLabel*>(QStringLiteral("Label_%1").arg(poleId));
  if (!square) return nullptr;
  // The click is handled before mouseClick returns, so Instance() already tells whether a window
  // was opened.
  QTest::mouseClick(square, Qt::LeftButton);
  return PoleWindow::Instance();
}

// The label must exist, as its text is read without a check for null.
QString Text(const PoleWindow* pole, const char* label) {
  return pole->findChild<QLabel*>(QString::fromUtf8(label))->text();
}

QPushButton* Button(const PoleWindow* pole, const char* name) {
  return pole->findChild<QPushButton*>(QString::fromUtf8(name));
}

// An accepted pole closes the window during the click, and a closed window deletes itself from the
// event loop. After such a press the caller should hold the window by a QPointer or not use it
// again.
void Press(const PoleWindow* pole, const char* name) {
  QTest::mouseClick(Button(pole, name), Qt::LeftButton);
}

}  // namespace

// Each test builds its own MapFixture first. Its destructor unloads the map windows, so none is
// left for the next test to find through Instance().
class MapPoleWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void DescribesThePole() {
    MapFixture fixture;
    OpenMap(fixture);
    PoleWindow* pole = ClickPole(15);
    QVERIFY(pole);
    QCOMPARE(pole->windowTitle(), QStringLiteral("Właściwości słupa"));
    // Z comes from records[13], which OpenMap changed from 1 to 3, and the 2 connected poles from
    // the LinkCount that SoundPole sets.
    QCOMPARE(Text(pole, "Label1"),
             QStringLiteral("ID: 15  Współrzędne: X= 512.5  Y= -67.25  Z= 3  Liczba połączonych "
                            "słupów: 2"));
    QCOMPARE(Text(pole, "Label4"), QStringLiteral("15"));
    QVERIFY(pole->findChild<QLabel*>(QStringLiteral("Label4"))->isHidden());
    QCOMPARE(Button(pole, "Command1")->text(),
             QStringLiteral("Dodaj ID słupa 1 do ręcznego drutowania"));
    QCOMPARE(Button(pole, "Command2")->text(),
             QStringLiteral("Dodaj ID słupa 2 do ręcznego drutowania"));
    QVERIFY(pole->isVisible());
    QCOMPARE(pole->windowModality(), Qt::ApplicationModal);
    QCOMPARE(pole->minimumSize(), pole->maximumSize());
  }

  void SlotsFillOneAfterTheOther() {
    MapFixture fixture;
    OpenMap(fixture);

    // Neither slot chosen: both buttons free, both labels empty.
    QPointer<PoleWindow> pole = ClickPole(15);
    QVERIFY(pole);
    QVERIFY(Button(pole, "Command1")->isEnabled());
    QVERIFY(Button(pole, "Command2")->isEnabled());
    QVERIFY(Text(pole, "Label2").isEmpty());
    QVERIFY(Text(pole, "Label3").isEmpty());
    Press(pole, "Command1");
    QCOMPARE(fixture.Box("Text3")->text(), QStringLiteral("15"));
    QCOMPARE(fixture.state.manualPole1, qint64(15));
    QVERIFY(!PoleWindow::Instance());
    // Instance() is null as soon as the window closes, but the object lives until its deferred
    // deletion is delivered. Delivering it here lets the QPointer show that the window is really
    // destroyed.
    DeleteClosedWindows();
    QVERIFY(!pole);

    // Slot 1 taken: its button is disabled in the next window.
    pole = ClickPole(16);
    QVERIFY(pole);
    QCOMPARE(Text(pole, "Label2"), QStringLiteral("15"));
    QVERIFY(Text(pole, "Label3").isEmpty());
    QVERIFY(!Button(pole, "Command1")->isEnabled());
    QVERIFY(Button(pole, "Command2")->isEnabled());
    Press(pole, "Command2");
    QCOMPARE(fixture.Box("Text4")->text(), QStringLiteral("16"));
    QCOMPARE(fixture.Box("Text3")->text(), QStringLiteral("15"));
    QCOMPARE(fixture.state.manualPole2, qint64(16));
    QVERIFY(!PoleWindow::Instance());

    // Both taken, also in the next area.
    QTest::mouseClick(DrawnMap()->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    // The map's own Command1 opened a new map. With a single turned pole the search wraps around
    // to PoleID 15 again, so the square of PoleID 14 is there to click.
    pole = ClickPole(14);
    QVERIFY(pole);
    QCOMPARE(Text(pole, "Label2"), QStringLiteral("15"));
    QCOMPARE(Text(pole, "Label3"), QStringLiteral("16"));
    QVERIFY(!Button(pole, "Command1")->isEnabled());
    QVERIFY(!Button(pole, "Command2")->isEnabled());
    pole->close();

    // A mode button frees both slots and empties both boxes.
    trelin::map::MapModeButton(fixture.state, 2);
    // Zero stands for a free slot.
    QCOMPARE(fixture.state.manualPole1, qint64(0));
    QCOMPARE(fixture.state.manualPole2, qint64(0));
    QVERIFY(fixture.Box("Text3")->text().isEmpty());
    QVERIFY(fixture.Box("Text4")->text().isEmpty());
    pole = ClickPole(15);
    QVERIFY(pole);
    QVERIFY(Button(pole, "Command1")->isEnabled());
    QVERIFY(Button(pole, "Command2")->isEnabled());
    QVERIFY(fixture.feedback.messages.empty());
  }

  // Command1 fills slot 1 and Text3, Command2 fills slot 2 and Text4. In the first row PoleID 15
  // goes into slot 2 and is then refused for slot 1; the second row swaps the slots.
  void ThePoleOfTheOtherSlotIsRefused_data() {
    QTest::addColumn<QByteArray>("first");  // the button that takes the pole first
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("pole 2 already chosen")
        << QByteArray("Command2") << QByteArray("Command1")
        << QStringLiteral("ID słupa 1 jest taki sam jak ID słupa 2.");
    QTest::newRow("pole 1 already chosen")
        << QByteArray("Command1") << QByteArray("Command2")
        << QStringLiteral("ID słupa 2 jest taki sam jak ID słupa 1.");
  }
  void ThePoleOfTheOtherSlotIsRefused() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, message);
    MapFixture fixture;
    OpenMap(fixture);
    Press(ClickPole(15), first.constData());
    // Taken after the first choice: in the first row text3 is empty, text4 is 15, pole1 is 0 and
    // pole2 is 15. The refused press must leave all four as they are.
    const QString text3 = fixture.Box("Text3")->text(), text4 = fixture.Box("Text4")->text();
    const qint64 pole1 = fixture.state.manualPole1, pole2 = fixture.state.manualPole2;

    PoleWindow* pole = ClickPole(15);
    QVERIFY(pole);
    Press(pole, second.constData());
    QCOMPARE(fixture.feedback.messages, (std::vector<std::string>{message.toStdString()}));
    QCOMPARE(fixture.feedback.owners, QStringList{"Form3"});  // over the window that asked
    QCOMPARE(PoleWindow::Instance(), pole);                   // stays open
    QVERIFY(pole->isVisible());
    QCOMPARE(fixture.Box("Text3")->text(), text3);
    QCOMPARE(fixture.Box("Text4")->text(), text4);
    QCOMPARE(fixture.state.manualPole1, pole1);
    QCOMPARE(fixture.state.manualPole2, pole2);

    // Another pole is taken for the same slot.
    pole->close();
    // The refusal has not used up the slot: its button still works for PoleID 16.
    Press(ClickPole(16), second.constData());
    QCOMPARE(fixture.Box(second == "Command1" ? "Text3" : "Text4")->text(), QStringLiteral("16"));
  }

  void CloseBoxChangesNothing() {
    MapFixture fixture;
    OpenMap(fixture);
    PoleWindow* pole = ClickPole(15);
    QVERIFY(pole);
    pole->close();
    QVERIFY(!PoleWindow::Instance());
    QCOMPARE(fixture.state.manualPole1, qint64(0));
    QCOMPARE(fixture.state.manualPole2, qint64(0));
    QVERIFY(fixture.Box("Text3")->text().isEmpty());
    QVERIFY(MapWindow::Instance());  // the map stays open
  }

  void OpensBesideTheSquareAndItsNeighboursAndEscapeClosesIt() {
    MapFixture fixture;
    OpenMap(fixture);
    MapWindow* map = DrawnMap();
    QVERIFY(map);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (qint64 poleId : {14, 15, 16}) {
      QLabel* square = map->findChild<QLabel*>(QStringLiteral("Label_%1").arg(poleId));
      // Converted to screen coordinates, because the properties window's frame is given in them
      // while a square's own position is relative to the map.
      const QRect marker(square->mapToGlobal(QPoint(0, 0)), square->size());
      PoleWindow* pole = ClickPole(poleId);
      QVERIFY(pole);
      const QRect frame = pole->frameGeometry();
      QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1").arg(poleId)));
      // Beside the square, not over it nor over its neighbours: the squares of the poles within
      // 100 scenery units (the map shows 2000 across its width) stay visible.
      const int reach = map->width() * 100 / 2000;
      for (const QLabel* other : Squares(map)) {
        const QRect place(other->mapToGlobal(QPoint(0, 0)), other->size());
        // The clicked square is in the list too, at distance 0, so it may not be covered either.
        // On a map 1000 pixels wide reach is 50 and neighbouring poles stand 5 pixels apart, so
        // squares up to about ten places away count.
        if (QLineF(place.center(), marker.center()).length() <= reach)
          QVERIFY2(!frame.intersects(place), qPrintable(other->objectName()));
      }
      // The window is level with the square; two pixels are allowed because QRect::center() gives
      // whole pixels.
      QVERIFY(qAbs(frame.center().y() - marker.center().y()) <= 2);
      QTest::keyClick(pole, Qt::Key_Escape);
      QVERIFY(!PoleWindow::Instance());
    }
  }

  void PoleWhoseRecordIsGoneOpensNothing() {
    MapFixture fixture;
    OpenMap(fixture);
    // The map must be drawn from the full file first, or there would be no square to click.
    QVERIFY(DrawnMap());
    WriteFile(fixture.tmp / "dane.bin", "");  // the file changed under the map
    // ClickPole also gives null when the map or the square is absent; the first message below,
    // naming PoleID 15, shows that the click was really handled.
    QVERIFY(!ClickPole(15));
    // It says so and draws anew: with no pole left the map closes, saying that the file is empty.
    QCOMPARE(fixture.feedback.messages,
             (std::vector<std::string>{
                 "W pliku dane.bin nie ma już słupa o ID 15: mapa została odświeżona.",
                 "Plik dane.bin jest pusty."}));
    QVERIFY(!MapWindow::Instance());
    // A click reported straight to the broker, now that the map is closed, must not open a
    // properties window.
    fixture.state.broker.ObjectClicked(0, QStringLiteral("Label"));
    QVERIFY(!PoleWindow::Instance());
  }
};

QTEST_MAIN(MapPoleWindowTest)
#include "map_pole_window_test.moc"
