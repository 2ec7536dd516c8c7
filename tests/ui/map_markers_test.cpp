// The map's markers and their event broker.
#include <QSignalSpy>
#include <memory>

#include "gui/map/map_marker.h"
#include "gui/widgets/twips.h"
#include "ui/map_test_support.h"

using trelin::gui::EventBroker;
using trelin::map::MapMarker;
using trelin::widgets::TwipsToPixels;

namespace {

// The one broker of these tests, as the program has one.
EventBroker* Broker() {
  // Made on the first call, because its parent qApp is null until QTEST_MAIN has created the
  // application; a broker built at namespace scope would come too early. The parent deletes it, so
  // no test may.
  static EventBroker* broker = new EventBroker(qApp);
  return broker;
}

// A window to draw on, shown so that visibility can be checked.
struct Canvas {
  Canvas() {
    window.resize(1200, 900);
    window.show();
  }
  QLabel* Draw(const QString& type, const QString& name, qint64 top, qint64 left,
               std::uint32_t colour = 255) {
    // Each marker has its own unique_ptr, so the raw pointer taken here stays good when the vector
    // grows. The broker is read at this moment: a test that wants another one must set it before
    // calling Draw.
    MapMarker* marker = markers.emplace_back(std::make_unique<MapMarker>(broker)).get();
    marker->SetWindow(&window);
    marker->SetContainer(&window);
    marker->Draw(type, name, top, left, 80, 80, colour);
    return marker->Label();
  }
  QWidget window;
  std::vector<std::unique_ptr<MapMarker>> markers;
  EventBroker* broker = Broker();
};

}  // namespace

