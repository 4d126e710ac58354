/*
 * Looks words up through the translation controller in the dictionaries that the build makes, and
 * checks the meanings, completions and page text that come back. The fixture's constructor moves
 * the controller off the empty folders of DictionaryFixture and gives it a root-form function. A
 * test then picks an engine and two languages, with choose() or firstMeaning(), and reads the
 * answer either as its first meaning or as the plain text of the page. The tests of completions
 * and of notes also hand the controller a VXOCRController before they ask anything.
 */
#include <QRegularExpression>
#include <QTextDocument>

#include "base/install_paths.h"
#include "dictionary/language_identifiers.h"
#include "ocr/controller/ocr_controller.h"
#include "ocr/core/language_id.h"
#include "ocr/lexicon/word_form.h"
#include "tests/dictionary/dictionary_fixture.h"

namespace pg::test {
namespace {

using enum DictionaryEngineType;

// The dictionaries that the build makes, with the root forms of the recogniser's word lists.
class Bundled : public DictionaryFixture {
protected:
    Bundled() {
        // The base fixture has already pointed the controller at its own empty folders. The
        // default value given here replaces them, without which the lookups below would find
        // nothing.
        controller.setClassOfDataSourceRepository({});
        controller.setRootForm([](const QString& word, const QString& language) {
            const auto root =
                ocr::OcrRootForm(ocr_data_directory(), ocr::modeMaskFromLanguageID(language.toStdString()).language(),
                                 word.toStdU16String());
            // Two levels must hold before the string is read: the result itself and the value
            // inside it. If either is empty, the controller gets an empty string, which stands for
            // a word without a root form.
            return root && *root ? QString::fromStdU16String(**root) : QString();
        });
    }

    // Takes short language names such as "de" and turns them into the controller's own, the source
    // language in its landscape form. The translation is cut at the first comma or semicolon, the
    // full-width one included, so "a, an; one" would give "a".
    QString firstMeaning(DictionaryEngineType type, const QString& from, const QString& to, const QString& text) {
        choose(type,
               LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage(LanguageIDs::mLSLanguageIDbyVXLanguageID(from)),
               LanguageIDs::mLSLanguageIDbyVXLanguageID(to));
        return lookUp(text).translationResult.section(QRegularExpression("[,;；]"), 0, 0);
    }

