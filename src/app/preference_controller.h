#pragma once

#include "foundation/settings_controller.h"
#include "foundation/system_info_controller.h"

namespace pg {

class VXDictionaryTranslationController;

// The order of the history or of a page of bookmarks; the history has no ratings. The numbers are stored.
enum class ListMode { NewestFirst = 1, OldestFirst = 2, Alphabetical = 3, ByRating = 4 };

// The program's own preferences. A flag that has no default reads as on until it is first written.
class PreferenceController : public VXSettingsController {
public:
    using VXSettingsController::VXSettingsController;

    // Registers all defaults, the dictionary framework's first languages among them, and takes over what an older
    // version has stored.
    void setDefaultPreference(VXDictionaryTranslationController& dictionary);

    static QString stringOfDictionaryTranslationLanguageBySystemLanguage(SystemLanguage language);
    static QString stringOfOCRLanguageBySystemLanguage(SystemLanguage language);

    // The version that ran last.
    QString version() const { return stringValueWithKey(kVersion).value_or(QString()); }
    void setVersion(const QString& version) { setStringValue(version, kVersion); }
    bool isVersionUpgraded() const;

    qint64 currentAppOpenCount() const { return integerValueWithKey(kAppOpenCount); }
    void setCurrentAppOpenCount(qint64 count) { setIntegerValue(count, kAppOpenCount); }

    // Newest first when the stored number is no mode.
    ListMode historyListMode() const;
    void setHistoryListMode(ListMode mode) { setIntegerValue(static_cast<int>(mode), kHistoryListMode); }

    bool autoSaveToAlbum() const { return flag(kAutoSaveToAlbum); }
    void setAutoSaveToAlbum(bool on) { setIntegerValue(on, kAutoSaveToAlbum); }
    bool useHKCharsetWhenRecognizing() const { return flag(kUseHKCharset); }
    void setUseHKCharsetWhenRecognizing(bool on) { setIntegerValue(on, kUseHKCharset); }
    bool useOnlineDictionaryWhenOfflineDictionaryFailed() const;
    void setUseOnlineDictionaryWhenOfflineDictionaryFailed(bool on);
    // The camera that the user chose last, by name; empty for the system's default one.
    QString cameraDeviceName() const { return stringValueWithKey(kCameraDeviceName).value_or(QString()); }
    void setCameraDeviceName(const QString& name) { setStringValue(name, kCameraDeviceName); }

    // Guides, tips and offers that are still to be shown.
    bool showPromotion() const { return flag(kShowPromotion); }
    void setShowPromotion(bool on) { setIntegerValue(on, kShowPromotion); }
    bool showFullTextTranslationGuide() const { return flag(kShowFullTextGuide); }
    void setShowFullTextTranslationGuide(bool on) { setIntegerValue(on, kShowFullTextGuide); }
    bool showOCRTextSelectionGuide() const { return flag(kShowTextSelectionGuide); }
    void setShowOCRTextSelectionGuide(bool on) { setIntegerValue(on, kShowTextSelectionGuide); }
    bool showBrowseOCRResultGuide() const { return flag(kShowBrowseResultGuide); }
    void setShowBrowseOCRResultGuide(bool on) { setIntegerValue(on, kShowBrowseResultGuide); }
    bool showChangeToOnlineDictionaryToast() const { return flag(kShowOnlineToast); }
    void setShowChangeToOnlineDictionaryToast(bool on) { setIntegerValue(on, kShowOnlineToast); }
    bool showFirstWordNotifyTip() const { return flag(kShowFirstWordTip); }
    void setShowFirstWordNotifyTip(bool on) { setIntegerValue(on, kShowFirstWordTip); }
    bool showTouchScreenToFocusTip() const { return flag(kShowFocusTip); }
    void setShowTouchScreenToFocusTip(bool on) { setIntegerValue(on, kShowFocusTip); }

    // Addresses that whoever distributes the program may set. They are empty otherwise.
    static constexpr char kPromotionAddress[] = "PreferenceController_PromotionAddress";
    static constexpr char kHelpAddress[] = "PreferenceController_HelpAddress";
    static constexpr char kWebSiteAddress[] = "PreferenceController_WebSiteAddress";
    static constexpr char kSupportMailAddress[] = "PreferenceController_SupportMailAddress";
    QString address(const char* key) const { return stringValueWithKey(key).value_or(QString()); }

private:
    static constexpr char kVersion[] = "CurrentVersion";
    static constexpr char kAutoSaveToAlbum[] = "AutoSaveToAlbum";
    static constexpr char kCameraDeviceName[] = "PreferenceController_CameraDeviceName";
    static constexpr char kAppOpenCount[] = "PreferenceController_AppOpenCount";
    static constexpr char kHistoryListMode[] = "PreferenceController_HistoryListMode";
    static constexpr char kUseHKCharset[] = "PreferenceController_UseHKCharsetWhenRecognizing";
    static constexpr char kShowPromotion[] = "PreferenceController_ShowPromotion";
    static constexpr char kShowFullTextGuide[] = "PreferenceController_ShowFullTextTranslationGuide";
    static constexpr char kShowTextSelectionGuide[] = "PreferenceController_ShowOCRTextSelectionGuide";
    static constexpr char kShowBrowseResultGuide[] = "PreferenceController_ShowBrowseOCRResultGuide";
    static constexpr char kShowOnlineToast[] = "PreferenceController_ShowChangeToOnlineDictToast";
    static constexpr char kShowFirstWordTip[] = "PreferenceController_ShowFirstWordNotifyTip";
    static constexpr char kShowFocusTip[] = "PreferenceController_ShowTouchScreenToFocusTip";

    bool flag(const char* key) const { return integerValueWithKey(key) != 0; }
    void setVersionUpgradePreference(VXDictionaryTranslationController& dictionary);
};

}  // namespace pg
