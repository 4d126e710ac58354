/*
 * Runs lookups through the controller against local servers and checks the requests sent, the
 * pages built and the failures reported. The fixture creates a translation server from the shared
 * settings; a lookup goes from the controller over a real connection to it and returns as a
 * translation, a page or an error. Tests steer this by changing keys, addresses and the time limit
 * before they ask, so a setting that would disturb a later step is put back first. Two tests point
 * the address at peers that stay silent or never stop sending.
 */
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include "dictionary/online/online_engine.h"
#include "tests/dictionary/dictionary_fixture.h"
#include "tests/support/endless_answer/endless_answer.h"
#include "tests/support/translation_server/translation_server.h"

namespace pg::test {
namespace {

using enum DictionaryEngineType;
using namespace std::chrono_literals;

class Online : public DictionaryFixture {
protected:
    // The reason of a network failure.
    QString complaint(DictionaryEngineType type) {
        // An empty string stands both for success and for a failure other than kNetworkFailed, so
        // a test that looks for a reason also fails when the kind of failure is wrong.
        const auto result = controller.translationWithString("word", kEnglish, kGerman, type);
        return !result && result.error().code == kNetworkFailed ? QString::fromStdString(result.error().reason) : "";
    }

    // Optional so that a test can destroy the server half way and ask again when nothing listens
    // any more.
    std::optional<TranslationServer> server{std::in_place, settings};
};

TEST_F(Online, EachServiceIsAskedInItsOwnCodes) {
    // The "&", "+", "=", "%20" and line feed have a meaning of their own in a request, so the text
    // arrives unchanged only if it is encoded exactly once.
    const QString text = "本 & a+b=c%20\nline";
    EXPECT_EQ(controller.translationWithString(text, kJapaneseRows, kTraditional, Google), "[zh-TW] " + text);
    EXPECT_EQ(controller.translationWithString(text, kJapaneseRows, kTraditional, Baidu), "[cht] " + text);
    EXPECT_EQ(controller.translationWithString("x", kEnglish, kGerman, DefaultOnline), "[de] x");
    const QList<TranslationServer::Request> expected = {
        {"Google", text, "ja", "zh-TW"}, {"Baidu", text, "jp", "cht"}, {"Google", "x", "en", "de"}};
    // Comparing the whole list also fixes the order, rules out extra requests and shows that
    // DefaultOnline asks Google.
    EXPECT_EQ(server->requests(), expected);
}

TEST_F(Online, AnswersAreEscapedOnThePage) {
    server->setTranslation("{{notes}}", "<img src=x>");
    choose(DefaultOnline, kEnglish, kGerman);
    // The word looks like a placeholder of a page template and has to reach the page unreplaced.
    const StyledHTMLResult result = lookUp("{{notes}}");
    EXPECT_EQ(result.translationResult, "<img src=x>");
    EXPECT_TRUE(result.styledHTML.contains("&lt;img src=x&gt;"));
    EXPECT_TRUE(result.styledHTML.contains("{{notes}}"));
    EXPECT_EQ(server->requests().size(), 1);
}

TEST_F(Online, EveryObstacleIsANetworkFailureWithAReason) {
    using namespace online_settings;
    // Plain http is refused for example.org here, while other tests use it for 127.0.0.1.
    const struct {
        DictionaryEngineType type;
        const char *key, *value, *reason;
    } cases[] = {
        {Google, kGoogleKey, "", "No API key"},
        {Google, kGoogleKey, "wrong", "API key not valid"},
        {Baidu, kBaiduAppID, "", "No application identifier"},
        {Baidu, kBaiduSecret, "wrong", "Invalid Sign"},
        {Google, kGoogleAddress, "http://example.org", "https"},
    };
    for (const auto& c : cases) {
        // Each case spoils a single setting and puts the old value back, so that one failure
        // cannot hide the next.
        const QVariant before = settings.value(c.key);
        ASSERT_TRUE(settings.setValue(c.key, c.value));
        EXPECT_TRUE(complaint(c.type).contains(c.reason)) << c.reason;
        ASSERT_TRUE(settings.setValue(c.key, before));
    }

    server->setDelay(300ms);
    ASSERT_TRUE(settings.setValue(kTimeoutMilliseconds, 30));
    EXPECT_TRUE(complaint(Baidu).contains("in time"));
    // The limit of 30 ms would otherwise stay in force for the steps below and could end them for
    // the wrong reason.
    ASSERT_TRUE(settings.remove(kTimeoutMilliseconds));

    server.reset();
    EXPECT_FALSE(complaint(Google).isEmpty());
    choose(DefaultOnline, kEnglish, kGerman);
    EXPECT_TRUE(lookUp("word").styledHTML.contains("not available"));
}

// A peer that takes the connection and never says a word: each lookup still ends within its time, says why, and
// asks no further form of the word.
TEST_F(Online, AServiceThatNeverAnswersEndsEachLookupWithinItsTime) {
    using namespace online_settings;
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString address = QString("http://127.0.0.1:%1").arg(silent.serverPort());
    ASSERT_TRUE(settings.setValue(kGoogleAddress, address));
    ASSERT_TRUE(settings.setValue(kTimeoutMilliseconds, 300));
    ASSERT_TRUE(settings.setValue(VXDictionaryTranslationController::kUsingOnlineDictionaryWhenOfflineFailedKey, true));
    int formsAsked = 0;
    controller.setRootForm({}, [&](const QString&, const QString&) {
        ++formsAsked;
        return QStringList{"book", "boo"};
    });

    QElapsedTimer clock;
    clock.start();
    const auto camera = controller.translationOfWordForms("books", kEnglish, kGerman, DefaultOnline);
    EXPECT_LT(clock.restart(), 1000);
    ASSERT_TRUE(camera.error);
    EXPECT_EQ(camera.error->code, kNetworkFailed);
    EXPECT_TRUE(camera.translation.isEmpty());
    // Two more forms would mean three waits of 300 ms, 900 ms in all and still under the limit, so
    // this counter and not the clock shows that none was asked.
    EXPECT_EQ(formsAsked, 0);

    for (const DictionaryEngineType type : {DefaultOnline, Collins}) {  // the second falls back to the first
        choose(type, kEnglish, kGerman);
        clock.restart();
        const StyledHTMLResult entry = lookUp("books");
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(entry.styledHTML.contains("not available")) << static_cast<int>(type);
        EXPECT_TRUE(entry.styledHTML.contains("in time")) << static_cast<int>(type);
    }
}

// A peer that answers with a body that never ends: each service gives it up once the body passes the longest answer
// there is, and holds no more of it than that meanwhile, even when the waiting thread is slow to take it.
TEST_F(Online, AnEndlessAnswerIsGivenUpAtTheLongestAnswer) {
    using namespace online_settings;
    EndlessAnswerServer endless;
    // Blocks this thread for 20 ms at nearly every turn of its event loop, so that data arrives
    // faster than it is taken.
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(20); });
    busy.start(1);
    ASSERT_TRUE(settings.setValue(kGoogleAddress, endless.address()));
    ASSERT_TRUE(settings.setValue(kBaiduAddress, endless.address()));
    // A minute is far beyond the ten seconds allowed below, so the length and not the time has to
    // end the lookup.
    ASSERT_TRUE(settings.setValue(kTimeoutMilliseconds, 60'000));
    for (const DictionaryEngineType type : {Google, Baidu}) {
        takePeakMemory();
        const qint64 before = takePeakMemory();
        const qint64 sentBefore = endless.bytesSent();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(complaint(type), "The service's answer is too long.") << static_cast<int>(type);
        const qint64 added = takePeakMemory() - before;
        RecordProperty(type == Google ? "google_added_bytes" : "baidu_added_bytes", static_cast<int>(added));
        // The server may have sent more than an int can hold, hence the cap before the cast.
        RecordProperty(type == Google ? "google_sent_bytes" : "baidu_sent_bytes",
                       static_cast<int>(std::min<qint64>(endless.bytesSent() - sentBefore, INT_MAX)));
        EXPECT_LT(clock.elapsed(), 10'000);
#ifndef __SANITIZE_ADDRESS__  // which holds freed memory back
        // The answer is given up at 4 MiB, and little more than that is ever held.
        EXPECT_LT(added, 16 << 20) << static_cast<int>(type);
#endif
    }
}

}  // namespace
}  // namespace pg::test