// The one broker outlives each test, so a test that listens makes its own spy or subscriber, which
// hears only what is raised after its creation.
class MapMarkersTest : public QObject {
  Q_OBJECT
 private slots:
  // The number stands between the first underscore and the next one, or the end of the name; -1
  // means that no number is there.
  void IndexFromName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("index");
    QTest::newRow("marker") << "Label_15" << qint64(15);
    QTest::newRow("second underscore") << "Label_7_2" << qint64(7);
    QTest::newRow("no underscore") << "Label" << qint64(-1);
    // Held in a signed 16-bit integer, 40001 would come out as -25535.
    QTest::newRow("beyond 16 bits") << "Label_40001" << qint64(40001);
    // Cut to 32 bits, 5000000000 would come out as 705032704.
    QTest::newRow("beyond 32 bits") << "Label_5000000000" << qint64(5000000000);
    QTest::newRow("nothing after the underscore") << "Label_" << qint64(-1);
    QTest::newRow("not a number") << "Label_x" << qint64(-1);
  }
  void IndexFromName() {
    QFETCH(QString, name);
    QFETCH(qint64, index);
    QObject control;
    control.setObjectName(name);
    QCOMPARE(MapMarker::IndexFromName(&control), index);
  }

  // The colour holds red in its lowest byte, green in the second and blue in the third: 0x336699
  // gives red 0x99, green 0x66 and blue 0x33. The three spellings show that the letter case of the
  // type does not matter.
  void DrawMakesAnOpaqueSquareWithoutCaption_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("Label, red") << "Label" << 255u << QColor(255, 0, 0);
    QTest::newRow("label, green") << "label" << 65280u << QColor(0, 255, 0);
    QTest::newRow("LABEL, blue in the third byte") << "LABEL" << 16711680u << QColor(0, 0, 255);
    QTest::newRow("mixed") << "Label" << 0x336699u << QColor(0x99, 0x66, 0x33);
  }
  void DrawMakesAnOpaqueSquareWithoutCaption() {
    QFETCH(QString, type);
    QFETCH(uint, colour);
    QFETCH(QColor, expected);
    Canvas canvas;
    // A big caption font must not stretch the square.
    QFont big = canvas.window.font();
    big.setPointSize(40);
    canvas.window.setFont(big);
    // Draw takes the top before the left, in twips of 1/1440 inch: 1440 down is one inch, 2880
    // across is two. At 96 dpi the square's corner lies at x 192, y 96.
    QLabel* label = canvas.Draw(type, QStringLiteral("Label_15"), 1440, 2880, colour);
    QVERIFY(label);
    QCOMPARE(label, canvas.window.findChild<QLabel*>(QStringLiteral("Label_15")));
    QCOMPARE(label->parentWidget(), &canvas.window);
    QVERIFY(label->text().isEmpty());
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), expected);
    QVERIFY(label->isVisible());
    const int dx = label->logicalDpiX(), dy = label->logicalDpiY();
    QCOMPARE(label->geometry(), QRect(2 * dx, dy, TwipsToPixels(80, dx), TwipsToPixels(80, dy)));
  }

  void DrawWithAnotherKindCreatesNothingAndKeepsTheWindow() {
    Canvas canvas;
    // Made without Canvas::Draw, so that the same marker can be given a second call after the
    // refused one.
    MapMarker marker(Broker());
    marker.SetWindow(&canvas.window);
    marker.SetContainer(&canvas.window);
    marker.Draw(QStringLiteral("TextBox"), QStringLiteral("Label_3"), 0, 0, 80, 80, 255);
    QVERIFY(!marker.Label());
    QVERIFY(canvas.window.findChildren<QLabel*>().isEmpty());
    // The window and the container are still set: a label can be drawn with them.
    marker.Draw(QStringLiteral("Label"), QStringLiteral("Label_3"), 0, 0, 80, 80, 255);
    QVERIFY(marker.Label());
    QCOMPARE(marker.Label()->parentWidget(), &canvas.window);
  }

  void DrawWithoutWindowCreatesNothing() {
    MapMarker marker(Broker());
    marker.Draw(QStringLiteral("Label"), QStringLiteral("Label_3"), 0, 0, 80, 80, 255);
    QVERIFY(!marker.Label());
  }

  void PlacesBeyondSixteenBits() {
    Canvas canvas;
    QLabel* label =
        canvas.Draw(QStringLiteral("Label"), QStringLiteral("Label_40001"), 36000, 40000);
    QCOMPARE(label->x(), TwipsToPixels(40000, label->logicalDpiX()));
    QCOMPARE(label->y(), TwipsToPixels(36000, label->logicalDpiY()));
    // Rules out a coordinate clamped to 16 bits: at 96 dpi 32767 twips end at pixel 2184, while
    // 40000 lie near 2666. That is outside the 1200 pixel window, which does not matter for the
    // position.
    QVERIFY(label->x() > 32767 * label->logicalDpiX() / 1440);
  }

  void ClickRaisesClickAtOnceWithTheMarkersIndex() {
    Canvas canvas;
    QLabel* label = canvas.Draw(QStringLiteral("Label"), QStringLiteral("Label_15"), 0, 0);
    QSignalSpy clicks(Broker(), &EventBroker::Click);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);  // delivered before mouseClick returned
    QCOMPARE(clicks[0][0].value<qint64>(), qint64(15));
    QCOMPARE(clicks[0][1].toString(), QStringLiteral("Label"));
    // A right click, or a press that is released elsewhere, is no click.
    QTest::mouseClick(label, Qt::RightButton);
    QTest::mousePress(label, Qt::LeftButton);
    // The point is relative to the label, so the release is sent to the label but lies outside its
    // square.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-20, -20));
    QCOMPARE(clicks.size(), 1);
  }

  void MarkersOnTwoWindowsReportToTheOneBroker() {
    Canvas first, second;
    QLabel* a = first.Draw(QStringLiteral("Label"), QStringLiteral("Label_40001"), 0, 0);
    QLabel* b = second.Draw(QStringLiteral("Label"), QStringLiteral("Label_7"), 0, 0);
    QList<qint64> heard;
    QObject subscriber;
    // The broker lives on after this test, while the lambda refers to a local list. With
    // subscriber as the context object the connection ends when subscriber is destroyed, and that
    // happens before heard goes, since heard was declared first.
    QObject::connect(Broker(), &EventBroker::Click, &subscriber,
                     [&](qint64 index, const QString&) { heard.push_back(index); });
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(heard, (QList<qint64>{40001, 7}));
  }

  void ObjectChangedRaisesChanged() {
    QSignalSpy changes(Broker(), &EventBroker::Changed);
    QSignalSpy clicks(Broker(), &EventBroker::Click);
    Broker()->ObjectChanged(9, QStringLiteral("Label"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].value<qint64>(), qint64(9));
    QCOMPARE(clicks.size(), 0);
  }

  void ClickWithoutBrokerDoesNothing() {
    Canvas canvas;
    canvas.broker = nullptr;
    QLabel* label = canvas.Draw(QStringLiteral("Label"), QStringLiteral("Label_15"), 0, 0);
    // Listens to the shared broker, which this marker was not given, to show that the marker does
    // not fall back on it.
    QSignalSpy clicks(Broker(), &EventBroker::Click);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(clicks.size(), 0);
  }
};

QTEST_MAIN(MapMarkersTest)
#include "map_markers_test.moc"
