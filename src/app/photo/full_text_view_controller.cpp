/*
 * Shows a source text above its translation, translates it again when the text or target language
 * changes, and lets the result be shared or bookmarked. dictionaryPhrase_ holds the last request
 * that was kept and its translation; the source view may hold newer edits, which its document's
 * modified flag marks. searchTranslation() sends a request to the background, and
 * keepTranslation() brings phrase, flag and view together again. Actions that need a matching pair
 * go through translateEditsThen(). The languages live in a preference shared through the services,
 * which is loaded anew when the screen is left.
 */
#include "app/photo/full_text_view_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "app/common/speak_button.h"
#include "app/language/language_picker_controller.h"
#include "app/navigator.h"
#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "dictionary/translation_controller.h"
#include "foundation/strings.h"
#include "platform/dispatch.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/busy_view.h"
#include "ui/kit/select_controller.h"
#include "ui/kit/text_inputs.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "userdata/bookmark_store.h"

namespace pg {
namespace {

// Whether a line that ends or starts with this character is joined to its neighbour with a space: not at a space, nor
// in the scripts that are written without them.
bool joinsWithSpace(char32_t character) {
    switch (QChar::script(character)) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Thai:
        case QChar::Script_Lao:
        case QChar::Script_Khmer:
        case QChar::Script_Myanmar: return false;
        // Zero stands for "no character yet", so a line break at the very start adds no space.
        default: return character != 0 && !QChar::isSpace(character);
    }
}

// A translation is shown as one paragraph. Its lines are joined as words are, so that "house\nwas" reads
// "house was", while Chinese and Japanese lines simply run on.
QString joinedLines(const QString& text) {
    QString joined;
    joined.reserve(text.size());
    // Whole code points are needed, because a rare Han character takes two UTF-16 units, and one
    // unit alone would not tell its script.
    const QList<uint> characters = text.toUcs4();
    char32_t last = 0;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        // Breaks are dropped, and a space is put in only where both neighbours ask for one. In
        // "A\n\nB" the first break is followed by another, which counts as a space, so nothing is
        // added; `last` is still "A" at the second, which gives "A B". A break at the end has no
        // neighbour and just goes.
        if (character != u'\n') {
            joined.append(QStringView(QChar::fromUcs4(character)));
            last = character;
        } else if (joinsWithSpace(last) && i + 1 < characters.size() && joinsWithSpace(characters[i + 1])) {
            joined += u' ';
            last = u' ';
        }
    }
    return joined;
}

using strings::localized;
using Block = VXBarView::Block;
using Role = VXAlertView::Role;
using Screen = FullTextTranslationViewController;

// Whether both are the same text, put to the same engine for the same languages.
bool isSameRequest(const PGDictionaryPhraseModel& a, const PGDictionaryPhraseModel& b) {
    // The translation is left out on purpose: the question is whether an answer to one request
    // also fits the other. Texts are compared exactly, blanks included.
    return a.sourcePhrase == b.sourcePhrase && a.sourceLanguage == b.sourceLanguage &&
           a.targetLanguage == b.targetLanguage && a.translateSourceType == b.translateSourceType;
}

VXTextView* makeTextView(const char* name) {
    auto* view = new VXTextView;
    view->setObjectName(name);
    view->setFont(theme::font(18));
    return view;
}

// The title and buttons of a text stand over it, in the same column.
QWidget* makeTextBar(const char* titleKey, const QList<QWidget*>& buttons) {
    QLabel* title = theme::label(localized(titleKey), theme::font(14, QFont::DemiBold), theme::kHighlightedText);
    title->setIndent(theme::kMargin - 4);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* bar = new VXBarView(VXBarView::Style::Packed);
    bar->setBarBackgroundColor(theme::kPaper);
    bar->setViews({title}, Block::Leading);
    bar->setViews(buttons, Block::Trailing);
    return VXViewController::inReadableColumn(bar);
}

}  // namespace

