/*
 * Checks how Quillon dictionary files are decoded, searched and turned into pages, from single
 * bits up to whole lookups. The first tests call the decoder, the key order and the inline text
 * directly with hand-made bytes. The fixture tests write a small dictionary into the user's
 * folder, choose the engine and read the answer through the controller, or ask a QuillonDefineView
 * or DictHandle on the same folder. Files have to be written before the lookup that needs them,
 * and writing the same direction again replaces its entries. Pages are compared as plain text
 * where only the wording matters and as HTML where the markup does.
 */
#include <QTextDocument>
#include <QTextTable>

#include "dictionary/offline/quillon/define_view.h"
#include "dictionary/offline/quillon/inline_text.h"
#include "tests/dictionary/damage.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/dictionary_files/quillon_package.h"

namespace pg::test {
namespace {

using namespace quillon;

TEST(QuillonFiles, DecodeBitsWorkedOutByHand) {
    // Single bytes: "a" 0, "~" 10, "!" 110, the switch 1110, the end 11110, a line feed 11111.
    // Lead bytes: A4 0, the switch 1. The only trail byte, 7E, takes no bits.
    const std::string trees = QByteArray::fromHex(
                                  "1600 0600 0200"
                                  "0100 6102 0300 7e02 0500 2102 0700 ff02 0900 0002 0a02"
                                  "0100 a402 ff02"
                                  "7e02")
                                  .toStdString();
    const auto decoder = DictDecoder::load({bytes_of(trees), "trees"});
    ASSERT_TRUE(decoder);
    // 0 1110 0 1 11111 | 10 0 10 110 11111 | 10 110 | 0
    const Bytes coded = {0b01110011, 0b11111001, 0b01101111, 0b11011000};
    EXPECT_EQ(decoder->HuffDecodeLine(coded), "a\xA4~");
    // The text ends after the "~!" that opens a line: the two zero bits left over would each read
    // as "a" but do not appear. The "~!" in the middle of the second line ends nothing.
    EXPECT_EQ(decoder->HuffDecodeText(coded), "a\xA4~\n~a~!\n~!");
    // Three bytes break off inside the second line feed, four of its five ones read, so no text
    // comes back rather than a part of it.
    EXPECT_FALSE(decoder->HuffDecodeText(ByteView(coded).first(3)));
    EXPECT_FALSE(DictDecoder::load({bytes_of(trees).first(trees.size() - 1), "trees"}));

    const std::string endless = QByteArray::fromHex("0200 0200 0200 ff02 ff02 0002").toStdString();
    // These trees do load, but the text must come back without a value instead of decoding for
    // ever.
    EXPECT_FALSE(DictDecoder::load({bytes_of(endless), "trees"})->HuffDecodeText(coded));

    // The family is the leading pair of digits in the file name, 02 here and 00 below; the id
    // 0x10401 has no path at all.
    EXPECT_EQ(DictFilePath("p", kEnglishToSimplified.withFamily(2), ".dat"), "p/CHS/02010201.dat");
    EXPECT_EQ(DictFilePath("p", kTraditionalToEnglish, ".idx"), "p/CHT/00010103.idx");
    EXPECT_TRUE(DictFilePath("p", {0x10401}, ".idx").empty());
}

TEST(QuillonKeys, SortInTheirOrder) {
    // Each list stands in its sorted order. Numbers after "@" count as numbers: "apple@2" comes
    // before "apple@10", which a comparison byte by byte would turn round.
    const std::pair<CodeKind, std::vector<std::string>> orders[] = {
        {CodeKind::English,
         {"a", "a b", "Ab", "ab", "-ab", "a-b", "ab1", "ab2", "abc", "Apple", "apple", "apple@1", "apple@2",
          "apple@10"}},
        {CodeKind::Traditional,
         {"\xA4\x40", "\xA4\x40@1", "\xA4\x40\xA4\x40", "\xA4\x40T\xA4\x40", "\xA4\x40\xA4\x41", "\xA4\x41",
          "\xA4\x61"}},
    };
    for (const auto& [kind, words] : orders)
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = 0; j < words.size(); ++j)
                EXPECT_TRUE((DictKeyOps(kind).CompareKeys(words[i], words[j]) <=> 0) == (i <=> j)) << i << ' ' << j;
}

TEST(QuillonKeys, AreNormalized) {
    // An empty key marks a word that is refused. Blanks at the ends go and runs of them shrink to
    // one, while A1 A1, the wide space of the Chinese encoding, disappears together with the blank
    // after it. Latin letters alone are no Simplified key, but a "T" between two characters is
    // kept.
    const struct {
        CodeKind kind;
        std::string word, key;
    } cases[] = {
        {CodeKind::English, " Ice \t cream ", "Ice cream"},
        {CodeKind::English, "word @ 1 2", "word@12"},
        {CodeKind::English, "caf\xE9", ""},
        {CodeKind::English, std::string(128, 'a'), ""},
        {CodeKind::Simplified, "ascii", ""},
        {CodeKind::Simplified, "\xCA\xE9\xA1\xA1 T\xB1\xBE", "\xCA\xE9T\xB1\xBE"},
        {CodeKind::Simplified, "\xCA\xE9\xAA\xA1", ""},
        {CodeKind::Traditional, "\xA3\xC0", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DictKeyOps(c.kind).NormalizeKey(c.word).value_or(""), c.key);
}

TEST(QuillonInlineText, TurnsCodesIntoHtml) {
    // The marks differ in kind on purpose: "b" and "n" make blocks, "q" leaves codes inside it
    // alone, and "p" holds phonetics, which the inline text drops.
    const TagFile tags{.marks = {
                           {'b', true, MarkKind::Block, {}, 0, 7, LegacyEncoding::Big5},
                           {'q', true, MarkKind::Plain, {}, 0, 6, LegacyEncoding::Big5},
                           {'p', true, MarkKind::Phonetic, MarkType::DJPhonetics},
                           {'n', true, MarkKind::Block, MarkType::MainNote, 0, 2},
                       }};
    const InlineText text(tags, "ID");
    const TagRunFormat big5{LegacyEncoding::Big5};
    // Some literals are split because C++ would otherwise read the next character into the escape:
    // "\1" followed by "2" would become "\12". In "a<b@123" the raised number takes two digits at
    // most, so 12 is raised and 3 stays. Of the hexadecimal and decimal character codes, the form
    // met first is decoded and the other is left as it stands. The trail bytes 7E and 40 equal "~"
    // and "@" but must not start a mark or a raised number. A code that is never closed vanishes
    // and its text stays.
    const std::pair<std::string, QString> cases[] = {
        {"H\7\1"
         "2\7\1O \7\5x\7\2y\7\2\7\5\r\n",
         "H<sub>2</sub>O <i><b>x<sup>y</sup></b></i>"},
        {"a<b@123 c@@d~~e @x ~z", "a&lt;b<sup>12</sup>3 c@d~e @x ~z"},
        {"&#x4E2D;&#20013;&#x3C;", "中&#20013;&lt;"},
        {"&#20013;&#x4E2D;", "中&#x4E2D;"},
        {"\xA4\x7E"
         "b\xA4\x40"
         "1",
         "才b一1"},
        {"~b\xA4\x7E"
         "b~b!",
         "<span class=\"font_ID_7\">才b</span>!"},
        {"~q@1~q~phidden~p", "<span class=\"font_ID_6\">@1</span>"},
        {"~n1~nnote",
         "<div class=\"font_ID_2\">1</div><div class=\"font_ID_mainnote\">note</div><div class=\"clear\"></div>\r\n"},
        {"\6\4\x82\xA0\6\4", "あ"},
        {"open \7\3never ~bclosed", "open never closed"},
    };
    for (const auto& [run, html] : cases) EXPECT_EQ(text.AnalyzeInlineText(run, big5), html);

    EXPECT_EQ(text.AnalyzePhoneticText("[\xFA,\xFA\xE6\xEB"
                                       "a\xFA~]\r\n",
                                       big5, MarkType::KKPhonetics),
              "KK:  [<span class=\"yinbiao\">&lt;f~</span>]");
    // The mark "p" carries DJPhonetics and so overrides the KKPhonetics passed in, which changes
    // the label to "DJ:". The bracket right after FA belongs to the sound and does not open a
    // second pair.
    EXPECT_EQ(text.AnalyzePhoneticText("or ~pUS~p[\xFA[]\r\n", big5, MarkType::KKPhonetics),
              "or USDJ:  [<span class=\"yinbiao\">Z</span>]");
}

class Quillon : public DictionaryFixture {
protected:
    // "%1" in the body becomes the translation, so both English dictionaries share one text. The
    // lines "~Mdropped" and "~*Cvolume" are there to be left out of the page.
    void packAllDirections() {
        for (const auto& [id, book] : {std::pair{kEnglishToTraditional, "書"}, {kEnglishToSimplified, "书"}})
            writeQuillonDictionary(package, id,
                                   {{"book", QString("~Abook\n~MbUk\n~Cn.\n~Hsecond\n\n~I1. %1\n~Ean example\n"
                                                     "~OAbooks\n~OZodd\n~Ybookish\n~Mdropped\n~*Cvolume\n")
                                                 .arg(book)},
                                    {"plain", "~Aplain\n~Iflat\n", QuillonEntry::kPlain}});
        writeQuillonDictionary(package, kSimplifiedToEnglish, {{"书", "~A书\n~Jbook\n", 2}});
        writeQuillonDictionary(package, kTraditionalToEnglish, {{"書", "~A書\n~Jbook\n"}});
    }

    // Laying the page out and collapsing its white space leaves the visible words in their order,
    // so these checks do not depend on the markup.
    QString shown(const QString& word) {
        QTextDocument page;
        page.setHtml(lookUp(word).dictionaryResult);
        return page.toPlainText().simplified();
    }

    // The cells of the first table in the entry of "tea", row by row.
    QStringList tableOf(const QString& body) {
        writeQuillonDictionary(package, kEnglishToTraditional, {{"tea", body}}, QuillonTags::WithTables);
        choose(DictionaryEngineType::Quillon, kEnglish, kTraditional);
        QTextDocument page;
        page.setHtml(lookUp("tea").dictionaryResult);
        // An entry without a table gives a null pointer here and so an empty list, not a crash.
        const auto* table = qobject_cast<QTextTable*>(page.rootFrame()->childFrames().value(0));
        QStringList rows;
        for (int row = 0; table && row < table->rows(); ++row) {
            QStringList cells;
            // Only the first block of a cell is read; an empty cell still adds its "|", which
            // keeps the columns countable.
            for (int column = 0; column < table->columns(); ++column)
                cells.append(table->cellAt(row, column).firstCursorPosition().block().text().trimmed());
            rows.append(cells.join('|'));
        }
        return rows;
    }

    const QString package = repository.userFolder() + "/quillon";
};

TEST_F(Quillon, IsOfferedAndAnswersInAllDirections) {
    // Has to run before the files are written: the engine is offered only once there is a
    // dictionary, and the same controller must notice the new files.
    EXPECT_FALSE(controller.supportDictionaryEngineNames().contains("MLS_Quillon"));
    packAllDirections();
    const struct {
        QString from, to, word, brief, full;
    } cases[] = {
        {kEnglish, kTraditional, "Book", "書", "book KK: [bUk] n. second 1. 書 an example 名複:books odd bookish"},
        {kEnglish, kSimplified, " book ", "书", "book KK: [bUk] n. second 1. 书 an example 名复:books odd bookish"},
        {kEnglish, kSimplified, "plain", "flat", "plain flat"},
        {kTraditionalRows, kEnglish, "書", "book", "書 book"},
        {kSimplifiedRows, kEnglish, "书", "book", "书 book"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(controller.supportedDictionaryEngineNamesWithFromLanguage(c.from, c.to).contains("MLS_Quillon"));
        choose(DictionaryEngineType::Quillon, c.from, c.to);
        EXPECT_EQ(lookUp(c.word).translationResult, c.brief);
        EXPECT_EQ(shown(c.word), c.full);
    }

    // The loop ends with Simplified Chinese to English chosen, so the direction is set again for
    // the checks of the page.
    choose(DictionaryEngineType::Quillon, kEnglish, kTraditional);
    const QString html = lookUp("book").dictionaryResult;
    for (const char* piece : {".font_00010301_5 {", "<div class=\"font_00010301_5\">1. 書</div>\r\n",
                              "<div class=\"font_00010301_6\">an example</div>", "<div  id=\"dropdownid\" class="})
        EXPECT_TRUE(html.contains(piece)) << piece;
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\""));
    // The style rules have to stand in the head, before the body that uses them.
    EXPECT_LT(html.indexOf(".font_00010301_5 {"), html.indexOf("</head><body><div>"));
    EXPECT_TRUE(html.endsWith("</div>\r\n</body></html>"));

    EXPECT_TRUE(QuillonDefineView(package).searchPreviewWord("book", DictFlag::Traditional)->contains("_5\">書</div>"));

    // Without its tag file a dictionary still gives the page, with an empty body.
    ASSERT_TRUE(QFile::remove(package + "/CHT/00010301.tag"));
    EXPECT_FALSE(lookUp("book").error);
    EXPECT_TRUE(lookUp("book").dictionaryResult.contains("</head><body><div></div>\r\n</div>"));
}

TEST_F(Quillon, FindsEveryHeadwordAndNoOther) {
    const std::pair<DictID, QStringList> dictionaries[] = {
        {kEnglishToTraditional,
         {"a", "A", "a-b", "ab", "3D", "Apple", "apple", "ice cream", "ice-cream", "it's", "its", "run@1", "run@2",
          "run@10", "runner", "set", "set up", "setup", "Zulu"}},
        // The trail bytes of these are "@", "~", "A" and "|".
        {kTraditionalToEnglish, {"一", "一@2", "一下", "才", "才能", "乙", "會", "T恤", "卡拉OK"}},
    };
    // Made before this test writes its files and used after each writing, so the view has to find
    // the files when it is asked.
    const QuillonDefineView view(package);
    for (const auto& [id, headwords] : dictionaries) {
        // The headwords are dealt out to the three families in turn: the first gets 0, the second
        // 2, the third kPlain, the fourth 0 again. Neighbours in the alphabet therefore lie in
        // different files or forms, and a lookup has to cover them all.
        const std::uint8_t families[] = {0, 2, QuillonEntry::kPlain};
        std::vector<QuillonEntry> entries;
        for (const QString& word : headwords)
            entries.push_back({word, "~Ax\n~I=" + word + "\n~J=" + word + '\n', families[entries.size() % 3]});
        writeQuillonDictionary(package, id, entries);
        for (const QString& word : headwords)
            EXPECT_EQ(view.getPreviewWord(word, DictFlag::Traditional, 100), '=' + word);
    }

    // "run" is no headword itself and finds the lowest number, "run@1". "ru" and "runs" lie right
    // beside headwords, "0" and "zzz" near the ends of the order, and "才子" shares its first
    // character with two entries; a search that settles for the nearest entry would answer them.
    const std::pair<QString, QString> near[] = {
        {"run", "=run@1"}, {"RUN", "=run@1"}, {"zulu", "=Zulu"}, {"SET  UP", "=set up"}, {"ru", ""},
        {"runs", ""},      {"0", ""},         {"zzz", ""},       {"café", ""},           {"才子", ""},
    };
    for (const auto& [word, preview] : near) {
        EXPECT_EQ(view.getPreviewWord(word, DictFlag::Traditional, 100), preview);
        EXPECT_EQ(view.isExistWord(word, DictFlag::Traditional), !preview.isEmpty()) << word.toStdString();
    }
    // A4 61 is not A4 41 in another case.
    EXPECT_FALSE(DictKeyOps(CodeKind::Traditional).isHeadwordOf("\xA4\x41", "\xA4\x61"));
}

TEST_F(Quillon, PreviewsAreCutAtSeparators) {
    writeQuillonDictionary(package, kEnglishToSimplified, {{"w", "~Aw\n~I一二三四五六；七八；九\n"}});
    const QuillonDefineView view(package);
    // The text has 11 characters with separators after the sixth and the ninth. A length of 11
    // keeps it whole, 8 goes back to the first separator, and 5 reaches none, so two characters
    // and three dots fill it.
    for (const auto& [length, preview] : {std::pair{11, "一二三四五六；七八；九"}, {8, "一二三四五六"}, {5, "一二..."}})
        EXPECT_EQ(view.getPreviewWord("w", DictFlag::Simplified, length), preview);
}

TEST_F(Quillon, LaterHeadwordGroupsAreShown) {
    writeQuillonDictionary(package, kEnglishToTraditional, {{"bank", "~Abank@1\n~I銀行\n~Abank@2\n~I岸\n"}});
    choose(DictionaryEngineType::Quillon, kEnglish, kTraditional);
    // The second headword "bank@2" is not repeated, but its text follows that of the first.
    EXPECT_EQ(shown("bank"), "bank1 銀行 岸");
    EXPECT_FALSE(lookUp("bank").dictionaryResult.contains("display:none"));
}

TEST_F(Quillon, ASecondIndexHoldsFurtherText) {
    packAllDirections();
    writeQuillonDictionary(package, kEnglishToTraditional.withFamily(kSecondIndexFamily),
                           {{"book", "more", kSecondIndexFamily}, {"plain", "x", kSecondIndexFamily}});
    auto dictionary = DictHandle::DictOpen(package.toStdString(), kEnglishToTraditional);
    EXPECT_EQ(dictionary->DictCursorFindSecond(*dictionary->find("book")), "more");
    // The second index does hold "plain", but an entry packed as kPlain gets nothing from it.
    EXPECT_FALSE(dictionary->DictCursorFindSecond(*dictionary->find("plain")));
}

TEST_F(Quillon, TableLinesFillTheTemplates) {
    writeBytes(package + "/leaf.png", "picture");
    writeBytes(repository.userFolder() + "/outside.png", "secret");
    // U+FFFC is the character Qt puts where an image stands. The picture outside the package
    // leaves its cell empty although the file exists, and a line with too few fields is filled up
    // with empty cells.
    EXPECT_EQ(tableOf("~Bheading\n~T會||<2>||leaf.png\n~Tblack||||../outside.png\n~Tshort\n"),
              (QStringList{"-|會|<2>|\uFFFC", "-|black||", "-|short||"}));
    EXPECT_TRUE(
        lookUp("tea").dictionaryResult.contains("<img src=\"data:image/png;base64,cGljdHVyZQ==\" width=\"16\">"));

    // Two headings, each with a line of its own, still make a single table, as the count of
    // closing tags confirms.
    EXPECT_EQ(tableOf("~Bone\n~Ttea||drink\n~Btwo\n~Tteas||kinds\n"),
              (QStringList{"Form|Use|", "tea|drink|-", "teas|kinds|-"}));
    EXPECT_EQ(lookUp("tea").dictionaryResult.count("</table></div>"), 1);
}

TEST_F(Quillon, DamagedFilesAreSurvived) {
    writeQuillonDictionary(package, kEnglishToTraditional,
                           {{"a", "~Aa\n~Mx\n~I~b書~b &#20013;\n~Bh\n~Tx||y\n~Bh\n"},
                            {"b", "~Ab\n~Ix\n~Tx\n", 2},
                            {"c", "~Ac\n~I\7\3x\7\3\n", QuillonEntry::kPlain}},
                           QuillonTags::WithTables);
    choose(DictionaryEngineType::Quillon, kEnglish, kTraditional);
    // The calls mainly have to return at all. The count shows that the damage did reach the
    // lookups; with no miss the loop would have proved nothing.
    int misses = 0;
    withEachFileDamaged(package, [&] {
        for (const char* word : {"a", "B", "c"}) misses += lookUp(word).dictionaryResult.isEmpty();
    });
    EXPECT_GT(misses, 0);

    writeBytes(package + "/CHT/00010301.idx", QByteArray::fromHex("ffffff7f ffffffff 00000000"));
    // An index that makes no sense has to be reported as an error, not as a word that was not
    // found.
    EXPECT_TRUE(lookUp("a").error);
}

}  // namespace
}  // namespace pg::test
