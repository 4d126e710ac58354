/*
 * Runs the whole program inside a test, with its home, locale, network and URL handlers replaced.
 * The Program constructor sets the environment up before a launch creates the delegate. start
 * builds a command line and hands it to launch, which quits the run before it, so at most one
 * delegate lives at a time.
 */
#include "tests/support/app/program.h"

#include <QDesktopServices>
#include <QNetworkProxyFactory>

namespace pg::test {
namespace {

constexpr std::array kSchemes{"http", "https", "mailto"};

// Sends every connection that would leave this computer to a port on which nobody listens.
class LoopbackOnly : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        // A listening socket is known by its query type, as it has no peer. "localhost" is
        // compared as text because QHostAddress parses numeric addresses only and does not look
        // names up.
        const bool local = query.queryType() == QNetworkProxyQuery::TcpServer || query.peerHostName() == "localhost" ||
                           QHostAddress(query.peerHostName()).isLoopback();
        return {local ? QNetworkProxy(QNetworkProxy::NoProxy)
                      : QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 1)};
    }
};

}  // namespace

QImage photographOf(const QString& text) {
    const render::Grey grey = photograph(render_page(text.toStdString()), {.shade = 0.05});
    // The row length is passed because QImage otherwise expects rows padded to four bytes: a width
    // of 50 would be read as 52. This QImage only borrows the buffer of grey; the conversion makes
    // a copy that outlives it.
    return QImage(grey.values.data(), grey.width, grey.height, grey.width, QImage::Format_Grayscale8)
        .convertToFormat(QImage::Format_RGB32);
}

Desktop::Desktop() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
}

Desktop::~Desktop() {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

Program::Program() : previousHome_(qgetenv("POLYGLOSSARIUM_HOME")) {
    qputenv("POLYGLOSSARIUM_HOME", home_.path().c_str());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnly);
}

Program::~Program() {
    // The program must end while its home is still set.
    quit();
    qputenv("POLYGLOSSARIUM_HOME", previousHome_);
}

void Program::start(const QImage& camera) {
    QImage paper(64, 64, QImage::Format_RGB32);
    paper.fill(Qt::white);
    const QString picture = fileOf(camera.isNull() ? paper : camera, "camera.png");
    launch(parseCommandLine({"polyglossarium", "--quick-start", "--camera", picture}).value());
    if (user.visible("guideConfirm")) user.click("guideConfirm");
}

void Program::launch(const LaunchOptions& options) {
    quit();
    options_ = options;
    delegate_ = std::make_unique<PolyglossariumAppDelegate>(options_);
    delegate_->didFinishLaunching();
    user.attach(&window());
}

void Program::quit() {
    if (!delegate_) return;
    // The texts are read before the reset, while the window still exists.
    EXPECT_THAT(user.texts().filter("MLS_"), testing::IsEmpty()) << "a key shows in place of its text";
    delegate_.reset();
}

void Program::restart() {
    // launch assigns to options_, so it gets a copy and not a reference to that same member.
    launch(LaunchOptions(options_));
}

QString Program::fileOf(const QImage& picture, const QString& name) {
    const QString path = QString::fromStdString(files_.path()) + u'/' + name;
    EXPECT_TRUE(picture.save(path));
    return path;
}

void Program::chooseDictionary(DictionaryEngineType engine, const QString& fromLanguage, const QString& toLanguage) {
    VXLanguagePreference& preference = services().dictionary.dictionaryLanguagePreference();
    preference.setEngineType(engine);
    preference.setFromLanguage(fromLanguage);
    preference.setToLanguage(toLanguage);
    EXPECT_TRUE(services().dictionary.saveDictionaryLanguagePreference());
}

}  // namespace pg::test