Screen::FullTextTranslationViewController(Navigator& navigator, const PGDictionaryPhraseModel& phrase,
                                          QString bookmarkID)
    : navigator_(navigator),
      services_(navigator.services()),
      dictionaryPhrase_(phrase),
      bookmarkID_(std::move(bookmarkID)),
      sourceTextView_(makeTextView("sourceText")),
      translatedTextView_(makeTextView("translatedText")) {
    // The order matters. The navigation bar puts the phrase's languages into the shared
    // preference, which the source font and showTranslation() then read. The latter also needs the
    // translated view's place on screen no sooner than here, and starts no request itself.
    buildNavigationBar();
    buildSourceSide();
    buildTranslatedSide();
    showTranslation();
}

// A reference to the shared object, not a copy, so a language set by the picker is seen by the
// next call.
VXLanguagePreference& Screen::preference() const {
    return services_.dictionary.translationLanguagePreference();
}

VXButton* Screen::makeButton(const char* name, const char* icon, const char* descriptionKey,
                             std::function<void()> action) {
    VXButton* button = VXButton::withIcon(icon, localized(descriptionKey), VXButton::Look::OnLight);
    button->setObjectName(name);
    connect(button, &VXButton::clicked, this, std::move(action));
    return button;
}

void Screen::buildNavigationBar() {
    auto* picker =
        new LanguagePickerController(services_.dictionary, LanguagePickType::Translation, LanguageEnabledType::ToOnly);
    // From here on the preference follows the phrase and not the user's usual pair;
    // viewWillDisappear() undoes this.
    picker->choice().setFullTextTranslationPreferenceByDictionaryPhrase(dictionaryPhrase_);
    picker->setTranslateSourceButtonDisabled(true);
    connect(picker, &LanguagePickerController::dismissed, this, [this](bool, bool toLanguageChanged) {
        // A new target language makes the shown translation stale. The request runs in the
        // background, so the speech buttons are set before its answer is there.
        if (toLanguageChanged) searchTranslation();
        setTTSButtonState();
    });

    moreButton_ = VXButton::withIcon("more_vert", localized("MLS_More"));
    moreButton_->setObjectName("more");
    connect(moreButton_, &VXButton::clicked, this, &Screen::launchSelectItemOfMoreFeature);

    VXNavigationBarView* bar = addNavigationBar({});
    bar->setViews({picker}, Block::Middle);
    bar->setViews({moreButton_}, Block::Trailing);
}

void Screen::buildSourceSide() {
    // Text and language are read when the function is called, so edits that have not been
    // translated yet are spoken too.
    const auto speech = [this] {
        return SpeakButton::Speech{sourceTextView_->toPlainText(), preference().fromLanguage()};
    };
    speakSource_ = new SpeakButton(services_.dictionary, speech, VXButton::Look::OnLight);
    speakSource_->setObjectName("speakSource");
    VXButton* clear = makeButton("clearText", "delete", "MLS_Clear", [this] { askToClearTexts(); });
    addBar(makeTextBar("MLS_TranslationSource", {clear, speakSource_}));

    // Done once here, whereas showTranslation() renews the font of the translation each time,
    // since the target language can change.
    sourceTextView_->setFont(utilities::fontInLanguages(sourceTextView_->font(), {preference().fromLanguage()}));
    sourceTextView_->setPlainText(dictionaryPhrase_.sourcePhrase);
    addContent(sourceTextView_);
}

void Screen::buildTranslatedSide() {
    const auto speech = [this] {
        return SpeakButton::Speech{translatedTextView_->toPlainText(), preference().toLanguage()};
    };
    speakTranslation_ = new SpeakButton(services_.dictionary, speech, VXButton::Look::OnLight);
    speakTranslation_->setObjectName("speakTranslation");
    VXButton* again = makeButton("translateAgain", "refresh", "MLS_TranslateAgain", [this] { searchTranslation(); });
    addBar(makeTextBar("MLS_TranslationResult", {again, speakTranslation_}));

    translatedTextView_->setReadOnly(true);
    addContent(translatedTextView_);
}

