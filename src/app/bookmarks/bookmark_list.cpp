/*
 * Shows one page of bookmarks and keeps track of which are selected while editing. Rows are loaded
 * through the base class by a query that reloadAllBookmark hands over, and cellFor draws them to
 * suit the mode. The selection maps a BookmarkID to a rising number, so it depends neither on row
 * positions nor on a reload. Changes to it end in showSelection, which redraws the rows and tells
 * the screen.
 */
#include "app/bookmarks/bookmark_list.h"

#include "app/bookmarks/bookmark_texts.h"
#include "app/common/phrase_sections.h"
#include "app/common/row_menu.h"
#include "dictionary/language_identifiers.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "userdata/bookmark_store.h"

namespace pg {
namespace {

// The result refers into the row and is valid no longer than the row is. The cast throws if the
// row holds another type.
const PGBookmarkDataModel& bookmarkIn(const VXRowModel& row) {
    return std::any_cast<const PGBookmarkDataModel&>(row.object);
}

}  // namespace

using BookmarkList = PGBookmarkTableViewController;

BookmarkList::PGBookmarkTableViewController(PGBookmarkDataController& store, BookmarkType type)
    : PhraseListView("bookmark_border", bookmarkText("MLS_NoBookmarkData")), store_(store), type_(type) {
    tableView()->setCellFactory([this](const VXRowModel& row, IndexPath) { return cellFor(bookmarkIn(row)); });
    connect(tableView(), &VXTableView::rowSelected, this, [this](IndexPath path) {
        const QString bookmarkID = bookmarkIn(*tableView()->rowModelAt(path)).BookmarkID;
        if (!editing_) return emit bookmarkChosen(bookmarkID);
        // remove tells whether the ID was there: a click on a selected row takes it out, and a
        // click on another row selects it.
        if (!selectionOrder_.remove(bookmarkID)) select(bookmarkID);
        showSelection();
    });
    connect(tableView(), &VXTableView::rowMenuRequested, this, [this](IndexPath path, QWidget* cell) {
        if (editing_) return;
        const PGBookmarkDataModel bookmark = bookmarkIn(*tableView()->rowModelAt(path));
        // The action keeps its own copy of the ID, so it doesn't need the row to exist still when
        // it is chosen.
        showRowMenu(this, cell,
                    phraseActions([this, id = bookmark.BookmarkID] { emit bookmarkChosen(id); }, {}, bookmark));
    });
    // Without this, rows that a new search hides would stay selected and still be handed out by
    // selectedBookmarkIDs.
    connect(this, &PhraseListView::searchTextChanged, this, &BookmarkList::deselectAllRows);
    // Loading leaves the selection alone but changes the rows it is compared with, so the answer
    // to whether all are selected may change.
    connect(this, &PhraseListView::loaded, this, &BookmarkList::selectionChanged);
}

QWidget* BookmarkList::cellFor(const PGBookmarkDataModel& bookmark) const {
    const DictionaryEngineType engine =
        type_ == BookmarkType::Word
            ? LanguageIDs::dictionaryEngineTypeFromDataSourceType(bookmark.translateSourceType)
            : LanguageIDs::translationEngineTypeFromDataSourceType(bookmark.translateSourceType);
    VXTableViewCell* cell = cellForPhrase(bookmark, engine);
    if (!editing_) {
        cell->addAccessory(VXTableViewCell::Accessory::Disclosure);
    } else if (selectionOrder_.contains(bookmark.BookmarkID)) {
        cell->addLeadingView(new IconView("check_circle", 26, theme::kAccent));
    } else {
        cell->addLeadingView(new IconView("radio_button_unchecked", 26, theme::kFaintText));
    }
    return cell;
}

void BookmarkList::reloadAllBookmark(qint64 tagID, ListMode mode) {
    // The query captures the store by reference and the rest by value, and takes the search text
    // as an argument, so it reads nothing from this list.
    load([&store = store_, type = type_, tagID, mode](const QString& search) {
        const BookmarkFilter filter{.searchString = search, .bookmarkType = type, .tagID = tagID};
        // Rows hold records without their HTML; bookmarkChosen therefore passes an ID, with which
        // the full bookmark can be read.
        return store.loadBookmarkModels(filter, PhraseStore::Content::WithoutHTML)
            .map([mode](const std::vector<PGBookmarkDataModel>& bookmarks) {
                return sectionsOfRecords(bookmarks, mode);
            });
    });
}

void BookmarkList::setEditing(bool editing) {
    editing_ = editing;
    // editing_ must be set before this call, which redraws the cells in the look of the new mode.
    deselectAllRows();
}

QStringList BookmarkList::shownBookmarkIDs() const {
    QStringList identifiers;
    for (const VXSectionModel& section : tableView()->sectionController().sectionModelsForDefault()) {
        for (const VXRowModel& row : section.rowModels) identifiers << bookmarkIn(row).BookmarkID;
    }
    return identifiers;
}

void BookmarkList::select(const QString& bookmarkID) {
    // An ID that is selected already keeps its number, and the counter never goes back. With B
    // picked first (1) and A second (2), selecting all of A, B and C gives C the number 3, and the
    // order is B, A, C.
    if (!selectionOrder_.contains(bookmarkID)) selectionOrder_.insert(bookmarkID, ++selectionsMade_);
}

void BookmarkList::selectAllRows() {
    for (const QString& bookmarkID : shownBookmarkIDs()) select(bookmarkID);
    showSelection();
}

void BookmarkList::deselectAllRows() {
    selectionOrder_.clear();
    showSelection();
}

void BookmarkList::showSelection() {
    tableView()->reloadData();
    emit selectionChanged();
}

bool BookmarkList::isAllBookmarkRowsSelected() const {
    // Goes by the rows on show; selected IDs that have no row at the moment make no difference.
    return std::ranges::all_of(shownBookmarkIDs(), [this](const QString& id) { return selectionOrder_.contains(id); });
}

QStringList BookmarkList::selectedBookmarkIDs() const {
    // A QHash returns its keys in no useful order, so they are sorted by the number each got when
    // selected.
    QStringList identifiers = selectionOrder_.keys();
    std::sort(identifiers.begin(), identifiers.end(), [this](const QString& one, const QString& other) {
        return selectionOrder_[one] < selectionOrder_[other];
    });
    return identifiers;
}

}  // namespace pg
