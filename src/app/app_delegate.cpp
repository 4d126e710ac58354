#include "app/app_delegate.h"

#include <QIcon>
#include <QThreadPool>
#include <algorithm>

#include "app/desktop_keys.h"
#include "app/migration/convert_flow.h"
#include "app/utilities.h"
#include "app/window_guard.h"
#include "app/window_placement.h"
#include "foundation/colors.h"
#include "foundation/log_controller.h"
#include "foundation/strings.h"
#include "platform/bundle.h"
#include "platform/dispatch.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "userdata/exchange/imported_dictionaries.h"
#include "userdata/migration/database_converters.h"

namespace pg {
namespace {

constexpr quint32 kLogMask = 919;
constexpr std::chrono::seconds kLongestWaitAtTheEnd{2};
constexpr int kLaunchesBetweenPromotions = 5;

// Nothing is kept yet but the keys and addresses of online and cloud services, which a user may write into the
// settings before the first start.
bool isFirstStart(const QVariantMap& settings) {
    return std::ranges::all_of(settings.keys(), [](const QString& key) {
        return key.startsWith("OnlineTranslationEngine_") || key.startsWith("VXCloud_ParameterKey_");
    });
}

std::unique_ptr<VXNavigationController> makeWindow(const PreferenceController& preferences) {
    theme::apply();
    if (const auto colorTable = Bundle::main().propertyList("ColorDefine"))
        colors::addColorPropertyFromDictionary(*colorTable);

    auto window = std::make_unique<VXNavigationController>();
    window->setWindowTitle(strings::localized("MLS_AppName"));
    window->setWindowIcon(utilities::applicationIcon());
    window_placement::restore(*window, preferences);
    return window;
}

}  // namespace

PolyglossariumAppDelegate::PolyglossariumAppDelegate(const LaunchOptions& options)
    : firstStart_(isFirstStart(preferences_.allSettingsDict())),
      offlineAtFirstStart_(options.offlineAtFirstStart),
      pictures_(options.pictures),
      rootWindow_(makeWindow(preferences_)),
      navigator_(*rootWindow_, {preferences_, ocr_, dictionary_, history_, bookmarks_, cloud_, backgroundTasks_,
                                options.makeFrameSource}) {
    new WindowGuard(*rootWindow_, preferences_, backgroundTasks_);  // the window's child
    installDesktopKeys(*rootWindow_, navigator_);
}

PolyglossariumAppDelegate::~PolyglossariumAppDelegate() {
    // The program ends soon after it is asked to, whoever holds its databases: lookups still at work stop waiting
    // for them, and what they could not write is kept for the next start.
    const auto waitsEnd = std::chrono::steady_clock::now() + kLongestWaitAtTheEnd;
    history_.waitNoLaterThan(waitsEnd);
    bookmarks_.waitNoLaterThan(waitsEnd);
    // Screens and their workers use the services up to their last moment.
    rootWindow_.reset();
    QThreadPool::globalInstance()->waitForDone();
}

void PolyglossariumAppDelegate::didFinishLaunching() {
    tellFailedSettingsWrites();
    initializeDictionaryEngineDataSource();
    VXLogController::shareLogController().setMask(kLogMask);
    VXLogController::shareLogController().setToFile(false);

    VXDataConvertFlowController::start(*rootWindow_, databaseConverters(), [this](bool) {
        openUserData();
        showRootView();
    });
    initialCloudSDK();
    // Counted once the migration has started. With nothing to migrate it has already ended, and the count starts from
    // its registered default; while older data is still being converted, the count has no default yet and starts
    // from the settings' missing value, whose remainder keeps its sign.
    preferences_.setCurrentAppOpenCount((preferences_.currentAppOpenCount() + 1) % kLaunchesBetweenPromotions);
}

// A change that cannot be written (on a full disk) still holds until the program ends, and reaches the file with the
// first write that succeeds; the user is told, so as to make room before quitting.
void PolyglossariumAppDelegate::tellFailedSettingsWrites() {
    UserDefaults().setWriteFailureHandler(dispatch::mainThreadCallback(rootWindow_.get(), [this](const Error& error) {
        const QString notice =
            strings::localized("MLS_SettingsNotSaved").arg(QString::fromStdString(error.alertMessage()));
        PGToastController::showMessageToastFromSuperView(rootWindow_.get(), notice, std::chrono::seconds(6));
    }));
}

void PolyglossariumAppDelegate::initializeDictionaryEngineDataSource() {
    dictionary_.setRootFormsOf(ocr_);
    QStringList languages = VXOCRController::arrayOfAvailableOCRLanguages();
    // These three are offered only with the direction of their print.
    for (const char* language : {"MLS_ChineseTraditional", "MLS_ChineseSimplified", "MLS_Japanese"})
        languages.removeAll(language);
    dictionary_.setArrayOfAvailableOCRLanguages(languages);
}

void PolyglossariumAppDelegate::initialCloudSDK() {
    cloud_.setParameter(Bundle::kDisplayName, kGoogleDriveKeychainItemName);
    cloud_.setParameters(CloudParameters::inSettings(UserDefaults()));

    QObject::connect(&keychain_, &Keychain::keptOnlyInMemory, rootWindow_.get(), [this] {
        const QString notice = strings::localizedFromTable("MLS_LoginKeptInMemory", "VXCloudController");
        PGToastController::showMessageToastFromSuperView(rootWindow_.get(), notice, std::chrono::seconds(6));
    });
}

bool PolyglossariumAppDelegate::handleOpenURL(const QUrl& url) {
    cloud_.handleOpenURL(url);
    return true;
}

// Whatever has become of the user's older data, this has to run: without the defaults there is no engine.
void PolyglossariumAppDelegate::openUserData() {
    history_.setWriteFailureHandler(dispatch::mainThreadCallback(rootWindow_.get(), [this](const Error& error) {
        const QString notice =
            strings::localized("MLS_HistoryNotSaved").arg(QString::fromStdString(error.alertMessage()));
        PGToastController::showMessageToastFromSuperView(rootWindow_.get(), notice, std::chrono::seconds(6));
    }));
    // A stored choice of dictionary that is lost or does not read leaves the user where a first start would.
    const bool choiceIsLost = !dictionary_.hasReadableDictionaryChoice();
    utilities::logFailure(dictionary_.forgetUnreadableDictionaryChoice());
    preferences_.setDefaultPreference(dictionary_);
    for (const SpecialDictionaryType type : {SpecialDictionaryType::StarDict, SpecialDictionaryType::Lingoes})
        ImportedDictionaries(dictionary_, type).removeAbandonedWork();
    // A first lookup in a service that has no key yet would only fail: the dictionary that comes with the program
    // serves until the user sets one up.
    const bool firstEngineIsSetUp = dictionary_.isEngineSetUp(dictionary_.dictionaryLanguagePreference().engineType());
    const bool startsAfresh = firstStart_ || (choiceIsLost && !dictionary_.hasReadableDictionaryChoice());
    if (startsAfresh && (offlineAtFirstStart_ || !firstEngineIsSetUp)) chooseBundledDictionary();
    utilities::logFailure(bookmarks_.openStore());
}

void PolyglossariumAppDelegate::chooseBundledDictionary() {
    constexpr auto kWordDatabase = DictionaryEngineType::VantaRex;
    if (!dictionary_.supportDictionaryEngineNames().contains(engineNameFromEngineType(kWordDatabase))) return;
    dictionary_.dictionaryLanguagePreference().setEngineType(kWordDatabase);
    utilities::logFailure(dictionary_.saveDictionaryLanguagePreference());
}

void PolyglossariumAppDelegate::showRootView() {
    navigator_.showRootView();
    rootWindow_->show();
    if (!pictures_.isEmpty()) navigator_.openPictureFile(pictures_.front());
    if (const std::optional<QString> copy = UserDefaults().damagedCopy()) {
        auto* alert = new VXAlertView(rootWindow_.get(), {}, strings::localized("MLS_SettingsDamaged").arg(*copy));
        alert->addAction(strings::localized("MLS_OK"), VXAlertView::Role::Default);
        alert->present();
    }
}

}  // namespace pg
