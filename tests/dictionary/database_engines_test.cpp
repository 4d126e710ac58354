/*
 * Checks the two offline engines against small SQLite databases that the tests write into the
 * fixture's temporary folders. WordDatabase fills one database of Chinese and English words, while
 * Bilingual writes German-English packages with scrambled entries into the bundled folder or the
 * user's. When install() runs matters: the word engine keeps to what it found at its first lookup,
 * whereas the bilingual engine notices a package that is added, replaced or removed later. Both
 * are also asked from several threads at once.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "dictionary/offline/bilingual_engine.h"
#include "dictionary/offline/word_database_engine.h"
#include "foundation/encode_controller.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/translation_server/translation_server.h"

namespace pg::test {
namespace {

using enum DictionaryEngineType;

class WordDatabase : public DictionaryFixture {
protected:
    void install() {
        VXSQLiteController database(VantaRexDictionaryTranslationEngine::kFileName,
                                    makeFolder(repository.bundledFolder()));
        // The rows for 'book' show how a key's values combine: the later row wins, but a NULL does
        // not hide an earlier value. Traditional Chinese therefore gives 書 from the second row,
        // and simplified gives 册 from the first. The doubled quote in 'o''clock' is SQL's way to
        // write one quote.
        ASSERT_TRUE(database.createWithCommands({
            "CREATE TABLE tbTransEng(CHT, CHS, English);",
            "CREATE TABLE tbTransCHT(CHT, CHS, English);",
            "INSERT INTO tbTransEng VALUES('冊', '册', 'book'), ('書', NULL, 'book'), ('點鐘', '点钟', 'o''clock');",
            "INSERT INTO tbTransCHT VALUES('書', '书', 'book');",
        }));
    }

    Result<QString> translate(const QString& text, const QString& from, const QString& to) {
        return controller.translationWithString(text, from, to, VantaRex);
    }
};

TEST_F(WordDatabase, ADatabaseThatWasMissingAtTheFirstLookupStaysMissing) {
    // This lookup comes before install() on purpose, as it settles the engine's state. Afterwards
    // the list of engines follows the folder and shows the new database, yet translations go on
    // failing.
    EXPECT_EQ(translate("book", kEnglish, kEnglish).error().code, kParameterInvalidity);
    EXPECT_FALSE(controller.supportDictionaryEngineNames().contains("MLS_VantaRex"));
    install();
    EXPECT_TRUE(controller.supportDictionaryEngineNames().contains("MLS_VantaRex"));
    EXPECT_EQ(translate("book", kEnglish, kTraditional).error().code, kParameterInvalidity);
}

TEST_F(WordDatabase, AnswersWithTheLastValueOfAKey) {
    install();

    // Text is matched whatever its case, and a quote in it is only a character: the row with OR
    // 1=1 would match every entry if it became part of the statement. A missing word gives an
    // empty answer, except from English to English, where the word itself comes back. Of the three
    // names for traditional Chinese as a source, only the one with (Portrait) finds 書.
    const struct {
        QString text, from, to, answer;
    } cases[] = {
        {"BOOK", kEnglish, kTraditional, "書"},
        {"book", kEnglish, kSimplified, "册"},
        {"o'clock", kEnglish, kSimplified, "点钟"},
        {"' OR 1=1 --", kEnglish, kSimplified, ""},
        {"unlisted", kEnglish, kEnglish, "unlisted"},
        {"book", kEnglish, kJapanese, ""},
        {"書", "MLS_ChineseTraditional(Portrait)", kEnglish, "book"},
        {"書", kTraditional, kEnglish, ""},
        {"書", "MLS_ChineseTraditional(Sideways)", kEnglish, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(translate(c.text, c.from, c.to), c.answer);
}

TEST_F(WordDatabase, ServesSeveralThreadsFromTheFirstLookup) {
    install();
    std::vector<std::future<bool>> threads;
    // No lookup goes before these threads, so they compete for the first one as well as for the
    // later ones.
    for (int i = 0; i < 4; ++i)
        threads.push_back(std::async(std::launch::async, [this] {
            // Each thread gathers its hundred answers into one value, and the test's own thread
            // does the checking.
            bool isRight = true;
            for (int turn = 0; turn < 100; ++turn) isRight &= translate("book", kEnglish, kTraditional) == "書";
            return isRight;
        }));
    for (auto& thread : threads) EXPECT_TRUE(thread.get());
}

TEST_F(WordDatabase, AMissTriesTheBaseFormAndThenTheNetwork) {
    install();
    controller.setRootForm([](const QString& word, const QString&) { return word == "books" ? "book" : ""; });
    choose(VantaRex, kEnglish, kTraditional);
    // Held in an optional so that the test can shut the server down halfway through.
    std::optional<TranslationServer> server(settings);
    // The online dictionary is not switched on yet, so a miss stays empty although the server is
    // running.
    EXPECT_EQ(lookUp("zebra").translationResult, "");

    ASSERT_TRUE(settings.setValue(controller.kUsingOnlineDictionaryWhenOfflineFailedKey, true));
    EXPECT_EQ(lookUp("books").translationResult, "書");
    EXPECT_EQ(controller.styledHTMLResultWithOriginal("book", false).translationResult, "");
    // Nothing has reached the server so far: "zebra" was asked before the setting changed, and
    // "books" was answered from the database by way of "book".
    EXPECT_TRUE(server->requests().isEmpty());

    const StyledHTMLResult online = lookUp("zebra");
    EXPECT_TRUE(online.usedOnlineDictionary);
    EXPECT_EQ(online.translationResult, "[zh-TW] zebra");
    EXPECT_TRUE(online.styledHTML.contains("Online dictionary"));

    // The same word is asked again without a server. It has to fail, which shows that the online
    // answer from before is not reused.
    server.reset();
    const StyledHTMLResult unreachable = lookUp("zebra");
    EXPECT_FALSE(unreachable.usedOnlineDictionary);
    EXPECT_EQ(unreachable.error->code, kNetworkFailed);
}

class Bilingual : public DictionaryFixture {
protected:
    // Writes one package below the given root, with rows of keyword, scrambled entry and
    // translation. The default version is the one that the engine expects; another is still read,
    // but noted as wrong. The root decides whether the package counts as bundled or as the user's.
    void install(const QString& root, const std::vector<SQLParameters>& rows, DatabaseVersion version = {1, 0}) {
        VXSQLiteController database("dict", makeFolder(root + "/bilingual-de-en"));
        ASSERT_TRUE(database.createWithCommands({"CREATE TABLE tbDictionary(keyword, dictionary, translation);"}));
        ASSERT_TRUE(database.setVersion(version));
        for (const SQLParameters& row : rows)
            ASSERT_TRUE(database.runCommand("INSERT INTO tbDictionary VALUES(?, ?, ?);", row));
    }

    // Scrambles an entry as the engine expects it. Another key gives an entry that the engine
    // cannot read.
    static QByteArray scrambled(const char* html,
                                const char* key = CollinsDictionaryDataController::kDefaultScramblerKey) {
        return *VXEncodeController::encodeData(html, key);
    }
};

TEST_F(Bilingual, JoinsTheEntriesThatUnscramble) {
    choose(Collins, kGerman, kEnglish);
    EXPECT_EQ(lookUp("über").error->cause->reason, "dbPath does not exist");
    // The second entry does not unscramble, so the page joins only the first and third. Its
    // translation still counts, and being the last that is not null, it gives "above".
    install(repository.bundledFolder(), {{"über", scrambled("<b>over</b>"), "over"},
                                         {"über", scrambled("lost", "other key!"), "above"},
                                         {"über", scrambled("about"), QVariant()}});
    const StyledHTMLResult result = lookUp("ÜBER");
    EXPECT_EQ(result.dictionaryResult, "<b>over</b><BR>about");
    EXPECT_EQ(result.translationResult, "above");
    EXPECT_TRUE(result.styledHTML.contains(result.dictionaryResult));
    EXPECT_FALSE(lookUp("unter").error);

    EXPECT_EQ(controller.supportDictionaryFromLanguagesWithCurrentPreference(), QStringList{kGerman});
    // Only German to English is installed, and switching needs the opposite direction too.
    EXPECT_FALSE(controller.isSwitchableDictionaryLanguagePairWithFromLanguage(kGerman, kEnglish, Collins));
}

// The entry screen's road: the word, then its forms in order; a commoner reading's entry before the word's own.
TEST_F(Bilingual, AMissTriesEachFormAndACommonerReadingComesFirst) {
    choose(Collins, kGerman, kEnglish);
    install(repository.bundledFolder(), {{"kulturell", scrambled("cultural (adj)"), "cultural"},
                                         {"ein", scrambled("a (art)"), "a, an"},
                                         {"einen", scrambled("to unite"), "unite"}});
    QStringList asked;
    // The three arguments are the single root form, left empty here, the list of forms to try
    // after a miss, and the commoner readings of a word that may be listed itself.
    controller.setRootForm(
        {},
        [&](const QString& word, const QString&) {
            asked << word;
            return word == "kulturellen" ? QStringList{"kulturelle", "kulturell", "kultur"} : QStringList();
        },
        [](const QString& word, const QString&) { return word == "einen" ? QStringList{"ein"} : QStringList(); });

    // "kulturelle" is not listed, so the second form, "kulturell", answers. The "<" in the check
    // below makes sure that the heading ends there and is not "kulturellen".
    const StyledHTMLResult inflected = lookUp("kulturellen");
    EXPECT_EQ(inflected.dictionaryResult, "cultural (adj)");
    EXPECT_EQ(inflected.translationResult, "cultural");
    EXPECT_TRUE(inflected.styledHTML.contains("kulturell<"));
    const StyledHTMLResult homograph = lookUp("einen");
    EXPECT_EQ(homograph.dictionaryResult, "a (art)to unite");
    EXPECT_EQ(homograph.translationResult, "a, an; unite");
    EXPECT_EQ(lookUp("Haus").translationResult, "");
    EXPECT_EQ(asked, (QStringList{"kulturellen", "Haus"}));  // a word that is found asks for no forms
}

TEST_F(Bilingual, TheUsersPackageWinsWhateverItsVersion) {
    choose(Collins, kGerman, kEnglish);
    install(repository.bundledFolder(), {{"haus", scrambled("bundled"), "bundled"}});
    install(repository.userFolder(), {{"haus", scrambled("own"), "own"}}, {2, 0});
    EXPECT_EQ(lookUp("Haus").dictionaryResult, "own");
    // Neither package lists this word. The error reports the version of the user's package, the
    // one that was consulted.
    EXPECT_EQ(lookUp("Maus").error->cause->reason, "wrong db version(2, 0), should be (1, 0)");

    // The engine notes the version beside the answer that it gives all the same.
    const CollinsDictionaryTranslationEngine engine(settings);
    std::optional<Error> noted;
    // The request carries a pointer to a local variable, which the engine fills beside its answer.
    // Going through the engine directly lets the test see both.
    const LookupRequest request{
        .text = "Haus", .fromLanguage = kGerman, .toLanguage = kEnglish, .repository = repository, .noted = &noted};
    EXPECT_EQ(engine.translationWithString(request), "own");
    ASSERT_TRUE(noted && noted->cause);
    EXPECT_EQ(noted->cause->reason, "wrong db version(2, 0), should be (1, 0)");
}

// The database stays open between lookups, yet a package put in its place, or taken away, is what answers next.
TEST_F(Bilingual, AnswersFromThePackageThatIsThereNow) {
    choose(Collins, kGerman, kEnglish);
    install(repository.bundledFolder(), {{"haus", scrambled("house"), "house"}});
    EXPECT_EQ(lookUp("Haus").translationResult, "house");

    const QString database = repository.bundledFolder() + "/bilingual-de-en/dict.db";
    ASSERT_TRUE(QFile::remove(database));
    // Only the start of the reason is compared, as the rest may vary with the temporary folder.
    EXPECT_EQ(lookUp("Haus").error->cause->reason.substr(0, 7), "dbPath:");
    // A pipe of the database's name, which no lookup may wait on, answers as no database.
    ASSERT_EQ(::mkfifo(QFile::encodeName(database).constData(), 0600), 0);
    // Opening a pipe to read normally waits until something opens it to write. The lookup runs on
    // a thread of its own so that the test can stop waiting after ten seconds.
    auto pipeLookup = std::async(std::launch::async, [&] { return lookUp("Haus"); });
    // On a timeout, opening the other end releases the reader, since get() below would otherwise
    // wait for ever. O_NONBLOCK keeps this call from waiting in its turn.
    if (pipeLookup.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ::close(::open(QFile::encodeName(database).constData(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the lookup waits on a pipe";
    }
    EXPECT_EQ(pipeLookup.get().error->cause->reason.substr(0, 7), "dbPath:");
    // The pipe has to go first, because install() creates a regular file under the same name.
    ASSERT_TRUE(QFile::remove(database));
    install(repository.bundledFolder(), {{"haus", scrambled("home"), "home"}, {"maus", scrambled("mouse"), "mouse"}});
    EXPECT_EQ(lookUp("Haus").translationResult, "home");

    std::vector<std::future<bool>> threads;
    for (int i = 0; i < 6; ++i)
        threads.push_back(std::async(std::launch::async, [this, i] {
            // Odd threads ask for one word and even threads for the other, so an answer that
            // crossed between threads would show up as the wrong meaning.
            const char* word = i % 2 ? "Maus" : "Haus";
            const QString meaning = i % 2 ? "mouse" : "home";
            bool isRight = true;
            for (int turn = 0; turn < 50; ++turn)
                isRight &= controller.translationWithString(word, kGerman, kEnglish, Collins) == meaning;
            return isRight;
        }));
    for (auto& thread : threads) EXPECT_TRUE(thread.get());
}

}  // namespace
}  // namespace pg::test
