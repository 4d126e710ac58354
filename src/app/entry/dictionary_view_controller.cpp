/*
 * Looks a word up, shows the resulting page and suggests completions while the user types. The
 * text of the search field goes to a worker with a copy of the chosen dictionary; showEntry takes
 * the answer, and updateBars brings labels, fonts and buttons into line with it. Answers are
 * addressed to the objects in lookup_ and prediction_, so replacing or resetting one drops the
 * answer still under way. The builders have to run before the first lookup, which touches the
 * widgets they make.
 */
#include "app/entry/dictionary_view_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/common/speak_button.h"
#include "app/language/engine_list.h"
#include "app/navigator.h"
#include "app/preference_controller.h"
#include "app/utilities.h"
#include "foundation/strings.h"
#include "ocr/controller/ocr_controller.h"
#include "platform/dispatch.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/line_label.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"
#include "ui/kit/toast.h"
#include "ui/kit/web_view.h"
#include "userdata/bookmark_store.h"

namespace pg {
namespace {

using namespace std::chrono_literals;
using strings::localized;
using Block = VXBarView::Block;

constexpr int kMostCompletions = 500;

// No dictionary lists a headword of more than a few hundred letters, and laying out a title of a hundred thousand
// letters takes seconds: the screen looks up and shows at most this much of a phrase, however it came.
constexpr int kLongestSearch = 1000;

PGDictionaryPhraseModel cutToSearch(PGDictionaryPhraseModel phrase) {
    if (phrase.sourcePhrase.size() > kLongestSearch) {
        phrase.sourcePhrase.truncate(kLongestSearch);
        // The cut can fall between the two halves of a character that takes two units. A first
        // half left at the end is dropped, which leaves 999 units.
        if (phrase.sourcePhrase.back().isHighSurrogate()) phrase.sourcePhrase.chop(1);
    }
    return phrase;
}

// Imported records may hold a web address in place of a page. It is not followed: the phrase is looked up instead.
bool hasStoredPage(const PGDictionaryPhraseModel& phrase) {
    return !phrase.optionString.isEmpty() && !phrase.optionString.startsWith("https://");
}

// Space, Return and the arrows do not count, nor do combinations with Ctrl or Alt, so these are
// not sent to the search field. Shift is allowed, since a word may begin with a capital.
bool startsAWord(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().front().isLetterOrNumber() &&
           !key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
}

QString nameOfEngine(DictionaryEngineType engine) {
    return localized(engineNameFromEngineType(engine));
}

}  // namespace

DictionaryViewController::DictionaryViewController(Navigator& navigator, const PGDictionaryPhraseModel& phrase,
                                                   Headword headword)
    : navigator_(navigator),
      services_(navigator.services()),
      dictionaryPhrase_(cutToSearch(phrase)),
      choice_(dictionaryChoiceOfPhrase(services_.dictionary, phrase)),
      pages_(new QStackedWidget) {
    buildNavigationBar(headword);
    // The entry page has to be added first: showCompletions picks the pages by index, 0 for the
    // entry and 1 for the completions.
    pages_->addWidget(buildEntryPage());
    buildCompletions();
    addContent(pages_);
    // The keys act on the page, as on any open document: Ctrl+A selects it and Ctrl+C copies it. Letters typed
    // there go on to the search field.
    setFocusProxy(vxWebView_);

    if (hasStoredPage(phrase)) {
        vxWebView_->showPage(phrase.optionString);
    } else {
        searchTranslationOfSearchBarText();
    }
}

void DictionaryViewController::buildNavigationBar(Headword headword) {
    VXNavigationBarView* bar = addNavigationBar(dictionaryPhrase_.sourcePhrase);
    titleLabel_ = bar->titleLabel();
    // Made even for a fixed headword, where it is never put in the bar, because lookups, speech
    // and web searches read their text from it.
    searchBar_ = new QLineEdit(dictionaryPhrase_.sourcePhrase, bar);
    searchBar_->setObjectName("search");
    searchBar_->setMaxLength(kLongestSearch);
    searchBar_->setPlaceholderText(localized("MLS_TypeAWord"));
    searchBar_->setFont(theme::font(16));
    // On a wide window the field stands over the entry, as wide as its column.
    searchBar_->setMaximumWidth(kReadableWidth);
    searchBar_->hide();
    if (headword == Headword::Editable) bar->setViews({searchBar_}, Block::Middle);
    connect(searchBar_, &QLineEdit::editingFinished, this, &DictionaryViewController::endEditing);

    // Evaluated at each click, so it speaks what the field holds then, even if that has not been
    // looked up yet, in the source language of the current choice.
    const auto typedText = [this] { return SpeakButton::Speech{searchBar_->text(), choice_.fromLanguage}; };
    bar->setViews({new SpeakButton(services_.dictionary, typedText, VXButton::Look::OnAccent)}, Block::Trailing);
}

QWidget* DictionaryViewController::buildEntryPage() {
    currentDictionaryLabel_ = new LineLabel({}, theme::font(14, QFont::Medium), theme::kSecondaryText);
    currentDictionaryLabel_->setObjectName("currentDictionary");
    currentDictionaryLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    vxButtonBookmark_ = VXButton::withIcon({}, localized("MLS_Bookmark"), VXButton::Look::OnLight);
    vxButtonBookmark_->setObjectName("bookmark");
    connect(vxButtonBookmark_, &VXButton::clicked, this, [this] {
        // Bookmarks the phrase of the entry, not what has been typed in the field since.
        navigator_.showBookmarkEditor(
            PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(dictionaryPhrase_, BookmarkType::Word));
    });
    auto* indent = new QWidget;
    indent->setFixedWidth(theme::kMargin - 4);
    auto* topBar = new VXBarView(VXBarView::Style::Packed);
    topBar->setBarBackgroundColor(theme::kPaper);
    topBar->setViews({indent, currentDictionaryLabel_}, Block::Leading);
    topBar->setViews({vxButtonBookmark_}, Block::Trailing);

    buttonDictionarySource_ = VXButton::forToolBar("menu_book", localized("MLS_Dictionary"));
    buttonDictionarySource_->setObjectName("dictionarySource");
    connect(buttonDictionarySource_, &VXButton::clicked, this, &DictionaryViewController::switchDictionarySource);
    const auto searchButton = [this](const char* name, const char* icon, const char* key, AdvanceSearchType type) {
        VXButton* button = VXButton::forToolBar(icon, localized(key));
        button->setObjectName(name);
        connect(button, &VXButton::clicked, this, [this, type] { searchTheWeb(type); });
        return button;
    };
    VXBarView* bottomBar = VXBarView::toolBar({
        buttonDictionarySource_,
        searchButton("searchWeb", "travel_explore", "MLS_SearchWeb", AdvanceSearchType::Web),
        searchButton("searchEncyclopedia", "auto_stories", "MLS_SearchEncyclopedia", AdvanceSearchType::Encyclopedia),
        searchButton("searchVideo", "smart_display", "MLS_SearchVideo", AdvanceSearchType::Video),
    });

    vxWebView_ = new VXWebView;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(vxWebView_, 1);
    column->addWidget(bottomBar);
    return page;
}

void DictionaryViewController::buildCompletions() {
    predictionTableView_ = new VXTableView;
    predictionTableView_->setRowHeight(44);
    predictionTableView_->setEmptyState("keyboard_return", localized("MLS_PressReturnHint"));
    pages_->addWidget(predictionTableView_);
    connect(predictionTableView_, &VXTableView::rowSelected, this, [this](IndexPath path) {
        // setText does not emit textEdited, so filling in the chosen word does not open the
        // completions again.
        searchBar_->setText(predictionTableView_->rowModelAt(path)->text);
        searchTranslationOfSearchBarText();
    });

    predictionTimer_.setSingleShot(true);
    predictionTimer_.setInterval(200ms);
    connect(&predictionTimer_, &QTimer::timeout, this, &DictionaryViewController::findPredictionWordProcess);
    connect(searchBar_, &QLineEdit::textEdited, this, [this] {
        showCompletions(true);
        // Each edit restarts the 200 ms, so letters typed 100 ms apart cause a single search, 200
        // ms after the last one.
        predictionTimer_.start();
    });
}

void DictionaryViewController::viewDidAppear() {
    // A screen opened without a word is there for typing one; otherwise the focus is left alone,
    // so that the keys can act on the page.
    if (searchBar_->text().isEmpty()) searchBar_->setFocus();
}

void DictionaryViewController::handleBack() {
    // Back leaves the completions for the entry, as long as there is a phrase to return to; in
    // every other case it leaves the screen.
    if (pages_->currentWidget() != predictionTableView_ || dictionaryPhrase_.sourcePhrase.isEmpty()) return goBack();
    searchBar_->setText(dictionaryPhrase_.sourcePhrase);
    showCompletions(false);
}

void DictionaryViewController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Down && predictionTableView_->isVisible()) {
        predictionTableView_->setFocus();
        // The press is passed on, since otherwise the first Down would only move the focus and not
        // the selection.
        QCoreApplication::sendEvent(predictionTableView_, event);
    } else if (startsAWord(*event) && searchBar_->isVisible() && !searchBar_->hasFocus()) {
        searchBar_->setFocus();
        // With the old text selected, the letter sent next replaces it and is not lost. The check
        // for focus above matters: a letter that the field ignored would come back here through
        // its parents and be sent round without end.
        searchBar_->selectAll();
        QCoreApplication::sendEvent(searchBar_, event);
    } else {
        VXViewController::keyPressEvent(event);
    }
}

