/*
 * Opens the program's screens on one navigation stack and hands them what they need from the
 * services. Most methods just push a screen; the bookmark methods first look at the record to pick
 * a screen or to show a toast instead. Where a screen reports back by signals, the connection is
 * made right after the push.
 */
#include "app/navigator.h"

#include "app/bookmarks/bookmark_editor.h"
#include "app/bookmarks/bookmark_texts.h"
#include "app/bookmarks/bookmark_view_controller.h"
#include "app/camera/main_view_controller.h"
#include "app/entry/dictionary_view_controller.h"
#include "app/exchange/exchange_flow.h"
#include "app/exchange/imported_dictionaries_view_controller.h"
#include "app/history/history_view_controller.h"
#include "app/photo/capture_view_controller.h"
#include "app/photo/edit_image_view_controller.h"
#include "app/photo/full_text_view_controller.h"
#include "app/settings/setting_view_controller.h"
#include "dictionary/language_identifiers.h"
#include "ui/kit/toast.h"

namespace pg {

void Navigator::showRootView() {
    open<MainViewController>();
}

// The tests run in order: the top screen must be the camera, it must be alone on the stack, and
// only then is it asked to take the file. With an empty stack or another screen on top the answer
// is false and the path is not looked at.
bool Navigator::openPictureFile(const QString& path) {
    auto* camera = qobject_cast<MainViewController*>(stack_.topViewController());
    return camera && stack_.viewControllers().size() == 1 && camera->openPictureFile(path);
}

void Navigator::showDictionary(const PGDictionaryPhraseModel& phrase) {
    open<DictionaryViewController>(phrase, DictionaryViewController::Headword::Editable);
}

void Navigator::showPhotoCapture() {
    open<FakeSystemCameraViewController>();
}

void Navigator::showPickedPhoto(const QImage& photo) {
    open<EditImageForTranslationViewController>(photo, PhotoOrigin::Picked);
}

void Navigator::showHistory() {
    open<HistoryViewController>();
}

void Navigator::showBookmarks() {
    using Flow = PGDataExchangeFlowController;
    auto* screen = open<PGBookmarkViewController>();
    // The screen is both sender and context, so the handler goes when the screen does and the
    // captured pointer is not used after that. The navigator is captured too and has to outlive
    // the screen.
    QObject::connect(screen, &PGBookmarkViewController::importRequested, screen, [this, screen] {
        Flow::importDataWithRootViewController(*screen, services_.cloud, services_.backgroundTasks,
                                               std::make_shared<PGBookmarkDataExchangeController>(services_.bookmarks));
    });
    QObject::connect(screen, &PGBookmarkViewController::exportRequested, screen,
                     [this, screen](const std::vector<PGBookmarkDataModel>& bookmarks) {
                         Flow::exportObjectToCloud(bookmarks, *screen, services_.cloud, services_.backgroundTasks,
                                                   services_.bookmarks);
                     });
}

void Navigator::showBookmark(const PGBookmarkDataModel& bookmark) {
    // A sentence goes to the full text screen together with its ID, so that the screen can later
    // update or delete that very record.
    if (bookmark.bookmarkType == BookmarkType::Sentence) {
        open<FullTextTranslationViewController>(bookmark, bookmark.BookmarkID);
        return;
    }
    // Null when the bookmark's engine has no such preference; the name check is then skipped and
    // the entry screen opens.
    const VXSpecialDictionaryPreference* imported = services_.dictionary.specialPreference(
        LanguageIDs::dictionaryEngineTypeFromDataSourceType(bookmark.translateSourceType));
    if (imported && !imported->isDictionaryNameExisted(bookmark.specialDictionaryName)) {
        const QString message = bookmarkText("MLS_DictionaryIsGone").arg(bookmark.specialDictionaryName);
        return PGToastController::showMessageToastFromSuperView(&stack_, message, std::chrono::seconds(3));
    }
    // The headword is fixed here, while showDictionary() opens the same screen with one that can
    // be edited.
    open<DictionaryViewController>(bookmark, DictionaryViewController::Headword::Fixed);
}

void Navigator::showBookmarkEditor(const PGBookmarkDataModel& bookmark) {
    // Only this overload asks for a phrase; the one with a receiver opens the editor for an empty
    // phrase too.
    if (bookmark.sourcePhrase.isEmpty())
        return PGToastController::showMessageToastFromSuperView(&stack_, bookmarkText("MLS_SourcePhraseIsEmpty"));
    open<PGBookmarkContentEditViewController>(bookmark);
}

void Navigator::showBookmarkEditor(const PGBookmarkDataModel& bookmark, const QObject* receiver,
                                   std::function<void(const PGBookmarkDataModel&)> stored) {
    const auto* editor = open<PGBookmarkContentEditViewController>(bookmark);
    // With the receiver as context, the connection ends when either the editor or the receiver is
    // destroyed.
    QObject::connect(editor, &PGBookmarkContentEditViewController::addedOrUpdatedBookmarkModel, receiver,
                     std::move(stored));
}

void Navigator::showImportedDictionaries(SpecialDictionaryType type) {
    open<SpecialDictionaryManagementViewController>(type);
}

void Navigator::showSettings() {
    open<SettingViewController>();
}

void Navigator::showHelp() {
    // The qualifier is needed: without it the name would find this method and not the free
    // function. An empty stack has no screen to show help on, and nothing happens.
    if (VXViewController* top = stack_.topViewController()) pg::showHelp(*top, services_.preferences);
}

}  // namespace pg
