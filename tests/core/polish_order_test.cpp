// Names in the order of the Polish alphabet, whatever their encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/encoding.h"
#include "base/polish_order.h"

namespace trelin {
namespace {

// Windows-1250 bytes of a few Polish letters.
constexpr const char* kL = "\xA3";   // Ł
constexpr const char* kz = "\xBF";   // ż
constexpr const char* kZx = "\x8F";  // Ź

TEST(PolishOrder, SortsByThePolishAlphabet) {
  struct Case {
    const char* name;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      // A signed-byte compare put the Polish initials before "aaa".
      {"Polish initials after the Latin ones", {"aaa.scn", "Łódź.scn", "Żyrardów.scn"}},
      {"each letter after its base",
       {"a.scn", "ą.scn", "b.scn", "c.scn", "ć.scn", "e.scn", "ę.scn", "l.scn", "ł.scn", "n.scn",
        "ń.scn", "o.scn", "ó.scn", "s.scn", "ś.scn", "z.scn", "ź.scn", "ż.scn"}},
      {"whole names, not first bytes", {"ab.scn", "ąa.scn", "łaska.scn", "mama.scn"}},
      {"case ignored", {"alfa.scn", "Beta.scn", "ćma.scn", "Ćwierć.scn", "delta.scn"}},
      {"q v x in their Latin places",
       {"p.scn", "q.scn", "r.scn", "u.scn", "v.scn", "w.scn", "x.scn", "y.scn", "z.scn"}},
      {"digits and signs before letters", {"1.scn", "9.scn", "_x.scn", "a.scn"}},
      {"a shorter name first", {"linia.scn", "linia2.scn", "liniaa.scn"}},
      {"alike names by their bytes", {"LINIA.scn", "Linia.scn", "linia.SCN", "linia.scn"}},
      {"Windows-1250 and UTF-8 alike",
       {"kolej.scn", "Łomża.scn", std::string(kL) + "\xF3" + "d\x9F.scn", "Źródła.scn",
        std::string(kZx) + "r\xF3" + "d\xB3" + "o.scn", std::string(kz) + "aba.scn"}},
      {"other letters after the alphabet", {"zzz.scn", "żaba.scn", "ähnlich.scn", "émile.scn"}},
  };
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int round = 0; round < 5; ++round) {
      std::vector<std::string> names = c.sorted;
      std::shuffle(names.begin(), names.end(), random);
      SortPolish(names);
      EXPECT_EQ(names, c.sorted);
    }
    for (std::size_t i = 0; i + 1 < c.sorted.size(); ++i) {
      EXPECT_TRUE(PolishLess(c.sorted[i], c.sorted[i + 1])) << c.sorted[i];
      EXPECT_FALSE(PolishLess(c.sorted[i + 1], c.sorted[i])) << c.sorted[i];
    }
  }
}

TEST(PolishOrder, IsTotalAndStrict) {
  EXPECT_FALSE(PolishLess("a.scn", "a.scn"));
  EXPECT_FALSE(PolishLess("", ""));
  EXPECT_TRUE(PolishLess("", "a"));
  // Two spellings of one letter (UTF-8 and Windows-1250) are told apart by their bytes.
  EXPECT_NE(PolishLess("\xA3.scn", "Ł.scn"), PolishLess("Ł.scn", "\xA3.scn"));
}

TEST(Encoding, DecodesUtf8OrElseWindows1250) {
  EXPECT_EQ(DecodeText("Łódź"), U"Łódź");
  EXPECT_EQ(DecodeText("\xA3\xF3\x64\x9F"), U"Łódź");
  // One bad byte makes the whole text Windows-1250.
  EXPECT_EQ(DecodeText("ż\xBF"), U"ĹĽż");
  EXPECT_TRUE(IsValidUtf8("Żyrardów"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
}

TEST(Encoding, PlainLettersReadEitherEncodingAlike) {
  struct Case {
    const char* name;
    std::string text, plain;
  } cases[] = {
      {"UTF-8", "[Ścieżka dostępu]", "[sciezka dostepu]"},
      {"Windows-1250",
       "[\x8C"
       "cie\xBFka dost\xEApu]",
       "[sciezka dostepu]"},
      {"every Polish letter", "ĄĆĘŁŃÓŚŹŻąćęłńóśźż", "acelnoszzacelnoszz"},
      {"ASCII in any case", "Widocznosc=UNVIS", "widocznosc=unvis"},
      {"other letters stay", "Straße", "straße"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlainLetters(c.text), c.plain);
  }
}

// Every byte of the code page's upper half comes back from its UTF-8: the names of a trelin.ini
// saved as UTF-8 match the sceneries' bytes exactly.
TEST(Encoding, Cp1250FromUtf8IsTheCodePageBack) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    bool lossy = false;
    EXPECT_EQ(Cp1250FromUtf8(EncodeUtf8(DecodeText(byte)), &lossy), byte) << b;
    EXPECT_FALSE(lossy);
  }
  EXPECT_EQ(Cp1250FromUtf8("słupy/słup.inc"), "s\xB3upy/s\xB3up.inc");
  // Bytes that are no UTF-8 stay; a character the code page lacks is a "?", and said so.
  EXPECT_EQ(Cp1250FromUtf8("\xB3up"), "\xB3up");
  bool lossy = false;
  EXPECT_EQ(Cp1250FromUtf8("a漢b", &lossy), "a?b");
  EXPECT_TRUE(lossy);
}

TEST(Encoding, MixedTextReadsEachPartInItsEncoding) {
  // The program's UTF-8 words around a scenery's Windows-1250 name, as install says it.
  EXPECT_EQ(Utf8FromMixed("dołączono go do scenerii Krak\xF3w.scn."),
            "dołączono go do scenerii Kraków.scn.");
  EXPECT_EQ(Utf8FromMixed("Łódź"), "Łódź");
  EXPECT_EQ(Utf8FromMixed("\xA3\xF3\x64\x9F"), "Łódź");
  EXPECT_EQ(Utf8FromMixed(""), "");
}

TEST(Encoding, FoldedTextTellsNamesApartAsAUserCan) {
  EXPECT_EQ(FoldedText("ŻYRARDÓW.SCN"), FoldedText("żyrardów.scn"));
  EXPECT_EQ(FoldedText("\xAFyrard\xF3w.scn"), FoldedText("Żyrardów.scn"));
  EXPECT_EQ(FoldedText("ĄĆĘŁŃÓŚŹŻ"), FoldedText("ąćęłńóśźż"));
  EXPECT_NE(FoldedText("Żyrardow.scn"), FoldedText("Żyrardów.scn"));
}

}  // namespace
}  // namespace trelin