void Screen::viewDidAppear() {
    setTTSButtonState();
    // Translates at the first appearance only, and only if the phrase came without a translation.
    // A bookmark that has one is shown as stored, and coming back from the bookmark editor starts
    // nothing. The flag is set either way.
    if (!std::exchange(hasAppeared_, true) && dictionaryPhrase_.targetPhrase.isEmpty()) searchTranslation();
}

// The user's own languages take the place of those that the phrase brought.
void Screen::viewWillDisappear() {
    // When another screen merely covers this one, the phrase's languages have to stay for the
    // return, so they are replaced only when the screen is being left.
    if (viewWillDismiss()) services_.dictionary.loadTranslationLanguagePreference();
}

// Translates what the source view holds now. The request is fixed in `asked` at the start and
// travels with the answer, so the result is stored with the text and languages it was made for.
// `completion` runs after an answer, good or bad, but not after a cancel.
void Screen::searchTranslation(Completion completion) {
    stopTTSPlay();
    const QString from = preference().fromLanguage();
    const QString to = preference().toLanguage();
    const DictionaryEngineType engine = preference().engineType();

    PGDictionaryPhraseModel asked = dictionaryPhrase_;
    // Unedited text is not read back from the view. The phrase then stays exactly as it was, and
    // isSameRequest() cannot be misled by what the view does to line ends or special spaces.
    if (isSourceEdited()) asked.sourcePhrase = sourceTextView_->toPlainText();
    asked.sourceLanguage = LanguageIDs::vxLanguageIDbyMLSLanguageID(from);
    asked.targetLanguage = LanguageIDs::vxLanguageIDbyMLSLanguageID(to);
    asked.translateSourceType = LanguageIDs::dataSourceTypeFromEngineType(engine);

    // Runs in the background, so it takes copies of the text and languages and does not touch the
    // screen. The dictionary service is held by reference and must outlive the work.
    const auto translate = [&dictionary = services_.dictionary, text = asked.sourcePhrase, from, to, engine] {
        // Blank text is not sent to an engine; receiveTranslation() does not count its empty
        // answer as a failure. With equal languages the text is its own translation.
        if (text.trimmed().isEmpty()) return Result<QString>();
        return from == to ? Result<QString>(text) : dictionary.translationWithString(text, from, to, engine);
    };
    // The answer is addressed to the busy view, so that it is dropped when the user has stopped waiting.
    auto* busy = new VXCancelBusyView(this, localized("MLS_Recognize_Translating"));
    connect(busy, &VXCancelBusyView::cancelled, this, [this, busy, asked] {
        busy->dismiss();
        // If text, languages and engine are as before, the old translation still fits and stays.
        // Otherwise the new request is kept with an empty translation, so that no translation
        // stands under a text it does not belong to.
        if (!isSameRequest(asked, dictionaryPhrase_)) keepTranslation(asked, {});
    });
    dispatch::inBackground(busy, translate, [this, busy, asked, completion](const Result<QString>& answer) {
        // The busy view may still exist after it was dismissed, so the answer is also dropped when
        // the view is hidden.
        if (busy->isHidden()) return;
        busy->dismiss();
        receiveTranslation(asked, answer, completion);
    });
}

// Decides what an answer does to the kept phrase, then lets the waiting action go on. An error and
// an empty answer are treated alike, except that only an error has something to log.
void Screen::receiveTranslation(const PGDictionaryPhraseModel& asked, const Result<QString>& answer,
                                const Completion& completion) {
    const QString translation = joinedLines(answer.value_or(QString()));
    // An empty translation is a failure only if there was something to translate: "house" with no
    // answer fails, a text of blanks does not.
    const bool failed = translation.isEmpty() && !asked.sourcePhrase.trimmed().isEmpty();
    // After a failure, an earlier translation of the very same text is still good.
    if (!failed || !isSameRequest(asked, dictionaryPhrase_)) keepTranslation(asked, translation);

    if (!answer) utilities::logFailure(fail(answer.error()));
    if (failed) {
        // The completion is handed to the alert, so the action that was waiting goes on after the
        // user has seen the message.
        VXAlertView::showWithMessage(this, {}, localized("MLS_FailedToTranslate"), completion);
    } else if (completion) {
        completion();
    }
}

