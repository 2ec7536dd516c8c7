// Bytes from files as the windows show them: valid UTF-8 as UTF-8, else Windows-1250.
#include <QStringDecoder>
#include <QtTest>

#include "base/encoding.h"
#include "gui/widgets/display_text.h"

using namespace trelin::widgets;
using trelin::IsValidUtf8;

// Feeds raw bytes to DisplayText and compares the text that comes out. A table covers the choice
// between the two encodings, including byte runs that look like UTF-8 but break its rules, and
// checks IsValidUtf8 on the same bytes. Two further tests cover the code page itself, by the
// Polish letters and against Qt's decoder.
class DisplayTextTest : public QObject {
  Q_OBJECT
 private slots:
  void decodes_data();
  void decodes();
  void polishLettersOfTheCodePage();
  void upperHalfAgreesWithTheSystemCodec();
};

void DisplayTextTest::decodes_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("utf8");
  QTest::newRow("ASCII") << QByteArray("C:\\Sym\\scenery\\a.scn") << "C:\\Sym\\scenery\\a.scn"
                         << true;
  QTest::newRow("empty") << QByteArray() << "" << true;
  QTest::newRow("UTF-8 Polish") << QByteArray("Łódź.scn") << "Łódź.scn" << true;
  QTest::newRow("UTF-8 four bytes") << QByteArray("\xF0\x9F\x9A\x82") << "\U0001F682" << true;
  // The d is written as \x64 because a hex escape goes on over every hex digit that follows it.
  QTest::newRow("Windows-1250 Polish") << QByteArray("\xA3\xF3\x64\x9F.scn") << "Łódź.scn" << false;
  // C0 AF would spell "/" in two bytes; UTF-8 allows the shortest form only.
  QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << "ŔŻ" << false;
  QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << "í\u00A0\u20AC" << false;
  // These bytes would give U+110000, one past the last code point.
  QTest::newRow("beyond U+10FFFF")
      << QByteArray("\xF4\x90\x80\x80") << "ô\u0090\u20AC\u20AC" << false;
  QTest::newRow("cut sequence") << QByteArray("ab\xC5") << "abĹ" << false;
  QTest::newRow("lone continuation") << QByteArray("\x80x") << "\u20ACx" << false;
  // One bad byte makes the whole text Windows-1250, also its valid UTF-8 part.
  QTest::newRow("mixed") << QByteArray("ż\xBF") << "ĹĽż" << false;
  // Windows-1250 has no character at 81, so the control code of the same value is shown.
  QTest::newRow("undefined byte") << QByteArray("\x81") << "\u0081" << false;
}

void DisplayTextTest::decodes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, shown);
  QFETCH(bool, utf8);
  const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
  QCOMPARE(IsValidUtf8(view), utf8);
  QCOMPARE(DisplayText(view), shown);
}

void DisplayTextTest::polishLettersOfTheCodePage() {
  // A5 cannot start a UTF-8 character, so the whole string goes through the code page.
  const QByteArray bytes(
      "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
  QCOMPARE(DisplayText(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
           QString("ĄĆĘŁŃÓŚŹŻąćęłńóśźż"));
}

void DisplayTextTest::upperHalfAgreesWithTheSystemCodec() {
  QStringDecoder system("windows-1250");
  if (!system.isValid()) QSKIP("this Qt has no Windows-1250 codec to compare with");
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char byte = char(b);
    // A single byte from 80 up is not valid UTF-8, so each one reaches the code page table.
    const QString ours = DisplayText(std::string_view(&byte, 1));
    const QString theirs = system.decode(QByteArray(1, byte));
    if (theirs == QString(QChar::ReplacementCharacter)) continue;  // left undefined there
    QVERIFY2(ours == theirs, qPrintable(QString::number(b, 16)));
  }
}

QTEST_MAIN(DisplayTextTest)
#include "display_text_test.moc"
