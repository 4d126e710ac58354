/*
 * Lists looked-up phrases from the history store and leads from each to its dictionary entry or
 * the bookmark editor. Rows are loaded without their HTML to keep the list light, so whatever
 * opens or bookmarks an entry first passes it through withHTML. loadHistory gives the list view a
 * loader bound to the current list mode; it runs when the view appears, after a change of mode and
 * after clearing.
 */
#include "app/history/history_view_controller.h"

#include "app/common/phrase_list_view.h"
#include "app/common/phrase_sections.h"
#include "app/common/row_menu.h"
#include "app/navigator.h"
#include "app/utilities.h"
#include "dictionary/language_identifiers.h"
#include "foundation/strings.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/theme.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg {

using strings::localized;

HistoryViewController::HistoryViewController(Navigator& navigator)
    : navigator_(navigator),
      services_(navigator.services()),
      list_(new PhraseListView("history", localized("MLS_NoHistoryData"))) {
    VXButton* sort = VXButton::withIcon("sort", localized("MLS_ListMode"));
    VXButton* clear = VXButton::withIcon("delete_sweep", localized("MLS_Clear"));
    sort->setObjectName("listMode");
    clear->setObjectName("clear");
    connect(sort, &VXButton::clicked, this, [this, sort] { chooseListMode(sort); });
    connect(clear, &VXButton::clicked, this, &HistoryViewController::askToClear);
    addNavigationBar(localized("MLS_History"))->setViews({sort, clear}, VXBarView::Block::Trailing);
    addContent(list_);

    VXTableView* table = list_->tableView();
    table->setCellFactory([this](const VXRowModel& row, IndexPath) {
        // loadHistory's sections must carry PGHistoryDataModel objects, since this cast and the
        // two below throw on any other type.
        return cellFor(std::any_cast<const PGHistoryDataModel&>(row.object));
    });
    connect(table, &VXTableView::rowSelected, this, [this, table](IndexPath path) {
        navigator_.showDictionary(withHTML(std::any_cast<const PGHistoryDataModel&>(table->rowModelAt(path)->object)));
    });
    connect(table, &VXTableView::rowMenuRequested, this, [this, table](IndexPath path, QWidget* cell) {
        // This is a copy, not a reference: the menu's actions keep their own entry and do not
        // depend on a row that a reload may replace.
        const auto entry = std::any_cast<const PGHistoryDataModel&>(table->rowModelAt(path)->object);
        showRowMenu(this, cell,
                    phraseActions([this, entry] { navigator_.showDictionary(withHTML(entry)); },
                                  [this, entry] { editBookmark(entry); }, entry));
    });
}

// Shared by the ribbon and the row menu. The bookmark is built from the full entry, because the
// listed one was loaded without its HTML.
void HistoryViewController::editBookmark(const PGHistoryDataModel& entry) {
    navigator_.showBookmarkEditor(
        PGBookmarkDataModel::bookmarkModelFromDictionaryPhrase(withHTML(entry), BookmarkType::Word));
}

QWidget* HistoryViewController::cellFor(const PGHistoryDataModel& entry) {
    // The linked identifier is tried first. When it names no existing bookmark, the store is asked
    // for one that matches the phrase itself, so an entry without a valid link can still show a
    // filled ribbon.
    const bool bookmarked = services_.bookmarks.isBookmarkIDExistInBookmark(entry.linkedBookmarkID) ||
                            services_.bookmarks.storedBookmarkID({entry});
    VXButton* ribbon = VXButton::withIcon(bookmarked ? "bookmark" : "bookmark_border", localized("MLS_Bookmark"),
                                          VXButton::Look::OnLight);
    ribbon->setObjectName("bookmark");
    ribbon->setFixedSize(40, 44);
    ribbon->setForegroundColor(bookmarked ? theme::kAccent : theme::kFaintText);
    // The entry is captured by value, as the click comes long after this call's reference has
    // ended.
    connect(ribbon, &VXButton::clicked, this, [this, entry] { editBookmark(entry); });

    VXTableViewCell* cell = PhraseListView::cellForPhrase(
        entry, LanguageIDs::dictionaryEngineTypeFromDataSourceType(entry.translateSourceType));
    cell->addTrailingView(ribbon);
    return cell;
}

// Asks the store for the complete record. If it finds none, the entry comes back as it was passed
// in, so callers always get a usable model, though possibly one without HTML.
PGHistoryDataModel HistoryViewController::withHTML(const PGHistoryDataModel& entry) const {
    return services_.history.historyModelFromDictionaryPhrase(entry).value_or(entry);
}

void HistoryViewController::loadHistory() {
    // The mode is copied when the loader is made, so a later change of the preference has no
    // effect until loadHistory runs again. The search text, by contrast, is supplied on each call
    // of the loader.
    list_->load([&history = services_.history, mode = services_.preferences.historyListMode()](const QString& search) {
        return history.loadHistoryModels({}, {}, search, PhraseStore::Content::WithoutHTML)
            .map([mode](const std::vector<PGHistoryDataModel>& entries) { return sectionsOfRecords(entries, mode); });
    });
}

void HistoryViewController::chooseListMode(QWidget* anchor) {
    using enum ListMode;
    // The preference is written before loadHistory, which reads it back. Going from NewestFirst to
    // OldestFirst in the other order would group the rows by NewestFirst once more.
    const auto choose = [this](ListMode mode) {
        services_.preferences.setHistoryListMode(mode);
        list_->setSearchBarNotEditing();
        list_->scrollToTop();
        loadHistory();
    };
    showListModeMenu(this, {Alphabetical, NewestFirst, OldestFirst}, services_.preferences.historyListMode(), choose,
                     anchor);
}

void HistoryViewController::askToClear() {
    // With nothing recorded there is no question to ask, so no alert appears.
    if (services_.history.recordCount() <= 0) return;
    auto* alert = new VXAlertView(this, {}, localized("MLS_AskClearHistory"));
    alert->addAction(localized("MLS_Cancel"), VXAlertView::Role::Cancel);
    // Only this action deletes; Cancel has no handler. The list is loaded again whether or not the
    // deletion succeeded, so it shows what is left in the store.
    alert->addAction(localized("MLS_Clear"), VXAlertView::Role::Destructive, [this] {
        utilities::reportFailure(this, services_.history.deleteAllHistory());
        list_->setSearchBarNotEditing();
        loadHistory();
    });
    alert->present();
}

}  // namespace pg
