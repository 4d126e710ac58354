/*
 * Checks what the program makes of the settings it finds when it starts: a first start, a later
 * one, a damaged file, a lost choice or the values of an older version. Most tests write settings,
 * start or restart the program through the fixture, and then read its dialogs and its dictionary
 * choice, so what is written before a start is what that start is judged by. One test runs real
 * second processes against the same home to check the lock between copies. The rest call the
 * command line parser, the language tables and the text tables directly, without a start.
 */
#include <unistd.h>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>

#include "app/utilities.h"
#include "platform/bundle.h"
#include "platform/home_folders.h"
#include "platform/keyed_archive.h"
#include "platform/single_instance.h"
#include "tests/support/app/program.h"
#include "ui/kit/alert_view.h"

namespace pg::test {
namespace {

using testing::ElementsAre;
using enum DictionaryEngineType;
using StartUp = Program;

TEST_F(StartUp, ThePromotionIsOfferedEveryFifthStartAndOnlyWithAnAddress) {
    start();
    EXPECT_FALSE(user.visible<VXAlertView>());
    services().preferences.setStringValue("https://example.org/news", PreferenceController::kPromotionAddress);

    std::vector<qint64> offeredAt;
    // The count covers the restarts made once the address is set, not the start above. Fifteen of
    // them reach one more multiple of five after the second offer, which shows that an accepted
    // offer is not made again.
    for (int launch = 1; launch <= 15; ++launch) {
        restart();
        if (!user.visible<VXAlertView>()) continue;
        offeredAt.push_back(launch);
        user.screenshot("promotion");
        // The first offer is declined and the second accepted; the single address opened below
        // therefore belongs to the second, with the licence added as a query.
        user.click(offeredAt.size() == 1 ? "alertOther" : "alertDefault");
    }
    EXPECT_THAT(offeredAt, ElementsAre(5, 10));
    EXPECT_THAT(desktop.opened, ElementsAre(QUrl("https://example.org/news?licence=Desktop")));
}

TEST_F(StartUp, AQuickStartTakesTheWordDatabaseEvenWithKeysWrittenBeforehand) {
    UserDefaults settings;
    ASSERT_TRUE(settings.setValue("OnlineTranslationEngine_GoogleAPIKey", "mine"));
    ASSERT_TRUE(settings.setValue("VXCloud_ParameterKey_DropboxAppKey", "mine too"));
    start();
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, VantaRex);

    // The word database is a default for the first start only: a choice made since then must
    // survive the next one.
    chooseDictionary(DefaultOnline, "MLS_English", "MLS_German");
    restart();
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, DefaultOnline);
}

// A mistake in a settings file edited by hand is told at the start, with the name of the copy that was kept.
TEST_F(StartUp, ADamagedSettingsFileIsToldAndItsReadableKeysKept) {
    const QString path = home::preferences() + '/' + Bundle::kIdentifier + ".plist";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bare `&` in the second string is not valid XML. The first key and its value stand before
    // it, so they can still be read.
    file.write(
        "<plist version=\"1.0\">\n<dict>\n    <key>OnlineTranslationEngine_GoogleAPIKey</key>\n"
        "    <string>mine</string>\n    <key>OnlineTranslationEngine_BaiduAppID</key>\n"
        "    <string>A & B</string>\n</dict>\n</plist>\n");
    file.close();
    start();
    EXPECT_TRUE(user.sees("could not be read whole")) << qPrintable(user.texts().join('|'));
    EXPECT_TRUE(user.sees(path + ".damaged"));
    EXPECT_EQ(UserDefaults().value("OnlineTranslationEngine_GoogleAPIKey"), "mine");
}

