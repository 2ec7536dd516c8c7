// The help window: the screen's size, one read-only text box over the whole client area, the
// refusal of sizes that the layout cannot take, and the manual it holds.
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

#include "base/version.h"
#include "gui/help/help_window.h"
#include "gui/help/manual.h"

using trelin::help::HelpWindow;
using trelin::help::ManualText;

// Opens a real HelpWindow in each of the window tests and looks at it from outside: its geometry,
// the text box found by object name, key presses, and the layout object behind Layout(). The last
// test needs no window and reads ManualText() itself, checking line ends, size, the order of the
// sections and the phrases that must occur. A change to the manual's wording or line breaks can
// therefore fail here without any change to the window.
class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void opensAtTheScreensSizeFilledByTheText();
  void textCanBeSelectedAndCopiedButNotEdited();
  void escapeClosesIt();
  void sizeWithoutRoomForTheTextGoesBack();
  void manualFollowsItsOutline();
};

namespace {

// Stops the whole program when the box is missing, so the callers can use the pointer without a
// check.
QPlainTextEdit* TextBox(HelpWindow& help) {
  auto* text = help.findChild<QPlainTextEdit*>("Text1");
  if (!text) qFatal("no Text1");
  return text;
}

}  // namespace

void HelpWindowTest::opensAtTheScreensSizeFilledByTheText() {
  HelpWindow help;
  // The screen's available area, the frame included once the window is shown.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QCOMPARE(help.geometry(), screen);  // no frame before it is shown
  QCOMPARE(TextBox(help)->geometry(), help.rect());
  help.show();
  // Once shown, the frame counts too: the client area has to shrink by the frame for the outer
  // size to stay the screen's, and the text box has to follow it.
  QCOMPARE(help.frameGeometry(), screen);
  QCOMPARE(TextBox(help)->geometry(), help.rect());
  QCOMPARE(help.objectName(), QString("Frmhelp"));
  QCOMPARE(help.windowTitle(), QString("Pomoc"));
  QVERIFY(help.isModal());
  // Equal limits mean a fixed size, so the user cannot drag the window to another one.
  QCOMPARE(help.minimumSize(), help.maximumSize());
  QVERIFY(!(help.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QPlainTextEdit* text = TextBox(help);
  QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
  // This is the family asked for, not the one the system may put in its place, so the check holds
  // on machines without the font.
  QCOMPARE(text->font().families().value(0), QString("MS Sans Serif"));
  QCOMPARE(text->font().pointSizeF(), 12.0);
  // Zero distances to all four edges make the text box cover the client area at any accepted size.
  QCOMPARE(help.Layout().LayoutTable[0], (std::array<float, 4>{0, 0, 0, 0}));
  // The version of the build heads the manual.
  const QString top = QString("Trelin ") + trelin::kVersion + "\n\n";
  QVERIFY(QString(trelin::kVersion).contains('.'));
  // 58 is the length of the two lines after the version: 46 characters, one line end and 11
  // characters. It counts characters of the QString, not bytes, so the Polish letters count once.
  // The box gives line ends back as a bare \n.
  QCOMPARE(text->toPlainText().left(top.size() + 58),
           top + "Program służy do drutowania słupów w scenerii.\nInstrukcja:");
}

void HelpWindowTest::escapeClosesIt() {
  HelpWindow help;
  help.show();
  QTest::keyClick(&help, Qt::Key_Escape);
  QVERIFY(!help.isVisible());
}

void HelpWindowTest::textCanBeSelectedAndCopiedButNotEdited() {
  HelpWindow help;
  help.show();
  QPlainTextEdit* text = TextBox(help);
  const QString before = text->toPlainText();
  // The keys go to the text box itself, so the unchanged text shows that the box refuses them, not
  // that they went elsewhere.
  text->setFocus();
  QTest::keyClicks(text, "abc");
  QTest::keyClick(text, Qt::Key_Delete);
  QTest::keyClick(text, Qt::Key_Backspace);
  QCOMPARE(text->toPlainText(), before);
  text->selectAll();
  text->copy();
  QCOMPARE(QGuiApplication::clipboard()->text(), before);
  text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
  // The bar can leave 0 only when the text is taller than the box, so this also shows that there
  // is something to scroll.
  QVERIFY(text->verticalScrollBar()->value() > 0);
}

void HelpWindowTest::sizeWithoutRoomForTheTextGoesBack() {
  HelpWindow help;
  help.show();
  const QSize saved = help.size();
  // With all distances 0 the text box gets the width 0 - 0 - 0 = 0, which the layout refuses; the
  // window must then return to its former size by itself.
  help.setFixedSize(0, saved.height());  // the text box would get no width
  QCOMPARE(help.size(), saved);
  QCOMPARE(TextBox(help)->geometry(), help.rect());
  // While Restoring is set the layout answers Unchanged to every size, so a flag left on would
  // keep the text box from following the next resize.
  QVERIFY(!help.Layout().Restoring);
  help.setFixedSize(saved.width() / 2, saved.height() / 2);  // a size it can take
  QCOMPARE(TextBox(help)->geometry(), QRect(0, 0, saved.width() / 2, saved.height() / 2));
  // An accepted size becomes the one that a later refusal goes back to.
  QCOMPARE(help.Layout().SavedWidth, float(saved.width() / 2));
}

void HelpWindowTest::manualFollowsItsOutline() {
  const QString manual = QString::fromUtf8(ManualText());
  QVERIFY(manual.startsWith("Program służy do drutowania słupów w scenerii.\r\nInstrukcja:\r\n"));
  QVERIFY(manual.endsWith("\r\n"));
  // Equal counts of \n, \r and \r\n mean that no line end stands alone as half a pair.
  QCOMPARE(manual.count("\n"), manual.count("\r\n"));
  QCOMPARE(manual.count("\r"), manual.count("\r\n"));
  const qsizetype lines = manual.count("\r\n");
  // The outline's 213 lines and 14,600 characters, and what the program offers beyond it (a
  // manual embedded twice or cut short would leave these bounds).
  QVERIFY2(lines >= 200 && lines <= 1000, qPrintable(QString::number(lines)));
  QVERIFY2(manual.size() >= 13500 && manual.size() <= 80000,
           qPrintable(QString::number(manual.size())));
  // The five sections in their order.
  const char* const titles[] = {"I. Czynności przygotowawcze", "II. Funkcje programu:",
                                "III. Przygotowanie pliku konfiguracyjnego (sekcje):",
                                "IV. Skrócony opis algorytmu wyszukującego sąsiadów danego slupa.",
                                "V. Specyfikacja programu:"};
  qsizetype at = 0;
  for (const char* title : titles) {
    // A title must fill a whole line, and the search starts at the title found before, so a
    // section out of order is not found. The -1 of a failed search also fails the check that
    // follows.
    const qsizetype found = manual.indexOf("\r\n" + QString::fromUtf8(title) + "\r\n", at);
    QVERIFY2(found > at, title);
    at = found;
  }
  // What the user is told and the other parts of the program rely on.
  const char* const facts[] = {"trelin.exe",
                               "trelin.ini",
                               "trelin.scm",
                               "dane.bin",
                               "[Sciezka dostepu]",
                               "[Konfiguracja slupow]",
                               "[Dobor sasiadow wedlug torow]",
                               "dane.rol",
                               "Drutuj scenerię",
                               "Drutuj",
                               "Usuń trelin",
                               "Oblicz",
                               ">>",
                               "mniejszej niż 4",
                               "10000 10000",
                               "od 0 do 0.2",
                               "od 0 do 1.5",
                               "powiększonymi\r\n   o 1",
                               "najwyżej 500 typów",
                               "najwyżej 5000\r\n  konfiguracji",
                               "Obrot=",
                               "Litera P",
                               "Dobre sparowanie izolatorów",
                               "Złe sparowanie izolatorów",
                               "zalecana wartość to 5",
                               "Przerwij",
                               "Cofnij",
                               "Wstaw do scenerii",
                               "include trelin.scm end",
                               ".sbt",
                               "Nie wybrano scenerii.",
                               "build/default/bin",
                               "Tab",
                               "7) Plan scenerii.",
                               "%LOCALAPPDATA%\\Trelin",
                               "Folder programu Trelin",
                               "Zapisz widok...",
                               "trelin-cli plan",
                               "9) Elektryfikacja torów.",
                               "trelin-maszty.scm",
                               "[Elektryfikacja]",
                               "8) Sieć trakcyjna.",
                               "[Siec trakcyjna]",
                               "trelin-cli problems 4"};
  // Case is ignored, but spaces and line ends are not: some phrases run over a line end, so
  // wrapping those lines of the manual differently makes them fail.
  for (const char* fact : facts)
    QVERIFY2(manual.contains(QString::fromUtf8(fact), Qt::CaseInsensitive), fact);
  // The program as built: no setting of the system's decimal separator, no fixed folder.
  QVERIFY(!manual.contains(QString::fromUtf8("ustaw kropkę jako separator")));
  QVERIFY(!manual.contains(QString::fromUtf8("na przykład C:\\Trelin\\")));
  // The line end in front keeps "1) [" from being found inside "11) [".
  for (int section = 1; section <= 20; ++section)
    QVERIFY(manual.contains(QString("\r\n%1) [").arg(section)));
  // The functions of chapter II are numbered 1) to 9), each number once.
  const qsizetype second = manual.indexOf(QString::fromUtf8("\r\nII. Funkcje programu:"));
  // Other chapters number their items in the same way, so the count is made on the text between
  // the two headings only.
  const qsizetype third = manual.indexOf("\r\nIII. ");
  const QString functions = manual.mid(second, third - second);
  for (int n = 1; n <= 10; ++n)
    QCOMPARE(functions.count(QString("\r\n%1) ").arg(n)), n <= 9 ? 1 : 0);
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
