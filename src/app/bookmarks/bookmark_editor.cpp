/*
 * Builds the screen that gives a phrase its rating and tags, and writes both to the store in one
 * change when Done is clicked. The constructor starts from the stored bookmark if there is one and
 * fills chosenTagIDs_ from its tags. The table's cells read their check marks from that set, and
 * toggleTag changes the set and redraws them. The rating stays in stars_ until saving reads it. A
 * new tag is the exception to waiting for Done: addTag stores it at once.
 */
#include "app/bookmarks/bookmark_editor.h"

#include <QBoxLayout>
#include <QShortcut>

#include "app/bookmarks/bookmark_texts.h"
#include "app/bookmarks/rating_stars_view.h"
#include "app/bookmarks/tag_prompt.h"
#include "app/navigator.h"
#include "app/utilities.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/line_label.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"
#include "userdata/bookmark_store.h"
#include "userdata/history_store.h"

namespace pg {
namespace {

constexpr qint64 kUnfiledID = PGBookmarkTagModel::kUnfiledID;
constexpr int kIndent = 2 * theme::kMargin;

// The stored bookmark of the record's phrase, with whatever the record has found out since; else the record itself.
PGBookmarkDataModel mergedWithStored(PGBookmarkDataController& store, const PGBookmarkDataModel& record) {
    // The ID is tried first, then the phrase, so a record whose BookmarkID leads nowhere still
    // finds its bookmark and isn't added a second time.
    std::optional<PGBookmarkDataModel> stored = store.bookmarkModelFromBookmarkID(record.BookmarkID);
    if (!stored) stored = store.bookmarkModelFromDictionaryPhrase(record);
    if (!stored) return record;
    // Empty fields of the record don't wipe stored ones. Everything else, the rating included,
    // comes from the stored bookmark.
    if (!record.targetPhrase.isEmpty()) stored->targetPhrase = record.targetPhrase;
    if (!record.optionString.isEmpty()) stored->optionString = record.optionString;
    return *stored;
}

// Source and target get separate fonts because each is picked for its own language. The labels
// need no parent here: adding them to a layout installed on heading makes heading their parent.
QWidget* phraseHeading(const PGDictionaryPhraseModel& phrase) {
    auto* heading = new QWidget;
    auto* column = new QVBoxLayout(heading);
    column->setContentsMargins(kIndent, 22, kIndent, 0);
    column->setSpacing(2);
    const QFont sourceFont = utilities::fontInLanguages(theme::font(24, QFont::Bold), {phrase.sourceLanguage});
    const QFont targetFont = utilities::fontInLanguages(theme::font(16), {phrase.targetLanguage});
    column->addWidget(new LineLabel(phrase.sourcePhrase, sourceFont, theme::kText));
    column->addWidget(
        new LineLabel(utilities::translationForLabel(phrase.targetPhrase), targetFont, theme::kSecondaryText));
    return heading;
}

QWidget* caption(const QString& text, int spaceBelow, QWidget* button = nullptr) {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(kIndent, 16, theme::kMargin, spaceBelow);
    // The stretch of 1 gives the label the spare width, which pushes a button, if there is one, to
    // the right edge.
    row->addWidget(new LineLabel(text, theme::font(13, QFont::DemiBold), theme::kSecondaryText), 1);
    if (button) row->addWidget(button);
    return strip;
}

}  // namespace

// Members are initialised in the order of their declaration, and this relies on it: bookmarkModel_
// needs services_, and stars_ needs the rating in bookmarkModel_.
PGBookmarkContentEditViewController::PGBookmarkContentEditViewController(Navigator& navigator,
                                                                         const PGBookmarkDataModel& bookmark)
    : services_(navigator.services()),
      bookmarkModel_(mergedWithStored(services_.bookmarks, bookmark)),
      stars_(new RatingStarsView(bookmarkModel_.rating)),
      tableView_(new VXTableView(VXTableView::Style::Grouped)) {
    VXButton* done = VXButton::withTitle(strings::localized("MLS_Done"));
    done->setObjectName("done");
    connect(done, &VXButton::clicked, this, &PGBookmarkContentEditViewController::addOrUpdateBookmarkModelToBookmarks);
    // Return keeps the bookmark, as in a dialog; a list of tags that has the focus takes it for its own row first.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* keep = new QShortcut(key, this);
        // Limits the shortcut to times when the focus is in this screen or one of its children.
        keep->setContext(Qt::WidgetWithChildrenShortcut);
        connect(keep, &QShortcut::activated, done, &VXButton::click);
    }
    VXButton* add = VXButton::withTitle(bookmarkText("MLS_NewCategory"), VXButton::Look::OnLight);
    add->setObjectName("addTag");
    add->setImageWithName("add");
    add->setIconSide(20);
    add->setFixedHeight(32);
    connect(add, &VXButton::clicked, this, &PGBookmarkContentEditViewController::addTag);

