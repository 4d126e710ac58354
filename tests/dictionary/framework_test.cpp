/*
 * Exercises the dictionary controller and its helpers apart from any one engine's file format.
 * Language identifiers, source types and word roots are checked by direct calls that need no
 * setup. The fixture tests share one controller within a test: a choice of engine and languages
 * made by one statement stays in force for the next, so their order matters. Saved state is
 * checked by building a second controller on the same settings, and speech by collecting the
 * reports it sends to a callback.
 */
#include <QTest>

#include "dictionary/language_identifiers.h"
#include "platform/bundle.h"
#include "tests/dictionary/dictionary_fixture.h"

namespace pg::test {
namespace {

using enum DictionaryEngineType;

// The first two columns convert into each other without loss, and the third drops the layout:
// "MLS_Japanese(Portrait)" becomes "ja_Portrait" and back, and either one gives "ja". A region is
// no layout, so "zh-TW" stays whole. An identifier that is not known comes back unchanged instead
// of empty.
TEST(LanguageIdentifiers, ConvertBetweenSpellings) {
    const struct {
        const char *identifier, *code, *plain;
    } cases[] = {
        {"MLS_English", "en", "en"},
        {"MLS_ChineseTraditional", "zh-TW", "zh-TW"},
        {"MLS_ChineseTraditional(Landscape)", "zh-TW_Landscape", "zh-TW"},
        {"MLS_Japanese(Portrait)", "ja_Portrait", "ja"},
        {"unknown", "unknown", "unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageIDs::vxLanguageIDbyMLSLanguageID(c.identifier), c.code);
        EXPECT_EQ(LanguageIDs::mLSLanguageIDbyVXLanguageID(c.code), c.identifier);
        EXPECT_EQ(LanguageIDs::languageIDbyLanguageID(c.identifier), c.plain);
        EXPECT_EQ(LanguageIDs::languageIDbyLanguageID(c.code), c.plain);
    }
    // Spellings outside the two regular ones are accepted here too: a bare English name, and a
    // code with an ending that is cut off.
    EXPECT_EQ(LanguageIDs::languageIDbyLanguageID("Afrikaans"), "af");
    EXPECT_EQ(LanguageIDs::languageIDbyLanguageID("ja-Ver"), "ja");
    // A language without a landscape form keeps its plain identifier.
    EXPECT_EQ(LanguageIDs::landscapeMLSLanguageIDFromProtoLanguage("MLS_Korean"), "MLS_Korean");
}

TEST(LanguageIdentifiers, AllHaveDisplayNames) {
    // A text that equals its own key counts as missing, so each language needs a name both plain
    // and in its portrait form.
    for (const QString& language : LanguageIDs::protoLanguages())
        for (const QString& key : {language, LanguageIDs::portraitMLSLanguageIDFromProtoLanguage(language)})
            EXPECT_NE(Bundle::main().localizedString(key), key);
}

TEST(LanguageIdentifiers, SourceTypesLeadToEngines) {
    // The position is the source type and the value its engine: source 2 leads to engine 1, while
    // sources 0, 1, 3, 7 and 12 share engine 9. Renumbering either enumeration breaks this table.
    const int engines[] = {9, 9, 1, 9, 6, 7, 8, 9, 5, 4, 10, 11, 9};
    for (int source = 0; source < std::ssize(engines); ++source)
        EXPECT_EQ(LanguageIDs::dictionaryEngineTypeFromDataSourceType(TranslateSourceType{source}),
                  DictionaryEngineType{engines[source]});
}

using Framework = DictionaryFixture;

TEST_F(Framework, PreferencesLastOnlyWhenSaved) {
    choose(Collins, kGerman, kEnglish);
    controller.saveDictionaryLanguagePreferenceAsDefault();
    choose(Baidu, kEnglish, kSimplified);
    // Loading throws away the unsaved choice of Baidu and brings back the German pair saved with
    // Collins.
    controller.loadDictionaryLanguagePreference();
    EXPECT_EQ(controller.dictionaryLanguagePreference().fromLanguage(), kGerman);

    choose(Baidu, kEnglish, kSimplified);
    controller.starDictPreference().addDictionaryModel({"czech", "id-1", "words"});
    EXPECT_TRUE(controller.starDictPreference().setCurrentDictionaryName("czech"));
    ASSERT_TRUE(controller.saveAllSharedPreferenceToSetting());

    // Stands for a new run of the program: it shares nothing with the first controller but the
    // settings.
    VXDictionaryTranslationController restarted(settings);
    // Without an argument the answer is for the current engine, here Baidu. Collins keeps a pair
    // of its own, which the later choice did not overwrite.
    EXPECT_EQ(restarted.dictionaryLanguagePreference().toLanguage(), kSimplified);
    EXPECT_EQ(restarted.dictionaryLanguagePreference().fromLanguage(Collins), kGerman);
    EXPECT_EQ(restarted.starDictPreference().currentDictionaryModel(),
              (StarDictDictionaryModel{"czech", "id-1", "words"}));
    EXPECT_TRUE(restarted.lingoesPreference().dictionaryModelArray().empty());
}

// Older bookmark files keep a dictionary's name in lower case; the dictionary is still the one they name.
TEST_F(Framework, DictionaryNamesAreFoundWhateverTheirCase) {
    VXSpecialDictionaryPreference& dictionaries = controller.starDictPreference();
    dictionaries.addDictionaryModel({"Czech Words", "id-1", "words"});
    // Differs from the first name only in case, so the two can be told apart only by an exact
    // match.
    dictionaries.addDictionaryModel({"czech words", "id-2", "words"});
    dictionaries.addDictionaryModel({"Welsh Words", "id-3", "words"});
    EXPECT_TRUE(dictionaries.isDictionaryNameExisted("WELSH WORDS"));
    EXPECT_FALSE(dictionaries.isDictionaryNameExisted("Welsh"));
    // An exact match wins over one that ignores case: "czech words" gives id-2 although id-1 comes
    // first in the list. "welsh words" has no exact match and falls back to id-3.
    const std::pair<QString, QString> chosen[] = {
        {"czech words", "id-2"}, {"Czech Words", "id-1"}, {"welsh words", "id-3"}};
    for (const auto& [name, id] : chosen) {
        EXPECT_TRUE(dictionaries.setCurrentDictionaryName(name)) << name.toStdString();
        EXPECT_EQ(dictionaries.currentDictionaryModel()->dictionaryID, id) << name.toStdString();
    }
    EXPECT_FALSE(dictionaries.setCurrentDictionaryName("Breton Words"));
}

TEST_F(Framework, ListsFollowTheDataAndTheCamera) {
    const QStringList camera{kEnglish, kJapaneseRows, "MLS_Turkish"};
    controller.setArrayOfAvailableOCRLanguages(camera);
    // Lingoes is offered only once it has a dictionary, which the next step adds.
    EXPECT_EQ(controller.supportDictionaryEngineNames(), (QStringList{"MLS_OnlineDictionary", "MLS_Baidu"}));
    controller.lingoesPreference().addDictionaryModel({"mine", "id"});
    EXPECT_EQ(controller.supportDictionaryEngineNames().last(), "MLS_Lingoes");
    // Baidu drops out for this pair, and so does Lingoes, although it has a dictionary by now.
    EXPECT_EQ(controller.supportedDictionaryEngineNamesWithFromLanguage("MLS_Turkish", kEnglish),
              QStringList{"MLS_OnlineDictionary"});

    // Baidu narrows the camera's languages to those it knows and keeps their order, which removes
    // Turkish. Lingoes, chosen further down, takes the camera's list as it is and names no target
    // languages.
    choose(Baidu);
    EXPECT_EQ(controller.supportDictionaryFromLanguagesWithCurrentPreference(), (QStringList{kEnglish, kJapaneseRows}));
    EXPECT_TRUE(controller.supportDictionaryToLanguagesWithCurrentPreference().contains(kJapanese));
    EXPECT_EQ(controller.dictionaryLanguagePreference().fromLanguage(), kEnglish);

    choose(Lingoes);
    EXPECT_EQ(controller.supportDictionaryFromLanguagesWithCurrentPreference(), camera);
    EXPECT_TRUE(controller.supportDictionaryToLanguagesWithCurrentPreference().isEmpty());

    // Swapping needs the target to be a possible source. English and Japanese both come from the
    // camera, the latter in its rows form, but German does not.
    EXPECT_TRUE(controller.isSwitchableDictionaryLanguagePairWithFromLanguage(kJapaneseRows, kEnglish, Google));
    EXPECT_TRUE(controller.isSwitchableTranslationLanguagePairWithFromLanguage(kEnglish, kJapanese, Google));
    EXPECT_FALSE(controller.isSwitchableDictionaryLanguagePairWithFromLanguage(kEnglish, kGerman, Google));
    EXPECT_FALSE(controller.isSwitchableDictionaryLanguagePairWithFromLanguage(kEnglish, kJapanese, Lingoes));
}

TEST_F(Framework, IncompleteLookupsAreErrors) {
    EXPECT_EQ(lookUp("word").error->code, kOperationFailed);
    EXPECT_TRUE(lookUp("word").styledHTML.isEmpty());
    EXPECT_EQ(controller.translationWithString("word", kEnglish, kGerman, Bing).error().code, kOperationFailed);

    // A source without a target is a wrong parameter, not a failed operation, and unlike the
    // failure above it still yields a page to show.
    choose(Google, kEnglish);
    EXPECT_EQ(lookUp("word").error->code, kParameterInvalidity);
    EXPECT_TRUE(lookUp("word").styledHTML.contains("No entry found"));
    // An id that leads out of its own folder gets no path at all.
    EXPECT_FALSE(repository.dbPathOfStarDictWithDictionaryID("../lingoes"));
}

TEST(PrototypeWords, ReplaceEachWordThatHasARoot) {
    // An empty string from this function means that the word has no root, and the word then stays
    // as it is.
    const PrototypeWordController prototypes(
        [](const QString& word, const QString&) { return word.endsWith('s') ? word.chopped(1) : QString(); });
    // Both spaces before the last word survive, so the text is not simply split and joined again.
    EXPECT_EQ(prototypes.prototypeStringFromString("reads old  books", kEnglish), "read old  book");
    EXPECT_FALSE(prototypes.prototypeStringFromString("books", {}));
}

TEST_F(Framework, SpeechEndsWithOneReport) {
    QObject receiver;
    QList<TextToSpeechAction> actions;
    const auto record = [&](TextToSpeechAction action) { actions.append(action); };
    // A refused language must not report anything, or the list at the end would hold more than one
    // action.
    EXPECT_FALSE(controller.textToSpeechWithString("word", "MLS_Unknown", &receiver, record));
    // The voice is checked first, so speech is not started where English is missing. The sentence
    // is long so that it is still being spoken when the stop comes.
    if (!controller.supportTextToSpeechLanguageWithEngineType(TextToSpeech).contains(kEnglish) ||
        !controller.textToSpeechWithString("a long enough sentence", kEnglish, &receiver, record))
        GTEST_SKIP() << "there is no English voice, or nothing to play it on";

    controller.textToSpeechStop();
    // A second stop finds nothing to end and must not report again.
    controller.textToSpeechStop();
    // Runs the event loop, so that a late or repeated report would arrive before the list is
    // compared.
    QTest::qWait(50);
    EXPECT_EQ(actions, QList{TextToSpeechAction::Stopped});
}

}  // namespace
}  // namespace pg::test
