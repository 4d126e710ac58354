/*
 * Checks the text helpers: cleaning markup and file names, recognising scripts and patterns,
 * converting widths and kana, comparing, and formatting values. Further tests cover composed
 * characters, where positions count what a reader sees as one character, and dates, which are
 * formatted in a given zone or turned into section titles. The functions are called with literals
 * and share no fixture.
 */
#include "foundation/strings.h"

#include <gtest/gtest.h>

#include <QRectF>

#include "foundation/composed_characters.h"
#include "foundation/dates.h"
#include "tests/support/qt_main/printers.h"

namespace pg::strings {
namespace {

TEST(Strings, CleanMarkupAndFileNames) {
    // Unknown entities and a lone ampersand stay as they are.
    EXPECT_EQ(stringReplacingHtmlSpecialCharacters("&lt;a&#62; &ndash; &euro; &unknown; &"), "<a> - € &unknown; &");
    // The text is replaced in a single pass: &amp;lt; becomes &lt; and is not decoded again to a
    // bracket.
    EXPECT_EQ(stringReplacingHtmlSpecialCharacters("&amp;lt; &#38;#60;"), "&lt; &#60;");
    // Empty brackets and a bracket that is never closed are not tags and remain.
    EXPECT_EQ(stringByStrippingHTMLTags("<p a='1'>x <> <b>y</b></p> <"), "x <> y <");
    EXPECT_EQ(stringReplacingInvalidFileNameCharacters(R"(a/b:c\*?"<>|.txt)"), "a_b_c_______.txt");
    // Both characters of the line break become a space, hence two.
    EXPECT_EQ(stringByReplacingNewLine("a\r\nb"), "a  b");
    EXPECT_EQ(stringByTrimmingInvisibleChar(" \t\na b\r\n"), "a b");
}

TEST(Strings, TellScriptsApart) {
    EXPECT_TRUE(isCJK(u"a한") && isCJK(u"ｶ") && isCJK(u"中") && hasJapanese(u"漢カ") && isThai(u"aก") &&
                hasKorean(u"ㄱ"));
    // Punctuation and full-width Latin letters are not CJK, and Kanji alone do not make a text
    // Japanese: that takes kana.
    EXPECT_FALSE(isCJK(u"、") || isCJK(u"Ａ") || isCJK(u"") || hasJapanese(u"漢字"));
    EXPECT_TRUE(isSymbolCharacter(u'、') && isSymbolCharacter(u' ') && isAlphabetCharacter(u'9'));
    EXPECT_TRUE(hasInvalidCharacter(u"a\uFFFF") && !hasInvalidCharacter(u"a\uFFFD\uFFFE"));
}

TEST(Strings, MatchWholePatterns) {
    for (const char* url :
         {"http://a.b", "https://my-site.example:8080/a/b?c=d&e=(f)#g", "http://host/", "http://é.fr"})
        EXPECT_TRUE(isURL(QString(url))) << url;
    for (const char* other : {"http://host", "ftp://a.b", "http://a.b:", "http://a.b c", " http://a.b", ""})
        EXPECT_FALSE(isURL(QString(other))) << other;
    // A matcher that backtracks would never come back from these.
    EXPECT_FALSE(isURL(QString("http://" + QString(100'000, u'1') + ' ')));
    EXPECT_FALSE(isURL(QString("http://" + QString(100'000, u'|') + ' ')));

    EXPECT_TRUE(isEmail("a.b+c@example.org") && isGUID(GUID()) && isGUID('{' + GUID()));
    // In many pattern languages an end anchor also matches before a final newline; here that
    // newline has to make the address invalid.
    EXPECT_FALSE(isEmail("a@example.org\n") || isEmail("a@example") || isGUID(GUID() + '0'));
}

TEST(Strings, ConvertWidthsAndKana) {
    // The two options split the work: this one leaves the brackets and the ideographic space
    // alone, the next converts just those, and All does both.
    EXPECT_EQ(semiShapedString("Ａ１（\u3000）中", Shaping::LettersAndDigits), "A1（\u3000）中");
    EXPECT_EQ(semiShapedString("Ａ１（\u3000）中", Shaping::SignsAndSpace), "Ａ１( )中");
    EXPECT_EQ(fullShapedString("A1( ~", Shaping::LettersAndDigits), "Ａ１( ~");
    EXPECT_EQ(fullShapedString("A1( ~", Shaping::All), "Ａ１（\u3000～");
    // Characters without a counterpart in the other script, such as ゟ here and ヷ below, pass
    // through unchanged.
    EXPECT_EQ(katakanaString("ぁゔゟー"), "ァヴゟー");
    EXPECT_EQ(hiraganaString("カヶヷ"), "かゖヷ");
}

TEST(Strings, CountCompareAndEncode) {
    // Matches do not overlap: "aaaAa" holds "aa" once at 0, and ignoring case a second time at 2.
    EXPECT_EQ(countOccurrencesOf(u"aaaAa", u"aa"), 1);
    EXPECT_EQ(countOccurrencesOf(u"aaaAa", u"aa", Qt::CaseInsensitive), 2);
    // By code point B would come before a. The comparison goes by letter first and lets case
    // decide between equal words, capitals ahead.
    EXPECT_LT(unicodeCompare(u"apple", u"Banana"), 0);
    EXPECT_LT(unicodeCompare(u"Apple", u"apple"), 0);
    // The odd last digit is dropped, leaving the bytes 0A and FF.
    EXPECT_EQ(stringWithData(hexToData(u"0aFF1")), "0AFF");
    EXPECT_EQ(stringWithPoint(QPointF(1.5, -2)), "(x:1.500000 y:-2.000000)");
    EXPECT_EQ(stringWithRect(QRectF(1, 2, 3, 4.25)), "(x:1.000000 y:2.000000 w:3.000000 h:4.250000)");
    EXPECT_EQ(stringWithSize(QSizeF(0, 7)), "(w:0.000000 h:7.000000)");
    EXPECT_EQ(stringWithInteger(-9'000'000'000), "-9000000000");
}

TEST(ComposedCharacters, KeepMarksAndSurrogatesTogether) {
    // Five UTF-16 units but three characters: e with its accent, x, and a surrogate pair.
    // Character 1 therefore starts at unit 2.
    const QString text = "e\u0301x😀";
    EXPECT_EQ(characterCount(text), 3);
    EXPECT_EQ(characterCount(""), 0);
    EXPECT_EQ(rangeOfStringAtUTF32Index(text, 1), (TextRange{2, 1}));
    EXPECT_EQ(substringWithUTF32Range(text, {1, 2}), "x😀");
    EXPECT_EQ(swappedString(text, 0, 2), "😀xe\u0301");
    // The e takes one byte, its accent two and x one, so byte 4 starts character 2. Byte 5 lies
    // inside the emoji and has no index, and character 3 is already past the end.
    EXPECT_EQ(utf32IndexFromUTF8Index(text, 4), 2);
    EXPECT_EQ(utf32IndexFromUTF8Index("ที่x", 3), 3);
    EXPECT_FALSE(rangeOfStringAtUTF32Index(text, 3) || swappedString(text, 0, 3) || utf32IndexFromUTF8Index(text, 5));
}

TEST(Dates, FormatAndParseInAZone) {
    const QTimeZone taipei(8 * 3600);
    // Eight hours ahead, 17:30 on 31 January is 01:30 on 1 February, so the zone changes the month
    // as well as the hour. Parsing must undo this and read the year 24 as 2024.
    const QDateTime date(QDate(2024, 1, 31), QTime(17, 30, 5, 40), Qt::UTC);
    const QString format = "yy/MM/dd 'at' HH:mm:ss:SSS";
    EXPECT_EQ(dates::stringWithFormat(date, format, taipei), "24/02/01 at 01:30:05:040");
    EXPECT_EQ(dates::dateFromString("24/02/01 at 01:30:05:040", format, taipei), date);
    EXPECT_FALSE(dates::dateFromString("2024/13/01", dates::kDayFormat));
}

TEST(Dates, SectionTitlesGrowCoarserWithDistance) {
    const auto title = [](int month, int day, const QString& separator = {}) {
        // Today is passed in as 10 May 2024, so the titles do not depend on when the test runs.
        return dates::sectionTitle(QDate(2024, month, day).startOfDay(), separator, QDate(2024, 5, 10));
    };
    QLocale::setDefault(QLocale::c());
    // Two days back still shows the day, three days back falls to "This Month", and an earlier
    // month shows just year and month. Four days ahead also keeps the day. An empty separator
    // means dots.
    EXPECT_EQ(title(5, 8), "2024.05.08");
    EXPECT_EQ(title(5, 14, "/"), "2024/05/14");
    EXPECT_EQ(title(5, 7), "This Month");
    EXPECT_EQ(title(4, 9), "2024.04");
}

}  // namespace
}  // namespace pg::strings