    tableView_->setTopInset(4);
    tableView_->setCellFactory([this](const VXRowModel& row, IndexPath) {
        // The cast throws if a row holds another type, so refreshBookmarkTagList must put a
        // PGBookmarkTagModel in each row.
        const auto& tag = std::any_cast<const PGBookmarkTagModel&>(row.object);
        auto* cell = new VXTableViewCell(row.text);
        cell->addIcon(iconOfTag(tag));
        if (chosenTagIDs_.contains(tag.tagID)) cell->addAccessory(VXTableViewCell::Accessory::Checkmark);
        return cell;
    });
    connect(tableView_, &VXTableView::rowSelected, this, [this](IndexPath path) {
        toggleTag(std::any_cast<const PGBookmarkTagModel&>(tableView_->rowModelAt(path)->object).tagID);
    });

    addNavigationBar(strings::localized("MLS_Bookmark"))->setViews({done}, VXBarView::Block::Trailing);
    // The word, its rating and its tags keep to one column in a wide window.
    for (QWidget* row :
         std::initializer_list<QWidget*>{phraseHeading(bookmarkModel_), caption(bookmarkText("MLS_Rating"), 8), stars_,
                                         caption(bookmarkText("MLS_Category"), 0, add)})
        addBar(inReadableColumn(row));
    addContent(tableView_);

    const std::vector<qint64> stored = services_.bookmarks.tagIDListOfBookmarkID(bookmarkModel_.BookmarkID);
    // With no stored tags the set starts as {kUnfiledID}; stored tags 3 and 5 give {3, 5}. It must
    // be filled before the list is first shown, since the cells look into it.
    chosenTagIDs_ = stored.empty() ? std::set{kUnfiledID} : std::set(stored.begin(), stored.end());
    refreshBookmarkTagList();
}

void PGBookmarkContentEditViewController::refreshBookmarkTagList() {
    VXSectionModel section;
    for (const PGBookmarkTagModel& tag : services_.bookmarks.bookmarkTagModelsList()) {
        // The tag for all bookmarks gets no row, so a click can't put kAllID among the chosen
        // tags.
        if (tag.tagID != PGBookmarkTagModel::kAllID)
            section.rowModels.push_back({.text = shownNameOfTag(tag), .object = tag});
    }
    tableView_->setSections({std::move(section)});
}

// Keeps two rules: the set is never left empty, and kUnfiledID stands in it alone. From
// {kUnfiledID}, a click on 5 gives {5}; a second click on 5 empties the set, and the last step
// puts kUnfiledID back. From {5, 7}, a click on Unfiled gives {kUnfiledID}.
void PGBookmarkContentEditViewController::toggleTag(qint64 tagID) {
    chosenTagIDs_.erase(kUnfiledID);
    if (tagID == kUnfiledID) {
        // erase returns how many elements it removed, so 0 means the tag wasn't chosen and has to
        // be inserted.
        chosenTagIDs_.clear();
    } else if (!chosenTagIDs_.erase(tagID)) {
        chosenTagIDs_.insert(tagID);
    }
    if (chosenTagIDs_.empty()) chosenTagIDs_.insert(kUnfiledID);
    tableView_->reloadData();
}

// A tag is made here to be given to this bookmark, so it is chosen with the others.
void PGBookmarkContentEditViewController::addTag() {
    askForTagName(this, services_.bookmarks, {}, [this](const QString& name) {
        const Result<PGBookmarkTagModel> added = services_.bookmarks.addBookmarkTagModel(name);
        // The map drops the tag and keeps success or failure, which is what reportFailure takes.
        utilities::reportFailure(this, added.map([](const auto&) {}));
        refreshBookmarkTagList();
        if (added) toggleTag(added->tagID);
    });
}

// Saves in the order bookmark, old tags, new tags. After the first failure the remaining steps are
// skipped, and that failure becomes the result of the whole change.
void PGBookmarkContentEditViewController::addOrUpdateBookmarkModelToBookmarks() {
    PGBookmarkDataController& store = services_.bookmarks;
    PGBookmarkDataModel bookmark = bookmarkModel_;
    bookmark.rating = stars_->rating();
    const Status saved = store.asOneChange([&] {
        Status status = store.isBookmarkIDExistInBookmark(bookmark.BookmarkID)
                            ? store.updateBookmark(bookmark)
                            : store.addBookmark(bookmark).map([&](const auto& added) { bookmark = added; });
        // Clearing the old tags first is what removes those that were unticked. If 3 and 5 were
        // stored and {5, 8} is chosen, 5 and 8 are left.
        if (status) status = store.deleteAllTagIDOfBookmarkID(bookmark.BookmarkID);
        for (const qint64 tagID : chosenTagIDs_) {
            if (status) status = store.addTagID(tagID, bookmark.BookmarkID);
        }
        return status;
    });
    // On failure the screen stays open with the rating and tags as chosen.
    if (!utilities::reportFailure(this, saved)) return;

    // The bookmark is stored by now, so a failed history link is logged and doesn't stop the
    // screen from closing.
    utilities::logFailure(services_.history.linkBookmark(bookmark));
    emit addedOrUpdatedBookmarkModel(bookmark);
    goBack();
}

}  // namespace pg
