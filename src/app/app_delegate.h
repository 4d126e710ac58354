#pragma once

#include "app/launch_options.h"
#include "app/navigator.h"
#include "app/preference_controller.h"
#include "cloud/cloud_controller.h"
#include "dictionary/translation_controller.h"
#include "foundation/background_task_controller.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/keychain.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg {

// The running program: it owns the services and the window. Needs a QApplication.
class PolyglossariumAppDelegate {
public:
    explicit PolyglossariumAppDelegate(const LaunchOptions& options);
    ~PolyglossariumAppDelegate();

    // Sets everything up and shows the window with the camera screen; an older version's data is migrated first.
    void didFinishLaunching();

    // Hands a sign-in's redirect to cloud storage. The answer is true whether or not a backend took it.
    bool handleOpenURL(const QUrl& url);

    VXNavigationController& rootWindow() { return *rootWindow_; }
    Navigator& navigator() { return navigator_; }

private:
    void tellFailedSettingsWrites();
    void initializeDictionaryEngineDataSource();
    void initialCloudSDK();
    void openUserData();
    void chooseBundledDictionary();
    void showRootView();

    PreferenceController preferences_;
    const bool firstStart_;
    const bool offlineAtFirstStart_;
    const QStringList pictures_;
    VXOCRController ocr_;
    VXDictionaryTranslationController dictionary_;
    PGHistoryDataController history_;
    PGBookmarkDataController bookmarks_;
    Keychain keychain_;
    VXCloudController cloud_{keychain_};
    VXBackgroundTaskController backgroundTasks_;
    std::unique_ptr<VXNavigationController> rootWindow_;
    Navigator navigator_;
};

}  // namespace pg