// Makes `asked` the current phrase. It may be dictionaryPhrase_ itself, as when the texts are
// cleared. The translation is set after the copy, which would otherwise overwrite it.
void Screen::keepTranslation(const PGDictionaryPhraseModel& asked, const QString& translation) {
    dictionaryPhrase_ = asked;
    dictionaryPhrase_.targetPhrase = translation;
    // From now on isSourceEdited() tells of edits made since this phrase was kept. Without the
    // reset, each later action would translate the same text again.
    sourceTextView_->document()->setModified(false);
    showTranslation();
}

// Runs the action once dictionaryPhrase_ matches the source view: at once without edits, otherwise
// after the answer. If the user cancels the translation, the action is dropped. The completion
// must be callable, as the direct path does not test it.
void Screen::translateEditsThen(Completion completion) {
    isSourceEdited() ? searchTranslation(std::move(completion)) : completion();
}

bool Screen::isSourceEdited() const {
    return sourceTextView_->document()->isModified();
}

void Screen::showTranslation() {
    QTextOption option = translatedTextView_->document()->defaultTextOption();
    // Arabic is set right to left outright, since the automatic direction goes by the text itself,
    // and a paragraph that starts with a Latin name could be laid out the wrong way.
    option.setTextDirection(preference().toLanguage() == "MLS_Arabic" ? Qt::RightToLeft : Qt::LayoutDirectionAuto);
    translatedTextView_->document()->setDefaultTextOption(option);
    translatedTextView_->setFont(utilities::fontInLanguages(translatedTextView_->font(), {preference().toLanguage()}));
    translatedTextView_->setPlainText(dictionaryPhrase_.targetPhrase);
}

// Hides the speech button of a language that cannot be spoken. It has to run again after a change
// of the target language.
void Screen::setTTSButtonState() {
    speakSource_->setVisible(speakSource_->canSpeak(preference().fromLanguage()));
    speakTranslation_->setVisible(speakTranslation_->canSpeak(preference().toLanguage()));
}

void Screen::stopTTSPlay() {
    speakSource_->stopTTSPlay();
    speakTranslation_->stopTTSPlay();
}

void Screen::askToClearTexts() {
    // With both views empty there is nothing to lose, so no question is asked.
    if (sourceTextView_->document()->isEmpty() && translatedTextView_->document()->isEmpty()) return;
    auto* alert = new VXAlertView(this, {}, localized("MLS_AskClearOCRResult"));
    alert->addAction(localized("MLS_Cancel"), Role::Cancel);
    alert->addAction(localized("MLS_Delete"), Role::Destructive, [this] {
        stopTTSPlay();
        sourceTextView_->clear();
        // The kept phrase is emptied along with the view, and keepTranslation() then clears the
        // translation and the modified flag. A stored bookmark is not touched yet;
        // checkNeedLaunchSaveOrDeleteAlert() offers to delete it when the user goes back.
        dictionaryPhrase_.sourcePhrase.clear();
        keepTranslation(dictionaryPhrase_, {});
    });
    alert->present();
}

void Screen::launchSelectItemOfMoreFeature() {
    if (sourceTextView_->toPlainText().trimmed().isEmpty())
        return PGToastController::showMessageToastFromSuperView(this, localized("MLS_TextViewNoContent"));

    const auto choose = [this](const QString& feature) {
        // Both actions read dictionaryPhrase_ and not the views, so pending edits have to be
        // translated first.
        translateEditsThen([this, feature] { feature == "bookmark" ? editBookmark() : share(); });
    };
    VXSelectController::showFromViewController(this,
                                               {{"bookmark", localized("MLS_Bookmark"), {}, "bookmark_border"},
                                                {"share", localized("MLS_ShareWithOpenIn"), {}, "content_copy"}},
                                               choose, moreButton_);
}

