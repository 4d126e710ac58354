#pragma once

#include <functional>

#include "base/result.h"
#include "dictionary/phrase_model.h"
#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class SpeakButton;
class VXButton;
class VXLanguagePreference;
class VXTextView;
struct Services;

// A text that can be edited, above its translation by an online engine. A phrase without a translation is translated
// at once; one with languages brings them along for as long as the screen is open. When the phrase is a stored
// bookmark and has been changed, leaving asks what is to become of the bookmark.
class FullTextTranslationViewController : public VXViewController {
    Q_OBJECT

public:
    FullTextTranslationViewController(Navigator& navigator, const PGDictionaryPhraseModel& phrase,
                                      QString bookmarkID = {});

    void handleBack() override;

protected:
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    using Completion = std::function<void()>;

    void buildNavigationBar();
    void buildSourceSide();
    void buildTranslatedSide();
    VXButton* makeButton(const char* name, const char* icon, const char* descriptionKey, std::function<void()> action);
    VXLanguagePreference& preference() const;

    // The completion also runs after a failure, once the user has been told of it.
    void searchTranslation(Completion completion = {});
    void receiveTranslation(const PGDictionaryPhraseModel& asked, const Result<QString>& answer,
                            const Completion& completion);
    void keepTranslation(const PGDictionaryPhraseModel& asked, const QString& translation);
    void translateEditsThen(Completion completion);
    bool isSourceEdited() const;
    void showTranslation();
    void setTTSButtonState();
    void stopTTSPlay();
    void askToClearTexts();

    void launchSelectItemOfMoreFeature();
    void editBookmark();
    void share();
    void checkNeedLaunchSaveOrDeleteAlert();

    Navigator& navigator_;
    const Services& services_;
    PGDictionaryPhraseModel dictionaryPhrase_;
    QString bookmarkID_;  // empty while the phrase is no bookmark
    VXTextView* sourceTextView_;
    VXTextView* translatedTextView_;
    SpeakButton* speakSource_ = nullptr;
    SpeakButton* speakTranslation_ = nullptr;
    VXButton* moreButton_ = nullptr;
    bool hasAppeared_ = false;
};

}  // namespace pg