// A user who has started before, and whose choice of dictionary is lost or no longer reads, starts where a first
// start would: on the word database while no online service has a key, and whatever the keys with a quick start.
TEST_F(StartUp, ALostOrDamagedChoiceOfDictionaryFallsBackAsAFirstStartDoes) {
    const QString path = home::preferences() + '/' + Bundle::kIdentifier + ".plist";
    const QString key = "VXDictionaryTranslationController_DictionaryLanguagePreference";
    const auto damageInFile = [&] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const qsizetype at = text.indexOf("<key>" + key + "</key>");
        ASSERT_GE(at, 0);
        // The search starts at the key, so the first data element found is that key's value. The
        // replacement stops short of the closing tag, which stays; the last `&` is bare and so
        // spoils the XML of the whole file, not just this value.
        const qsizetype start = text.indexOf("<data>", at), end = text.indexOf("</data>", at);
        text.replace(start, end - start, "<data>&amp;no archive &");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    };
    // The damage goes ever deeper: no value, bytes that are no archive, a proper archive with an
    // engine number that is not known, and a file that does not parse. The ASSERT macros return
    // without a value, so these functions must return void.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"removed", [&] { ASSERT_TRUE(UserDefaults().remove(key)); }},
        {"not an archive", [&] { ASSERT_TRUE(UserDefaults().setValue(key, QByteArray("no archive"))); }},
        {"an unknown engine",
         [&] {
             KeyedArchive archive;
             archive.encode("engineType", 77);
             ASSERT_TRUE(UserDefaults().setValue(key, archive.toData().value()));
         }},
        {"unreadable in the file", damageInFile},
    };
    const QString camera = fileOf(QImage(64, 64, QImage::Format_RGB32), "camera.png");
    for (const bool quick : {false, true}) {
        for (const auto& [damage, apply] : damages) {
            SCOPED_TRACE(std::string(damage) + (quick ? ", quick start" : ""));
            // The quick rounds have a key for an online service, so there the word database must
            // win in spite of it.
            ASSERT_TRUE(UserDefaults().setValue("OnlineTranslationEngine_GoogleAPIKey", quick ? "mine" : ""));
            start();
            chooseDictionary(DefaultOnline, "MLS_English", "MLS_German");
            // The choice has to be saved before it can be damaged, and the program has ended by
            // then, so the next launch is the first to meet the damage.
            quit();
            apply();
            QStringList arguments{"polyglossarium", "--camera", camera};
            if (quick) arguments << "--quick-start";
            launch(parseCommandLine(arguments).value());
            // An alert is not certain to appear after every kind of damage, so it is dismissed
            // only when there is one.
            if (user.visible<VXAlertView>()) user.click("alertDefault");
            const DictionaryChoice choice = services().dictionary.currentDictionaryChoice();
            EXPECT_EQ(std::tuple(choice.engineType, choice.fromLanguage), std::tuple(VantaRex, "MLS_English"));
            quit();
            // Each of the eight rounds must begin without settings; a file left behind, or its
            // damaged copy, would carry one round's state into the next.
            QFile::remove(path);
            QFile::remove(path + ".damaged");
        }
    }

    // A choice that reads is kept, even when its service has no key.
    start();
    chooseDictionary(DefaultOnline, "MLS_English", "MLS_German");
    // The last round's file is gone, and its key with it. A quick start falls back to the word
    // database when the choice is lost, so keeping the online engine shows that the choice was
    // read.
    launch(parseCommandLine({"polyglossarium", "--camera", camera, "--quick-start"}).value());
    EXPECT_EQ(services().dictionary.currentDictionaryChoice().engineType, DefaultOnline);
}

TEST_F(StartUp, TheFirstLanguagesFollowTheUsersLanguageAndRegion) {
    // The target is the user's own language except for en_US, which gets traditional Chinese. Only
    // zh_CN translates with Baidu, and only zh_HK turns on the Hong Kong characters.
    const std::tuple<const char*, const char*, DictionaryEngineType, bool> cases[] = {
        {"en_US", "MLS_ChineseTraditional", Google, false}, {"de_DE", "MLS_German", Google, false},
        {"ja_JP", "MLS_Japanese", Google, false},           {"zh_CN", "MLS_ChineseSimplified", Baidu, false},
        {"zh_HK", "MLS_ChineseTraditional", Google, true},
    };
    for (const auto& [locale, target, translator, hongKong] : cases) {
        SCOPED_TRACE(locale);
        // The default locale holds for the whole process, so it is set before the controllers that
        // are to follow it are made.
        QLocale::setDefault(QLocale(locale));
        PreferenceController preferences;
        VXDictionaryTranslationController dictionary;
        preferences.setDefaultPreference(dictionary);
        EXPECT_EQ(dictionary.currentDictionaryChoice().engineType, DefaultOnline);
        EXPECT_EQ(dictionary.currentDictionaryChoice().toLanguage, target);
        EXPECT_EQ(dictionary.translationLanguagePreference().engineType(), translator);
        EXPECT_EQ(dictionary.translationLanguagePreference().toLanguage(translator), target);
        EXPECT_EQ(preferences.useHKCharsetWhenRecognizing(), hongKong);
    }
}