// Return ends the editing, and so does a move of the focus elsewhere, but not one into the completions, where the
// user is still choosing, nor the one of a screen that is going away.
void DictionaryViewController::endEditing() {
    const QWidget* focus = QApplication::focusWidget();
    if (!isVisible() || (focus && (focus == predictionTableView_ || predictionTableView_->isAncestorOf(focus)))) return;
    searchTranslationOfSearchBarText();
}

void DictionaryViewController::searchTranslationOfSearchBarText() {
    const QString text = searchBar_->text().trimmed();
    if (text.isEmpty()) return;
    showCompletions(false);
    lookup_ = std::make_unique<QObject>();
    // The worker gets its own copies of the text and the choice, so the user can change both
    // meanwhile. The services are only referred to.
    dispatch::inBackground(
        lookup_.get(), [&services = services_, text, choice = choice_] { return lookUpEntry(services, text, choice); },
        [this](const Entry& entry) { showEntry(entry); });
    updateBars();
}

void DictionaryViewController::showEntry(const Entry& entry) {
    // Reset before updateBars, which would otherwise leave the buttons disabled and the page busy.
    lookup_.reset();
    dictionaryPhrase_ = entry.phrase;
    // The answer may come from another dictionary than the one asked; keeping its choice makes
    // later lookups and completions use that one too.
    choice_ = entry.choice;
    vxWebView_->showPage(entry.page);
    updateBars();

    if (entry.usedOnlineDictionary && services_.preferences.showChangeToOnlineDictionaryToast()) {
        const QString notice = localized("MLS_ChangeToOnlineDictionaryWhenOfflineFailedToast");
        PGToastController::showMessageToastFromSuperView(this, notice.arg(nameOfEngine(choice_.engineType)), 3s);
        // Switched off after the first time, so the notice does not return unless something turns
        // the preference on again.
        services_.preferences.setShowChangeToOnlineDictionaryToast(false);
    }
}

