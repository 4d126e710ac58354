#include <QElapsedTimer>
#include <QJsonArray>
#include <QRegularExpression>

#include "cloud/errors.h"
#include "tests/cloud/cloud_fixture.h"
#include "tests/support/cloud_server/http_server.h"
#include "tests/support/endless_answer/endless_answer.h"

namespace pg::test {
namespace {

using enum CloudClass;

// A server of another origin, which keeps the credentials that it is sent.
struct Elsewhere {
    Elsewhere() {
        http.conductFor = [this](Request& request) {
            credentials << QString::fromLatin1(request.headers.value("authorization"));
            return HttpServer::Conduct::Sound;
        };
        http.answer = [](const Request&) { return jsonResponse({{"id", "elsewhere"}, {"name", "a.png"}}); };
    }

    HttpServer http;
    QStringList credentials;
};

// Whatever address an answer names, the access token goes only to the service's own origin.
TEST_F(Cloud, TheTokenGoesToNoAddressThatAnAnswerNames) {
    Elsewhere elsewhere;
    use(GoogleDrive);
    server.tamperWithAnswers([&](const Request& request, Response& response) {
        if (request.path.contains("/upload/")) response.headers["Location"] = elsewhere.http.address().toUtf8();
        static const QRegularExpression thumbnail(R"("thumbnailLink": *"[^"]*")");
        const QString link = "\"thumbnailLink\": \"" + elsewhere.http.address() + "/thumbnail\"";
        response.body = QString::fromUtf8(response.body).replace(thumbnail, link).toUtf8();
    });
    server.putFile(GoogleDrive, "/picture.png", "picture");
    std::ignore = upload("a.png", "/", fileWith("secret"));
    std::ignore =
        ask<QString>(&Controller::loadThumbnail, QString("/picture.png"), VXCloudThumbnailSize::Large, target());
    EXPECT_EQ(elsewhere.credentials, QStringList({"", ""}));
}

// A refusal's reason is shown to the user: it is the service's summary, or the first few hundred characters.
TEST_F(Cloud, ALongRefusalBecomesAShortReason) {
    use(Dropbox);
    const QByteArray filler(30 << 20, 'x');
    for (const auto& [answer, reason] :
         {std::pair<QByteArray, QString>{
              R"({"error_summary": "too_many_write_operations/", "padding": ")" + filler.left(500'000) + R"("})",
              "too_many_write_operations/"},
          {filler, QString(pg::cloud::kLongestReason, 'x')}}) {
        server.tamperWithAnswers([&](const Request& request, Response& response) {
            if (request.path.endsWith("create_folder_v2")) response = {409, answer};
        });
        QElapsedTimer clock;
        clock.start();
        const Result<VXCloudMetadata> made = createFolder("/a");
        ASSERT_FALSE(made);
        EXPECT_EQ(made.error().reason, reason.toStdString());
        EXPECT_LT(made.error().alertMessage().size(), 1000U);
    }
}

// A listing that always has more, with one cursor or with ever new ones, ends in a failure.
TEST_F(Cloud, AnEndlessListingIsGivenUp) {
    for (const CloudClass cloudClass : {Dropbox, GoogleDrive}) {
        use(cloudClass);
        for (const bool repeats : {true, false}) {
            int pages = 0;
            server.tamperWithAnswers([&](const Request& request, Response& response) {
                const QString cursor = repeats ? "again" : QString::number(++pages);
                if (request.path.endsWith("list_folder") || request.path.endsWith("list_folder/continue"))
                    response = jsonResponse({{"entries", QJsonArray()}, {"has_more", true}, {"cursor", cursor}});
                if (request.path.endsWith("/files") && request.query.contains("q"))
                    response = jsonResponse({{"files", QJsonArray()}, {"nextPageToken", cursor}});
            });
            const qsizetype before = server.requests().size();
            EXPECT_THAT(list("/"), FailsWith(VXCloudErrorUnknown)) << repeats;
            EXPECT_LE(server.requests().size() - before, repeats ? 3 : 1001) << repeats;
        }
        server.tamperWithAnswers({});
    }
}

// A server that sends a byte every tenth of a second is never silent for long, but is given up all the same.
TEST_F(Cloud, ATrickleOfAnAnswerIsGivenUp) {
    use(Dropbox);
    cloud->setParameter(300, kCloudTimeoutMilliseconds);
    server.setFault(CloudFault::Trickle);
    QElapsedTimer clock;
    clock.start();
    EXPECT_THAT(list("/"), FailsWith(kURLErrorTimedOut));
    EXPECT_LT(clock.elapsed(), 8000);
}

// A thumbnail whose body never ends is given up as soon as it is longer than any thumbnail, from the service itself
// (Dropbox) or from the address that the service names (Google Drive), and the program holds little of it meanwhile.
TEST_F(Cloud, AnEndlessThumbnailIsGivenUpAtOnce) {
    EndlessAnswerServer elsewhere;
    server.tamperWithAnswers([&](const Request&, Response& response) {
        static const QRegularExpression thumbnail(R"("thumbnailLink": *"[^"]*")");
        const QString link = "\"thumbnailLink\": \"" + elsewhere.address() + "/thumbnail\"";
        response.body = QString::fromUtf8(response.body).replace(thumbnail, link).toUtf8();
    });
    cloud->setParameter(60'000, kCloudTimeoutMilliseconds);
    for (const CloudClass cloudClass : {Dropbox, GoogleDrive}) {
        use(cloudClass);
        server.putFile(cloudClass, "/picture.png", "picture");
        if (cloudClass == Dropbox) server.setFault(CloudFault::Endless);
        takePeakMemory();
        const qint64 before = takePeakMemory();
        QElapsedTimer clock;
        clock.start();
        const Result<QString> preview =
            ask<QString>(&Controller::loadThumbnail, QString("/picture.png"), VXCloudThumbnailSize::Large, target());
        const qint64 added = takePeakMemory() - before;
        RecordProperty(cloudClass == Dropbox ? "dropbox_added_bytes" : "drive_added_bytes", static_cast<int>(added));
        ASSERT_FALSE(preview) << static_cast<int>(cloudClass);
        EXPECT_EQ(preview.error().reason, "The service's answer is too long.");
        EXPECT_LT(clock.elapsed(), 5'000);
        EXPECT_FALSE(QFile::exists(target()));
#ifndef __SANITIZE_ADDRESS__  // which holds freed memory back
        // The longest thumbnail, and what the network reads ahead.
        EXPECT_LT(added, 8 << 20);
#endif
        server.setFault(CloudFault::None);
    }
}

}  // namespace
}  // namespace pg::test