TEST(Preferences, TheFirstLanguageToReadFollowsTheUsersLanguage) {
    using enum SystemLanguage;
    // Chinese and Japanese start with their landscape forms. Hindi stands for a language without
    // an entry of its own and falls back to English.
    const std::pair<SystemLanguage, const char*> cases[] = {
        {English, "MLS_English"},
        {ChineseTraditional, "MLS_ChineseTraditional(Landscape)"},
        {ChineseSimplified, "MLS_ChineseSimplified(Landscape)"},
        {Japanese, "MLS_Japanese(Landscape)"},
        {French, "MLS_French"},
        {Hindi, "MLS_English"},
    };
    for (const auto& [language, identifier] : cases)
        EXPECT_EQ(PreferenceController::stringOfOCRLanguageBySystemLanguage(language), identifier) << identifier;
}

TEST_F(StartUp, ChoicesOfOlderVersionsAreTakenOver) {
    KeyedArchive languages;
    // The languages are keyed by engine number. The stored engine is 10 as well, so the start must
    // join the two and arrive at StarDict reading French, with the imported dictionary found by
    // its identifier.
    languages.encode("10", "MLS_French");
    KeyedArchive imported;
    imported.encodeObjects("models", std::vector<BaseSpecialDictionaryModel>{{"Old", "old-id"}});

    PreferenceController old;
    old.setVersion("5.0.1");
    old.setIntegerValue(10, "PreferenceController_DictionaryEngineType");
    old.setDataValue(languages.toData().value(), "PreferenceController_DictionaryFromLanguage");
    old.setDataValue(imported.toData().value(), "VXDictionaryTranslationController_StarDictDictionaryModel");
    old.setStringValue("old-id", "VXDictionaryTranslationController_StarDictCurrentDictionaryID");
    old.setStringValue("de", "DefaultDictionaryToLanguageID");
    start();
    restart();
    const DictionaryChoice choice = services().dictionary.currentDictionaryChoice();
    EXPECT_EQ(std::tuple(choice.engineType, choice.fromLanguage, choice.dictionary.displayName),
              std::tuple(StarDict, "MLS_French", "Old"));
    EXPECT_EQ(services().dictionary.starDictPreference().dictionaryModelArray().size(), 1);
    // The old target language `de` is stored, but with version 5.0.1 it must be left alone; it is
    // taken over only below, once the version reads 4.7.5.
    EXPECT_NE(services().dictionary.dictionaryLanguagePreference().toLanguage(DefaultOnline), "MLS_German");

    // Another engine is saved first, so that finding the default one after the restart proves that
    // the start put it there.
    services().dictionary.translationLanguagePreference().setEngineType(Baidu);
    ASSERT_TRUE(services().dictionary.saveTranslationLanguagePreference());
    old.setVersion("4.7.5");
    restart();
    EXPECT_EQ(services().dictionary.dictionaryLanguagePreference().toLanguage(DefaultOnline), "MLS_German");
    // Without a translate source of its own, the installation translates with the default online engine.
    EXPECT_EQ(services().dictionary.translationLanguagePreference().engineType(), DefaultOnline);
}

