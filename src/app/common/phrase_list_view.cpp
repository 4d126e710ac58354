/*
 * Lists stored phrases in sections and narrows them by the text of a search field. A change of the
 * text or a new loader leads to reload, which runs the loader on a worker and hands the result
 * back to the main thread, where the table is filled and loaded is emitted. Nothing is loaded
 * until load has supplied a loader. The worker gets copies of the loader and the search text and
 * leaves the members of the view alone.
 */
#include "app/common/phrase_list_view.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "foundation/strings.h"
#include "platform/dispatch.h"
#include "ui/kit/line_label.h"
#include "ui/kit/text_inputs.h"
#include "ui/kit/theme.h"

namespace pg {
namespace {

constexpr int kRowHeight = 84;
constexpr QColor kSourceColor{0xb5, 0x7b, 0x54};
constexpr QColor kLanguageColor{0x62, 0x8c, 0x87};

QString languageName(const QString& code) {
    return strings::localized(LanguageIDs::mLSLanguageIDbyVXLanguageID(code));
}

}  // namespace

// busy_ is built from tableView_, so it has to stay declared after it in the class.
PhraseListView::PhraseListView(const QString& emptyIcon, const QString& emptyText, QWidget* parent)
    : QWidget(parent),
      emptyIcon_(emptyIcon),
      emptyText_(emptyText),
      searchBar_(new VXSearchBar(strings::localized("MLS_Search"))),
      tableView_(new VXTableView),
      busy_(tableView_) {
    tableView_->setRowHeight(kRowHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(searchBar_->inStrip());
    column->addWidget(tableView_, 1);

    connect(searchBar_, &QLineEdit::textChanged, this, [this] {
        emit searchTextChanged();
        // Another search gives another list, so the old position means nothing there. load keeps
        // the position by calling reload alone.
        scrollToTop();
        reload();
    });
}

VXTableViewCell* PhraseListView::cellForPhrase(const PGDictionaryPhraseModel& phrase, DictionaryEngineType engine) {
    // A stored sentence can be very long, and only its beginning fits.
    constexpr int kLongestShown = 200;
    auto* cell = new VXTableViewCell(phrase.sourcePhrase.left(kLongestShown),
                                     utilities::translationForLabel(phrase.targetPhrase.left(kLongestShown)));
    cell->textLabel()->setFont(utilities::fontInLanguages(theme::font(17, QFont::DemiBold), {phrase.sourceLanguage}));
    cell->detailTextLabel()->setFont(utilities::fontInLanguages(theme::font(15), {phrase.targetLanguage}));

    QString languages = languageName(phrase.sourceLanguage);
    if (!isSpecialDictionaryEngine(engine)) languages += " > " + languageName(phrase.targetLanguage);
    auto* source = new LineLabel(strings::localized(engineNameFromEngineType(engine)), theme::font(12), kSourceColor);
    auto* origin = new QWidget;
    auto* row = new QHBoxLayout(origin);
    row->setContentsMargins(0, 3, 0, 0);
    row->setSpacing(8);
    row->addWidget(source);
    row->addWidget(new LineLabel(languages, theme::font(12), kLanguageColor), 1);
    // Keeps the engine name whole in a narrow row; the label of the languages, which has the
    // stretch, gives way.
    source->setMinimumWidth(source->sizeHint().width());
    cell->addLine(origin);
    return cell;
}

void PhraseListView::load(Loader loader) {
    loader_ = std::move(loader);
    reload();
}

// Clearing the field still runs the slot on textChanged, before clear returns. The blocker keeps
// searchTextChanged from going out, and the missing loader makes reload return early, so the rows
// stay as they are until the next load. Only the jump to the top takes effect.
void PhraseListView::setSearchBarNotEditing() {
    const QSignalBlocker quiet(this);
    const Loader loader = std::exchange(loader_, {});
    searchBar_->clear();
    loader_ = loader;
}

void PhraseListView::scrollToTop() {
    tableView_->verticalScrollBar()->setValue(0);
}

void PhraseListView::reload() {
    if (!loader_) return;
    const QString searchString = searchBar_->text();
    const bool searching = !searchString.isEmpty();
    const auto show = [this, searching](Result<std::vector<VXSectionModel>> sections) {
        busy_.setBusy(false);
        if (!sections) {
            const QString reason = QString::fromStdString(sections.error().alertMessage());
            tableView_->setEmptyState("error_outline", strings::localized("MLS_ListUnreadable").arg(reason));
        } else {
            tableView_->setEmptyState(searching ? "search_off" : emptyIcon_,
                                      searching ? strings::localized("MLS_NoSearchResult") : emptyText_);
        }
        // After an error the old rows are replaced by none, so that the empty state with the
        // reason comes into view.
        tableView_->setSections(sections ? std::move(*sections) : std::vector<VXSectionModel>());
        emit loaded();
    };

    busy_.setBusy(true);
    // Deleting the old object cuts off the answer of the earlier load, so a slow one cannot
    // overwrite the list of a later search.
    request_ = std::make_unique<QObject>();
    loadQueue_.cancelAllOperations();
    loadQueue_.addOperation([loader = loader_, searchString, searching,
                             deliver = dispatch::mainThreadCallback(request_.get(), show)](const Operation&) {
        Result<std::vector<VXSectionModel>> sections = loader(searchString);
        // Search results keep their order, but have no headers.
        for (VXSectionModel& section : sections ? *sections : std::vector<VXSectionModel>{}) {
            if (searching) section.title.clear();
        }
        deliver(std::move(sections));
    });
}

}  // namespace pg
