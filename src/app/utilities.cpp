#include "app/utilities.h"

#include "app/preference_controller.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "foundation/log_controller.h"
#include "foundation/network_reachability_controller.h"
#include "foundation/photo_library.h"
#include "foundation/strings.h"
#include "platform/bundle.h"
#include "platform/dispatch.h"
#include "platform/qt_error.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/faces.h"
#include "ui/kit/support_controller.h"

namespace pg::utilities {

PGDictionaryPhraseModel dictionaryPhraseFromPreference(const DictionaryChoice& choice, const QString& sourcePhrase,
                                                       const QString& targetPhrase, const QString& styledHTMLResult) {
    const bool imported = isSpecialDictionaryEngine(choice.engineType);
    return {
        .sourcePhrase = sourcePhrase,
        .targetPhrase = targetPhrase,
        .sourceLanguage = LanguageIDs::vxLanguageIDbyMLSLanguageID(choice.fromLanguage),
        .targetLanguage = imported ? QString() : LanguageIDs::vxLanguageIDbyMLSLanguageID(choice.toLanguage),
        .translateSourceType = LanguageIDs::dataSourceTypeFromEngineType(choice.engineType),
        .specialDictionaryName = imported ? choice.dictionary.displayName : QString(),
        .optionString = styledHTMLResult.startsWith("https://") ? QString() : styledHTMLResult,
    };
}

QString translationForLabel(const QString& translation) {
    return QString(translation).replace("<BR>", " ", Qt::CaseInsensitive).simplified();
}

QFont fontInLanguages(const QFont& font, const QStringList& languages) {
    QStringList tags;
    for (const QString& language : languages) tags << LanguageIDs::languageIDbyLanguageID(language);
    return faces::inLanguages(font, tags);
}

QString googleLanguageStringWithVXSystemLanguage(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::ChineseTraditional: return "zh-TW";
        case SystemLanguage::ChineseSimplified: return "zh-CN";
        case SystemLanguage::Norwegian: return "no";
        case SystemLanguage::Hebrew: return "iw";
        case SystemLanguage::Finnish:
        case SystemLanguage::Hindi: return "en";
        default: return VXSystemInfoController::stringWithLanguage(language).value_or("en");
    }
}

void saveToPhotosWithImage(QWidget* owner, const QImage& image) {
    dispatch::inBackground(
        owner, [image] { return photos::savePhoto(image).has_value(); },
        [owner](bool saved) {
            if (!saved) VXAlertView::showWithMessage(owner, {}, strings::localized("MLS_FailedToSavePhoto"));
        });
}

bool showPromotionFromViewController(QWidget* owner, PreferenceController& preferences, bool withRemindButton,
                                     bool force) {
    using namespace VXPromotionViewController;
    const QUrl page(preferences.address(PreferenceController::kPromotionAddress));
    if (!isWebAddress(page) || (!force && !preferences.showPromotion())) return false;

    preferences.setShowPromotion(false);
    const Style style = withRemindButton ? Style::WithRemindButton : Style::WithoutRemindButton;
    VXPromotionViewController::showPromotionFromViewController(owner, page, licenseString(), style,
                                                               [&preferences](Answer answer) {
                                                                   if (answer == Answer::RemindLater)
                                                                       preferences.setShowPromotion(true);
                                                               });
    return true;
}

void openInBrowser(QWidget* owner, const QUrl& page, const QString& offlineMessage) {
    if (!VXNetworkReachabilityController::checkWithHostName(page.host())) {
        VXAlertView::showWithMessage(owner, {}, offlineMessage);
    } else if (!openWebPage(page)) {
        VXAlertView::showWithMessage(owner, {}, strings::localized("MLS_FailedToOpenBrowser"));
    }
}

QString licenseString() {
    return "Desktop";
}

QIcon applicationIcon() {
    return QIcon(Bundle::main().pathForResource("AppIcon", "svg").value_or(QString()));
}

bool reportFailure(QWidget* owner, const Status& status) {
    if (!status)
        VXAlertView::showWithMessage(owner, strings::localized("MLS_FailedToSave"), alertMessage(status.error()));
    return status.has_value();
}

void logFailure(const Status& status) {
    constexpr quint64 kFailureMask = 1;
    if (!status) VXLogController::shareLogController().logWithMask(kFailureMask, detailDescription(status.error()));
}

}  // namespace pg::utilities