// Two copies on one home would each overwrite what the other writes. A second start says so, brings the first
// forward and ends; once the first is gone, even killed, the next start runs.
TEST_F(StartUp, ASecondStartOnTheSameHomeBringsTheFirstForward) {
    // The child inherits this process's environment and needs no display. The caller must hold on
    // to the result, since destroying a QProcess kills a process that still runs.
    const auto startAgain = [](const QStringList& arguments = {}) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program->setProcessEnvironment(environment);
        program->start(PROGRAM, arguments);
        return program;
    };
    {
        // The claim lasts as long as this object, so the block ends it before the next copy is
        // started.
        SingleInstance first(home::library());
        ASSERT_TRUE(first.claim());
        // An empty optional means that no request came, which differs from a request with an empty
        // list of files.
        std::optional<QStringList> asked;
        QObject::connect(&first, &SingleInstance::askedToComeForward, [&](const QStringList& files) { asked = files; });
        // A file manager hands the picture to the copy that runs; its name may hold anything but a null.
        const QString picture = fileOf(photographOf("garden"), "page 1\n#%20.png");
        const auto second = startAgain({picture});
        ASSERT_TRUE(eventually([&] { return second->state() == QProcess::NotRunning && asked; }));
        EXPECT_THAT(*asked, ElementsAre(picture));
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_TRUE(second->readAllStandardError().contains("already running"))
            << second->readAllStandardError().data();
        EXPECT_FALSE(SingleInstance(home::library()).claim());
    }

    const auto killed = startAgain();
    // The lock is made first and its owner written into it after; killed between the two, a copy would leave a lock
    // that names no process, so wait until it names one.
    ASSERT_TRUE(eventually([&] { return QFileInfo(home::library() + "/.running.lock").size() > 0; }));
    ::kill(static_cast<pid_t>(killed->processId()), SIGKILL);
    // A killed child keeps its process number until its parent has waited for it, so without this
    // its lock could still seem to have a living owner.
    ASSERT_TRUE(killed->waitForFinished());
    EXPECT_TRUE(SingleInstance(home::library()).claim());
}

TEST(CommandLine, RefusesWhatItCannotUse) {
    EXPECT_FALSE(parseCommandLine({"polyglossarium", "--camera", "/no/such/picture.png"}));
    EXPECT_FALSE(parseCommandLine({"polyglossarium", "--camera"}));
    EXPECT_FALSE(parseCommandLine({"polyglossarium", "/no/such/picture.png"}));
}

TEST(Utilities, SearchLanguagesAndLabels) {
    using enum SystemLanguage;
    // The type of the list is deduced from the first pair, which is why only that one is spelt
    // out. Finnish and Hindi fall back to English, and Hebrew has its older code `iw`.
    for (const auto& [language, code] : {std::pair{English, "en"},
                                         {ChineseTraditional, "zh-TW"},
                                         {Finnish, "en"},
                                         {Norwegian, "no"},
                                         {Hebrew, "iw"},
                                         {Malay, "ms"},
                                         {Hindi, "en"}})
        EXPECT_EQ(utilities::googleLanguageStringWithVXSystemLanguage(language), code);
    // The tag counts in either case; between words it becomes a space, at the end it leaves none.
    EXPECT_EQ(utilities::translationForLabel("Haus<BR>Heim<br>"), "Haus Heim");
}

// The screens' sources lie beside the resources, to which the build links.
TEST(Texts, EveryKeyThatAScreenNamesIsInATable) {
    const auto keysIn = [](const QString& folder, const QStringList& patterns) {
        // Only a whole quoted literal counts, in sources and tables alike.
        // "MLS_Japanese(Landscape)" matches, but a key joined from pieces at run time, with "MLS_"
        // as the first, is not seen.
        static const QRegularExpression key("\"(MLS_[\\w()]+)\"");
        QSet<QString> keys;
        for (QDirIterator files(folder, patterns, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            QFile file(files.next());
            // ASSERT_TRUE cannot stand here, since it returns without a value and this function
            // returns a set.
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            for (const auto& match : key.globalMatch(QString::fromUtf8(file.readAll()))) keys << match.captured(1);
        }
        return keys;
    };
    const QString resources = QFileInfo(Bundle::main().resourcePath()).canonicalFilePath();
    const QStringList sources{"*.cpp", "*.h"};
    const QSet<QString> used = keysIn(resources + "/../src/app", sources) + keysIn(resources + "/../src/ui", sources);
    // A wrong folder would yield no keys, and the check below would then pass with nothing
    // compared.
    EXPECT_GT(used.size(), 100);
    // The keys of all tables are pooled, so one table with the key is enough. On failure the
    // missing keys are listed.
    EXPECT_THAT((used - keysIn(resources + "/strings", {"*.strings"})).values(), testing::IsEmpty());
}

}  // namespace
}  // namespace pg::test