void DictionaryViewController::updateBars() {
    // The word is drawn in the faces of its language; the page holds both languages, the word's first.
    const QStringList word{choice_.fromLanguage};
    titleLabel_->setFont(utilities::fontInLanguages(titleLabel_->font(), word));
    searchBar_->setFont(utilities::fontInLanguages(searchBar_->font(), word));
    vxWebView_->setFont(utilities::fontInLanguages(vxWebView_->font(), {choice_.fromLanguage, choice_.toLanguage}));

    QString name = nameOfEngine(choice_.engineType);
    if (isSpecialDictionaryEngine(choice_.engineType)) name += " · " + choice_.dictionary.displayName;
    currentDictionaryLabel_->setText(name);

    const bool bookmarked = services_.bookmarks.storedBookmarkID({dictionaryPhrase_}).has_value();
    vxButtonBookmark_->setImageWithName(bookmarked ? "bookmark" : "bookmark_border");
    // The user may leave or type on while a lookup runs, but not act on an entry that is about to be replaced.
    vxButtonBookmark_->setEnabled(!lookup_);
    buttonDictionarySource_->setEnabled(!lookup_);
    vxWebView_->setBusy(lookup_ != nullptr);
}

void DictionaryViewController::findPredictionWordProcess() {
    // In the language of the chosen dictionary, or from its own headwords.
    const auto complete = [&dictionary = services_.dictionary, prefix = searchBar_->text(), choice = choice_] {
        return dictionary.completionsWithPrefix(prefix, choice, kMostCompletions);
    };
    // Drops the answer for an earlier prefix, so a slow search for "ha" cannot replace the words
    // for "hau".
    prediction_ = std::make_unique<QObject>();
    dispatch::inBackground(prediction_.get(), complete, [this](const QStringList& words) {
        VXSectionModel section;
        for (const QString& word : words) section.rowModels.push_back({.text = word});
        predictionTableView_->setSections({std::move(section)});
        predictionTableView_->verticalScrollBar()->setValue(0);
    });
}

void DictionaryViewController::showCompletions(bool shown) {
    pages_->setCurrentIndex(shown ? 1 : 0);
    if (shown) return;
    // Without the stop and the reset below, a search begun earlier would still fill the list after
    // it was hidden.
    predictionTimer_.stop();
    prediction_.reset();
    // Emptied now, because the list appears as soon as the next letter is typed, before new words
    // are found.
    predictionTableView_->setSections({});
}

void DictionaryViewController::switchDictionarySource() {
    const auto choose = [this](const DictionaryChoice& choice) {
        choice_ = choice;
        searchTranslationOfSearchBarText();
        // Needed besides the lookup, which returns early when the field is empty: the label has to
        // show the new dictionary even then.
        updateBars();
    };
    showQuickSwitchList(this, services_.dictionary, choice_, choose, buttonDictionarySource_);
}

void DictionaryViewController::searchTheWeb(AdvanceSearchType type) {
    // Takes what is in the field, so a word can be searched for on the web without looking it up
    // first.
    const QString text = searchBar_->text().trimmed();
    if (text.isEmpty())
        return PGToastController::showMessageToastFromSuperView(this, localized("MLS_TextViewNoContent"));
    utilities::openInBrowser(this, urlWithSearchString(text, type),
                             localized("MLS_CannotSearchWithoutNetworkConnection"));
}

}  // namespace pg
