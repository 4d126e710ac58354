#pragma once

#include <gmock/gmock.h>

#include <QObject>
#include <QUrl>

#include "app/app_delegate.h"
#include "tests/support/print.h"
#include "tests/support/qt_main/printers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui/user.h"

namespace pg::test {

// Printed text as a camera sees it. The middle of the picture starts under the crosshair.
QImage photographOf(const QString& text);

// Stands in for the system's browser and mail program, and keeps what they were asked to open.
class Desktop : public QObject {
    Q_OBJECT

public:
    Desktop();
    ~Desktop() override;

    QList<QUrl> opened;

private slots:
    void open(const QUrl& url) { opened << url; }
};

// The fixture of a test that drives the whole program, offscreen, in a home of its own and with no network beyond
// the loopback interface:
//
//     TEST_F(Program, TranslatesTheWordUnderTheCrosshair) {
//         start(photographOf("garden"));
//         user.click("history");
//         EXPECT_TRUE(user.sees("garden"));
//     }
class Program : public testing::Test {
protected:
    Program();
    ~Program() override;

    // Starts as `./run --camera PICTURE` does, with the word database as the first dictionary, and confirms the guide
    // of a first start. Without a picture, the camera sees blank paper.
    void start(const QImage& camera = {});
    // Starts with exactly these options, and confirms nothing.
    void launch(const LaunchOptions& options);
    void quit();
    // Quits, and starts again with the same home and camera.
    void restart();

    const Services& services() { return navigator().services(); }
    Navigator& navigator() { return delegate_->navigator(); }
    VXNavigationController& window() { return delegate_->rootWindow(); }

    // Writes the picture to a file outside the home, and answers its path.
    QString fileOf(const QImage& picture, const QString& name = "picture.png");

    // Stores an engine and its languages, as the language wheel would.
    void chooseDictionary(DictionaryEngineType engine, const QString& fromLanguage, const QString& toLanguage);

    User user;
    Desktop desktop;

private:
    TempDir home_;
    TempDir files_;
    QByteArray previousHome_;
    LaunchOptions options_;
    std::unique_ptr<PolyglossariumAppDelegate> delegate_;
};

}  // namespace pg::test