void Screen::editBookmark() {
    // With no record under bookmarkID_, a new sentence bookmark is filled from the current phrase.
    const PGBookmarkDataModel bookmark = services_.bookmarks.bookmarkModelFromBookmarkID(bookmarkID_)
                                             .value_or(PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(
                                                 dictionaryPhrase_, BookmarkType::Sentence));
    // Remembering the ID makes the next visit edit the same record instead of adding a second one.
    // It also makes handleBack() ask about later changes.
    navigator_.showBookmarkEditor(bookmark, this,
                                  [this](const PGBookmarkDataModel& stored) { bookmarkID_ = stored.BookmarkID; });
}

// On a desktop, the way to any other program is the clipboard.
void Screen::share() {
    // All four texts go into one arg() call. Chained calls would also replace a "%2" that happens
    // to stand in the user's own text.
    QGuiApplication::clipboard()->setText(QStringLiteral("%1:\n\n%2\n\n%3:\n\n%4")
                                              .arg(localized("MLS_TranslationSource"), dictionaryPhrase_.sourcePhrase,
                                                   localized("MLS_TranslationResult"), dictionaryPhrase_.targetPhrase));
    PGToastController::showMessageToastFromSuperView(this, localized("MLS_CopiedToClipboard"));
}

// Without a bookmark there is nothing to update, so edits are dropped without a question. With
// one, edits are translated first, so that text and translation are compared and stored together;
// cancelling that translation keeps the user here.
void Screen::handleBack() {
    if (bookmarkID_.isEmpty()) return goBack();
    translateEditsThen([this] { checkNeedLaunchSaveOrDeleteAlert(); });
}

void Screen::checkNeedLaunchSaveOrDeleteAlert() {
    // Asks before the record is changed. The answer "no" leaves the screen without a change, also
    // where it is labelled as a cancel. After "yes" the screen is left only when reportFailure()
    // answers true for the outcome of the change.
    const auto ask = [this](const char* question, const char* no, const char* yes, Role role, auto change) {
        auto* alert = new VXAlertView(this, {}, localized(question));
        alert->addAction(localized(no), Role::Cancel, [this] { goBack(); });
        alert->addAction(localized(yes), role, [this, change] {
            if (utilities::reportFailure(this, change())) goBack();
        });
        alert->present();
    };

    // The record is read afresh, so that an update keeps the rating that the editor has given it since.
    PGBookmarkDataController& store = services_.bookmarks;
    PGBookmarkDataModel bookmark = store.bookmarkModelFromBookmarkID(bookmarkID_).value_or(PGBookmarkDataModel());
    // The words of the translation are not compared, only whether there is one. A new translation
    // that is worded differently thus raises no question, while one that was missing and is now
    // there does.
    const bool unchanged = isSameRequest(dictionaryPhrase_, bookmark) &&
                           dictionaryPhrase_.targetPhrase.isEmpty() == bookmark.targetPhrase.isEmpty();

    // Tested before `unchanged`, so an emptied text leads to the offer to delete. Only a text with
    // no characters counts; blanks alone do not.
    if (dictionaryPhrase_.sourcePhrase.isEmpty()) {
        ask("MLS_AskDeleteBookmark", "MLS_Cancel", "MLS_Delete", Role::Destructive,
            [&store, bookmark] { return store.deleteBookmark(bookmark); });
    } else if (unchanged) {
        goBack();
    } else {
        // Overwrites just the phrase part of the record. What the bookmark adds to it, such as its
        // ID, stays as it was read from the store.
        static_cast<PGDictionaryPhraseModel&>(bookmark) = dictionaryPhrase_;
        // The alert is answered after this method has returned, so the change holds its own copy
        // of the record and only a reference to the store.
        ask("MLS_AskModifyBookmark", "MLS_No", "MLS_Yes", Role::Default,
            [&store, bookmark] { return store.updateBookmark(bookmark); });
    }
}

}  // namespace pg
