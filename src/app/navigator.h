#pragma once

#include <functional>

#include "app/services.h"
#include "ui/kit/navigation_controller.h"

namespace pg {

enum class SpecialDictionaryType;
struct PGBookmarkDataModel;
struct PGDictionaryPhraseModel;

// How screens reach the services and each other. A screen is a VXViewController whose constructor takes the navigator
// first. To add one, give it a `show` method here, so that no screen has to include another of a different folder.
class Navigator {
public:
    Navigator(VXNavigationController& stack, Services services) : stack_(stack), services_(std::move(services)) {}

    const Services& services() const { return services_; }

    // Makes the screen and shows it over the others. The stack owns it.
    template <typename Screen, typename... Arguments>
    Screen* open(Arguments&&... arguments) {
        return stack_.push(std::make_unique<Screen>(*this, std::forward<Arguments>(arguments)...));
    }

    // The camera screen, on which all others lie.
    void showRootView();
    // A picture given from outside opens on the camera screen as a still, when that screen is on top and takes one;
    // the answer says whether it did.
    bool openPictureFile(const QString& path);
    // An empty phrase opens the entry screen for typing.
    void showDictionary(const PGDictionaryPhraseModel& phrase);
    // The two ways to have a whole page translated.
    void showPhotoCapture();
    void showPickedPhoto(const QImage& photo);
    void showHistory();
    void showBookmarks();
    // What the bookmark holds; a toast tells when its imported dictionary is gone.
    void showBookmark(const PGBookmarkDataModel& bookmark);
    // Makes or edits the bookmark of the record's phrase; a toast tells when there is no phrase.
    void showBookmarkEditor(const PGBookmarkDataModel& bookmark);
    // Makes or edits the bookmark as it is, whatever its phrase; while `receiver` lives, `stored` hears of each
    // bookmark that Done stores.
    void showBookmarkEditor(const PGBookmarkDataModel& bookmark, const QObject* receiver,
                            std::function<void(const PGBookmarkDataModel&)> stored);
    void showImportedDictionaries(SpecialDictionaryType type);
    void showSettings();
    void showHelp();

private:
    VXNavigationController& stack_;
    Services services_;
};

}  // namespace pg
