// The help window's re-layout rule: controls keep their distances to the edges; a size that
// leaves a control no width or height, or makes two controls overlap, is refused.
#include <QtTest>

#include "gui/help/anchored_layout.h"

using trelin::help::AnchoredLayout;
using trelin::help::ControlPlace;
using Outcome = AnchoredLayout::Outcome;

// Checks the layout rule on plain numbers, with no window: a test records control places with a
// client size, asks Relayout for a decision on some client size, and compares the outcome and the
// places handed back. The slots ending in _data fill a table, and QtTest runs the slot of the same
// name once for each row. ControlPlace travels through such tables inside a QVariant, which is why
// it is declared as a metatype here.
Q_DECLARE_METATYPE(ControlPlace)

class AnchoredLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void oneControlKeepsItsDistances_data();
  void oneControlKeepsItsDistances();
  void pairsOverlapUnlessApartOnOneAxis_data();
  void pairsOverlapUnlessApartOnOneAxis();
  void nothingHappensWhileRestoring();
  void unrecordedTableStretchesOverTheClientArea();
  void tableHasRoomFor101Controls();
};

// A control at 10, 20 of 60 x 50 in a client area of 100 x 100: gaps 30 right and 30 below.
void AnchoredLayoutTest::oneControlKeepsItsDistances_data() {
  // QFETCH looks the columns up by these names and types, so a renamed column must be renamed in
  // the test slot too.
  QTest::addColumn<QSizeF>("client");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<ControlPlace>("place");
  QTest::newRow("same size") << QSizeF(100, 100) << true << ControlPlace{10, 20, 60, 50};
  QTest::newRow("larger") << QSizeF(300, 150) << true << ControlPlace{10, 20, 260, 100};
  // The width left is the client's less both gaps: 41 - 10 - 30 = 1, the smallest whole width
  // accepted. One unit less gives 0 and is refused in the next row.
  QTest::newRow("one unit wide") << QSizeF(41, 100) << true << ControlPlace{10, 20, 1, 50};
  QTest::newRow("width exactly left + right gap") << QSizeF(40, 100) << false << ControlPlace{};
  QTest::newRow("height exactly top + bottom gap") << QSizeF(100, 50) << false << ControlPlace{};
  QTest::newRow("narrower than the gaps") << QSizeF(10, 100) << false << ControlPlace{};
}

void AnchoredLayoutTest::oneControlKeepsItsDistances() {
  QFETCH(QSizeF, client);
  QFETCH(bool, accepted);
  QFETCH(ControlPlace, place);
  AnchoredLayout layout;
  layout.Record({{10, 20, 60, 50}}, 100, 100);
  const auto& row = layout.LayoutTable[0];
  QCOMPARE(row[AnchoredLayout::kRightGap], 30.f);
  QCOMPARE(row[AnchoredLayout::kBottomGap], 30.f);
  const AnchoredLayout::Decision d =
      layout.Relayout(1, float(client.width()), float(client.height()));
  QCOMPARE(d.outcome, accepted ? Outcome::Accepted : Outcome::Refused);
  // A refusal hands back no places, so the empty ControlPlace of the refused rows is not compared
  // with anything.
  if (!accepted) {
    QVERIFY(d.places.empty());
    return;
  }
  QCOMPARE(d.places.size(), 1u);
  const ControlPlace& p = d.places[0];
  // As rectangles, all four numbers are compared and printed by one check.
  QCOMPARE(QRectF(p.left, p.top, p.width, p.height),
           QRectF(place.left, place.top, place.width, place.height));
}

void AnchoredLayoutTest::pairsOverlapUnlessApartOnOneAxis_data() {
  QTest::addColumn<ControlPlace>("second");
  QTest::addColumn<bool>("accepted");
  // The first control is always 10, 10, 30 x 30 (it ends at 40 on both axes).
  QTest::newRow("side by side with a gap") << ControlPlace{41, 10, 30, 30} << true;
  // Touching counts as overlapping: the first control ends at 10 + 30 = 40, so a second one
  // starting at 40 is refused and one starting at 41 passes.
  QTest::newRow("touching side by side") << ControlPlace{40, 10, 30, 30} << false;
  QTest::newRow("touching one above the other") << ControlPlace{10, 40, 30, 30} << false;
  QTest::newRow("below with a gap, overlapping across") << ControlPlace{20, 41, 30, 30} << true;
  QTest::newRow("diagonal, apart on both axes") << ControlPlace{50, 50, 20, 20} << true;
  QTest::newRow("inside the first") << ControlPlace{15, 15, 5, 5} << false;
  QTest::newRow("touching at a corner") << ControlPlace{40, 40, 20, 20} << false;
}

void AnchoredLayoutTest::pairsOverlapUnlessApartOnOneAxis() {
  QFETCH(ControlPlace, second);
  QFETCH(bool, accepted);
  AnchoredLayout layout;
  layout.Record({{10, 10, 30, 30}, second}, 100, 100);
  // The client size is the recorded one, so both controls keep their places and sizes and the
  // overlap alone decides.
  const AnchoredLayout::Decision d = layout.Relayout(2, 100, 100);
  QCOMPARE(d.outcome, accepted ? Outcome::Accepted : Outcome::Refused);
  QCOMPARE(d.places.size(), accepted ? 2u : 0u);
}

void AnchoredLayoutTest::nothingHappensWhileRestoring() {
  AnchoredLayout layout;
  layout.Record({{10, 20, 60, 50}}, 100, 100);
  layout.Restoring = true;
  // Width 40 leaves the control 40 - 10 - 30 = 0 and would be refused without the flag; Restoring
  // has to win over the size rule.
  for (float width : {100.f, 40.f, 0.f}) {
    const AnchoredLayout::Decision d = layout.Relayout(1, width, 100);
    QCOMPARE(d.outcome, Outcome::Unchanged);
    QVERIFY(d.places.empty());
  }
}

void AnchoredLayoutTest::unrecordedTableStretchesOverTheClientArea() {
  AnchoredLayout layout;
  const AnchoredLayout::Decision d = layout.Relayout(1, 640, 480);
  QCOMPARE(d.outcome, Outcome::Accepted);
  QCOMPARE(QRectF(d.places[0].left, d.places[0].top, d.places[0].width, d.places[0].height),
           QRectF(0, 0, 640, 480));
  // Two controls stretched alike overlap: the all-zero table only serves a single control.
  QCOMPARE(layout.Relayout(2, 640, 480).outcome, Outcome::Refused);
}

void AnchoredLayoutTest::tableHasRoomFor101Controls() {
  // 101 controls in a row, each 1 wide with a gap of 1; the 102nd has no row and is ignored.
  std::vector<ControlPlace> controls;
  for (int i = 0; i < 102; ++i) controls.push_back({float(2 * i), 0, 1, 10});
  AnchoredLayout layout;
  layout.Record(controls, 300, 10);
  // Control i starts at 2 * i, so the last row, index 100, holds 200.
  QCOMPARE(layout.LayoutTable[100][AnchoredLayout::kLeft], 200.f);
  const AnchoredLayout::Decision d = layout.Relayout(102, 300, 10);
  QCOMPARE(d.outcome, Outcome::Accepted);
  QCOMPARE(d.places.size(), 101u);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well.
QTEST_MAIN(AnchoredLayoutTest)
#include "anchored_layout_test.moc"