    // Renders the page and returns what a reader would see, so a search in it is not upset by tags
    // or by entities that stand for letters.
    QString shownText(const QString& text) {
        QTextDocument page;
        page.setHtml(lookUp(text).styledHTML);
        return page.toPlainText();
    }
};

TEST_F(Bundled, WordsLeadWithTheirEverydayMeanings) {
    // Besides plain headwords, the rows cover an inflected form (books), capitals (Book, КНИГА), a
    // word written in kana (たべる for 食べる) and a pair within Chinese (电脑 to 電腦).
    const struct {
        DictionaryEngineType type;
        const char *from, *to, *text, *meaning;
    } cases[] = {
        {VantaRex, "en", "zh-TW", "books", "書"},
        {VantaRex, "en", "zh-CN", "Book", "书"},
        {VantaRex, "en", "zh-TW", "run", "跑"},
        {VantaRex, "en", "zh-TW", "freedom", "自由"},
        {VantaRex, "zh-TW", "en", "自由", "freedom"},
        {VantaRex, "zh-CN", "zh-TW", "电脑", "電腦"},
        {Collins, "de", "en", "Haus", "house"},
        {Collins, "en", "de", "book", "Buch"},
        {Collins, "ja", "en", "食べる", "eat"},
        {Collins, "ja", "en", "たべる", "eat"},
        {Collins, "en", "ru", "freedom", "свобода"},
        {Collins, "ru", "en", "КНИГА", "book"},
        {Collins, "fr", "en", "maison", "house"},
        {Collins, "en", "pl", "book", "książka"},
        {Collins, "tr", "en", "kitap", "book"},
        {Collins, "fi", "en", "kirja", "book"},
        {Collins, "es", "en", "destornillador", "screwdriver"},
    };
    for (const auto& c : cases) EXPECT_EQ(firstMeaning(c.type, c.from, c.to, c.text), c.meaning) << c.text;
}

TEST_F(Bundled, CompletesInTheLanguageOfTheDictionary) {
    VXOCRController ocr;
    controller.setRootFormsOf(ocr);
    const struct {
        const char *from, *prefix, *word;
    } cases[] = {{"de", "Hun", "Hund"}, {"es", "perr", "perro"}, {"en", "gard", "garden"}, {"ru", "кни", "книга"}};
    for (const auto& c : cases) {
        // The choice travels with the call, so the language preference is not set here.
        const DictionaryChoice choice{Collins, LanguageIDs::mLSLanguageIDbyVXLanguageID(c.from), kEnglish};
        const QStringList words = controller.completionsWithPrefix(QString::fromUtf8(c.prefix), choice, 50);
        // The word may stand anywhere among the completions: "Hun" has to bring "Hund", but not as
        // the first.
        EXPECT_TRUE(words.contains(QString::fromUtf8(c.word))) << c.prefix << ": " << words.join(' ').toStdString();
    }
}

TEST_F(Bundled, PagesShowEntriesAndReadings) {
    choose(VantaRex, kTraditionalRows, kEnglish);
    EXPECT_TRUE(shownText("自由").contains("zì yóu"));
    choose(Collins, kGerman, kEnglish);
    // The entry for Haus leads with "house", so this looks for text beyond the first meaning.
    EXPECT_TRUE(shownText("Haus").contains("establishment"));
}

// Slovak words that only Czech's dictionary has, as the two spell them alike, say that the sense is Czech's.
TEST_F(Bundled, ASlovakWordOfCzechsDictionaryIsMarkedAsCzech) {
    choose(Collins, "MLS_Slovak", kEnglish);
    EXPECT_TRUE(shownText("generalita").contains("in Czech")) << shownText("generalita").toStdString();
    EXPECT_FALSE(shownText("voda").contains("in Czech"));  // Slovak's own dictionary has it
}

TEST_F(Bundled, CoverBothDirectionsOfEveryLanguageThatHasASource) {
    const QStringList languages = controller.supportDictionaryToLanguagesWithEngineType(Collins, kEnglish);
    // The count is checked as well because the loop below would also pass on an empty list.
    EXPECT_EQ(languages.size(), 24);
    for (const QString& language : languages)
        EXPECT_TRUE(controller.isSwitchableDictionaryLanguagePairWithFromLanguage(kEnglish, language, Collins));
}

// Under the heading the page says what it shows where that is not the word itself: a form of the word, or only the
// beginning of a reading that ran on past a word. The word written with a variation selector, as a compatibility
// ideograph or between quotation marks is the word itself, and is found as it.
TEST_F(Bundled, TheNoteUnderTheHeadingNamesWhatWasFoundInsteadOfTheWord) {
    VXOCRController ocr;
    controller.setRootFormsOf(ocr);
    // These are built from code points because a selector cannot be seen in the source. The last
    // two strings use code points above U+FFFF, which take two UTF-16 units each in a QString.
    const QString withSelector = QString::fromUcs4(U"骨\uFE00");
    const QString withIdeographicSelector = QString::fromUcs4(U"骨\U000E0100");
    const QString compatibilityBlade = QString::fromUcs4(U"\U0002F81E");  // a second code of 刃
    const struct {
        QString from, to, text, meaning, note;
    } cases[] = {
        {kTraditionalRows, kEnglish, "骨", "bone", ""},
        {kTraditionalRows, kEnglish, withSelector, "bone", ""},
        {kTraditionalRows, kEnglish, withIdeographicSelector, "bone", ""},
        {kTraditionalRows, kEnglish, compatibilityBlade, "edge of blade", ""},
        {kTraditionalRows, kEnglish, "「骨」", "bone", ""},
        {kTraditionalRows, kEnglish, "骨刃", "bone", "Only its beginning is listed: 骨"},
        {kSimplifiedRows, kTraditional, "骨刃", "骨", "Only its beginning is listed: 骨"},
        {kEnglish, kTraditional, "walked", "走", "A form of walk"},
        {kJapaneseRows, kEnglish, "食べました", "eat", "A form of 食べる"},
    };
    for (const auto& c : cases) {
        // The prefix also matches the landscape name of Japanese, so only that row goes to
        // Collins.
        choose(c.from.startsWith("MLS_Japanese") ? Collins : VantaRex, c.from, c.to);
        const StyledHTMLResult result = lookUp(c.text);
        QTextDocument page;
        page.setHtml(result.styledHTML);
        const QString shown = page.toPlainText();
        EXPECT_EQ(result.translationResult.section(QRegularExpression("[,;；]"), 0, 0), c.meaning)
            << c.text.toStdString();
        // An empty note is a claim of its own: neither kind of note may appear on the page.
        if (c.note.isEmpty())
            EXPECT_FALSE(shown.contains("A form of") || shown.contains("beginning")) << shown.toStdString();
        else
            EXPECT_TRUE(shown.contains(c.note)) << shown.toStdString();
    }
    // The reading shown is the beginning's, and follows the note that names it.
    choose(VantaRex, kTraditionalRows, kEnglish);
    QTextDocument page;
    page.setHtml(lookUp("骨刃").styledHTML);
    const QString shown = page.toPlainText();
    // indexOf() gives -1 for text that is absent, so a page without the reading fails here. The
    // loop above has already checked that the note is there for the same word.
    EXPECT_LT(shown.indexOf("Only its beginning"), shown.indexOf("gǔ")) << shown.toStdString();
}

}  // namespace
}  // namespace pg::test
