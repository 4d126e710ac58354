/*
 * Checks how text is filed under the section titles of an index style, how readings are found for
 * Hanja and Kanji, and how characters convert between Chinese forms. Most cases call static
 * functions of VXIndexingController with a table of inputs and expected titles. The dictionary
 * test instead builds a small binary file byte by byte, maps it and asks for readings directly.
 * One test changes the default locale of the whole process and has to put it back.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "base/byte_writer.h"
#include "base/files.h"
#include "foundation/indexing/index_letters.h"
#include "foundation/indexing/kana_dictionary.h"
#include "foundation/indexing_controller.h"
#include "foundation/strings.h"
#include "tests/support/qt_main/printers.h"
#include "tests/support/temp_dir.h"

namespace pg {
namespace {

using enum IndexStyle;

TEST(Indexing, FilesAWordUnderItsSection) {
    // Leading spaces and punctuation are skipped, so "(zebra)" goes under Z, and text without a
    // section in the style goes under "#". Folding depends on the style: "Äpfel" is under A in
    // Latin but under its own Ä in Swedish. The Strokes titles end at 28, so 鸞 with its 30 strokes
    // falls to "#". A Thai vowel written before its consonant is passed over: เมือง is filed under
    // ม, while เ alone has no consonant to file by.
    const std::tuple<IndexStyle, QString, QString> cases[] = {
        {Latin, "  Äpfel", "A"},
        {Latin, "(zebra)", "Z"},
        {Latin, "ß", "S"},
        {Latin, "1st", "#"},
        {Latin, "...", "#"},
        {Swedish, "Äpfel", "Ä"},
        {Swedish, "Élan", "E"},
        {Swedish, "élan", "E"},
        {Pinyin, "中国", "Z"},
        {Pinyin, "一", "Y"},
        {Pinyin, "七", "Q"},
        {Pinyin, "China", "#"},
        {Zhuyin, "中", "ㄓ"},
        {Zhuyin, "一", "ㄧ"},
        {Zhuyin, "雨", "ㄩ"},
        {Zhuyin, "安", "ㄢ"},
        {Zhuyin, "ㄆ", "ㄆ"},
        {Strokes, "一", "1"},
        {Strokes, "漢", "14"},
        {Strokes, "鸞", "#"},
        {Strokes, "a", "#"},
        {Japanese, "カタカナ", "か"},
        {Japanese, "ﾕ", "ゆ"},
        {Japanese, "学校", "か"},
        {Japanese, "東京", "と"},
        {Hangul, "한국", "ᄒ"},
        {Hangul, "韓", "ᄒ"},
        {Hangul, "\uF900", "ᄀ"},
        {Hangul, "ﾡ", "ᄀ"},
        {Thai, "เมือง", "ม"},
        {Thai, "ฤดู", "#"},
        {Thai, "เ", "#"},
        {static_cast<IndexStyle>(8), "a", "#"},
    };
    for (const auto& [style, text, title] : cases)
        EXPECT_EQ(VXIndexingController::indexOfString(text, style), title) << text.toStdString();
}

TEST(Indexing, ListsTheSectionsOfEachStyle) {
    const std::pair<IndexStyle, int> counts[] = {{Latin, 26},    {Zhuyin, 37}, {Pinyin, 26}, {Strokes, 28},
                                                 {Japanese, 48}, {Hangul, 19}, {Thai, 44},   {Swedish, 29}};
    // The extra title is the closing "#": Latin has 26 letters and therefore 27 titles.
    for (const auto& [style, count] : counts) EXPECT_EQ(VXIndexingController::indexsForStyle(style).size(), count + 1);
    EXPECT_EQ(VXIndexingController::indexsForStyle(Strokes).mid(26), (QStringList{"27", "28", "#"}));
    // ว lies 38 code points after ก, but ฤ and ฦ between them are not counted as consonants, which
    // leaves the zero-based index 36. That agrees with ฤดู being filed under "#".
    EXPECT_EQ(indexing::ThaiInitialIndex(u"ว"), 36);

    // The titles follow the locale's order of letters.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(VXIndexingController::indexsForStyle(Swedish).mid(25), (QStringList{"Z", "Å", "Ä", "Ö", "#"}));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = VXIndexingController::indexsForStyle(Swedish);
    // German sorts Ö with O, so the same style now lists it before P rather than after Z; "#"
    // stays last in either order.
    EXPECT_LT(german.indexOf("Ö"), german.indexOf("P"));
    EXPECT_EQ(german.back(), "#");
    // The default locale belongs to the process, so tests that run later would otherwise sort and
    // format as German.
    QLocale::setDefault(before);

    // The lookup maps a title to the letters filed under it, and the reverse lookup maps such a
    // letter back to its title. A letter that has its own title, like å, leads to that title and
    // not to A.
    EXPECT_EQ(VXIndexingController::indexLookupDictionaryForStyle(Swedish).value(u'E'), "EeÉéÈèËëÊê");
    EXPECT_EQ(VXIndexingController::indexLookupDictionaryForStyle(Latin).size(), 26);
    const QMap<QChar, QChar> swedish = VXIndexingController::indexReverseLookupDictionaryForStyle(Swedish);
    EXPECT_EQ(swedish.value(u'è'), u'E');
    EXPECT_EQ(swedish.value(u'å'), u'Å');
    EXPECT_FALSE(swedish.contains(u'Ø'));
    EXPECT_TRUE(VXIndexingController::indexLookupDictionaryForStyle(static_cast<IndexStyle>(99)).isEmpty());
}

TEST(Indexing, ReadsHanjaAndKanji) {
    const std::tuple<IndexStyle, QString, QString> cases[] = {
        {Hangul, "漢字", "한자"},       {Hangul, "大韓民國 1", "대한민국 1"},
        {Japanese, "漢字", "かんじ"},   {Japanese, "山", "やま"},
        {Japanese, "食べる", "たべる"}, {Japanese, "東京のホテル", "とうきょうのほてる"},
    };
    for (const auto& [style, text, reading] : cases)
        EXPECT_EQ(VXIndexingController::phoneticOfString(text, style).value(), reading);
    // Without Hanja there is nothing to read, and the result is empty rather than the unchanged
    // text.
    EXPECT_FALSE(VXIndexingController::phoneticOfString(u"Hello", Hangul));
    EXPECT_TRUE(VXIndexingController::phoneticsOfString(u"日本", Japanese).contains("にほん"));
    EXPECT_TRUE(VXIndexingController::phoneticsOfString(u"ひらがな", Japanese).isEmpty());
}

TEST(KanaDictionary, ReadsItsFileFormatAndSurvivesEveryTruncation) {
    ByteWriter file;
    // Six offsets fill the 24-byte header. Bytes 24 to 30 hold the one-character entry (2 bytes of
    // text, 4 of offset), 30 to 38 the two-character entry (4 and 4), and the equal bounds at 38
    // leave the remaining ranges empty. The readings start at 38, so changing an entry's size
    // means recomputing these numbers.
    for (const int bound : {24, 30, 38, 38, 38, 38}) file.u32le(bound);
    file.u16le(u'日').u32le(38).u16le(u'日').u16le(u'本').u32le(42);
    // A reading list starts with its length in bytes. A kana is stored as its distance from ぁ, and
    // 0x80 marks the last kana of a reading: these three bytes give ひ and にち. With its length byte
    // the list takes 4 bytes, which puts the next one at 42.
    file.u8(3).u8(u'ひ' - u'ぁ' + 0x80).u8(u'に' - u'ぁ').u8(u'ち' - u'ぁ' + 0x80);
    file.u8(3).u8(u'に' - u'ぁ').u8(u'ほ' - u'ぁ').u8(u'ん' - u'ぁ' + 0x80);

    const test::TempDir folder;
    const auto read = [&](QStringView text, std::size_t fileSize) {
        EXPECT_TRUE(write_file(folder / "kana", ByteView(file.bytes()).first(fileSize)));
        return indexing::JapaneseReadingOfText(text, indexing::KanaDictionary(MapDataFile(folder / "kana").value()));
    };
    EXPECT_EQ(read(u"日", file.size()), (QStringList{"ひ", "にち"}));
    // 謎 has no entry and is kept, 日本 wins over the shorter 日, the 日 left over takes its first
    // reading, and half-width ｶ becomes か.
    EXPECT_EQ(read(u"謎日本日ｶ", file.size()), QStringList{"謎にほんひか"});
    // A reading stops at 64 characters, however long the text is.
    EXPECT_EQ(read(QString(70, u'日'), file.size()), QStringList{QString(64, u'ひ')});
    // Cutting even the last byte removes the ん that ends the reading, so no shorter file may still
    // yield it.
    for (std::size_t size = 1; size < file.size(); ++size) EXPECT_NE(read(u"日本", size), QStringList{"にほん"});
}

TEST(Strings, ConvertBetweenChineseForms) {
    // 台 stays as it is here, while 臺 becomes 台 below, so converting there and back need not
    // restore the text.
    EXPECT_EQ(strings::traditionalChineseString("说汉发后里干台a"), "說漢發後裡幹台a");
    EXPECT_EQ(strings::simplifiedChineseString("說臺麵乾後裡"), "说台面干后里");
}

}  // namespace
}  // namespace pg
