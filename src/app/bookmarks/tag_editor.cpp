/*
 * Lists the tags for editing and writes each change to the store as it is made. Adding, renaming,
 * deleting, moving and sorting all end in finishEdit, which reports a failure and fills the table
 * from the store again. Between edits, the rows hold copies of the tags, and their order on screen
 * is what a move or a sort starts from. Renaming also touches the settings, which remember the
 * selected tag by its name.
 */
#include "app/bookmarks/tag_editor.h"

#include "app/bookmarks/bookmark_texts.h"
#include "app/bookmarks/tag_prompt.h"
#include "app/navigator.h"
#include "app/utilities.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/table_view.h"
#include "ui/kit/theme.h"
#include "userdata/bookmark_store.h"

namespace pg {

using TagEditor = PGBookmarkTagEditViewController;

TagEditor::PGBookmarkTagEditViewController(Navigator& navigator)
    : store_(navigator.services().bookmarks),
      settings_(navigator.services().preferences),
      tableView_(new VXTableView(VXTableView::Style::Grouped)) {
    VXButton* sort = VXButton::withIcon("sort_by_alpha", strings::localized("MLS_Restore"));
    VXButton* add = VXButton::withIcon("add", bookmarkText("MLS_NewCategory"));
    sort->setObjectName("sortTags");
    add->setObjectName("addTag");
    connect(sort, &VXButton::clicked, this, &TagEditor::launchSortTagAlertView);
    connect(add, &VXButton::clicked, this, &TagEditor::launchAddNewTagAlertView);
    addNavigationBar(bookmarkText("MLS_EditCategory"))->setViews({sort, add}, VXBarView::Block::Trailing);
    addContent(tableView_);

    tableView_->setRowHeight(56);
    tableView_->setRowsMovable([](IndexPath) { return true; });
    tableView_->setCellFactory([this](const VXRowModel& row, IndexPath) {
        return cellFor(std::any_cast<const PGBookmarkTagModel&>(row.object));
    });
    // The new order is taken from the rows themselves, and each tag is then numbered by its place
    // among them.
    connect(tableView_, &VXTableView::rowMoved, this, [this] { finishEdit(updateOrderIndexOfTagModels(shownTags())); });
    connect(tableView_, &VXTableView::rowSelected, this, [this](IndexPath path) {
        const PGBookmarkTagModel tag = shownTags()[path.row];
        if (!tag.isBuiltIn()) launchRenameTagAlertViewWithOldTag(tag);
    });
    refreshBookmarkTagList();
}

QWidget* TagEditor::cellFor(const PGBookmarkTagModel& tag) {
    auto* cell = new VXTableViewCell(shownNameOfTag(tag));
    cell->addIcon(iconOfTag(tag));
    if (!tag.isBuiltIn()) {
        VXButton* remove =
            VXButton::withIcon("delete_outline", strings::localized("MLS_Delete"), VXButton::Look::OnLight);
        remove->setObjectName("deleteTag:" + tag.tag);
        remove->setFixedSize(40, 40);
        remove->setForegroundColor(theme::kDanger);
        // The tag is captured by value: the reference given to cellFor points into a row's object,
        // and the button is clicked long after that call has returned.
        connect(remove, &VXButton::clicked, this, [this, tag] {
            // Deleting and closing the gap in the numbering form one change. The list is read from
            // the store after the deletion, so the deleted tag is not written back, and a failed
            // deletion skips the renumbering. Tags at 0, 1, 2, 3 that lose the one at 2 end up at
            // 0, 1, 2. The renumbering opens its own asOneChange within this one, so the store has
            // to allow nesting.
            finishEdit(store_.asOneChange([&] {
                return store_.deleteBookmarkTagModel(tag).and_then(
                    [this] { return updateOrderIndexOfTagModels(store_.bookmarkTagModelsList()); });
            }));
        });
        cell->addTrailingView(remove);
    }
    cell->addAccessory(VXTableViewCell::Accessory::Reorder);
    return cell;
}

std::vector<PGBookmarkTagModel> TagEditor::shownTags() const {
    std::vector<PGBookmarkTagModel> tags;
    for (int row = 0; row < tableView_->rowCount(); ++row)
        tags.push_back(std::any_cast<PGBookmarkTagModel>(tableView_->rowModelAt({0, row})->object));
    return tags;
}

void TagEditor::refreshBookmarkTagList() {
    VXSectionModel section;
    for (const PGBookmarkTagModel& tag : store_.bookmarkTagModelsList())
        section.rowModels.push_back({.text = shownNameOfTag(tag), .object = tag});
    tableView_->setSections({std::move(section)});
}

// The list is read again after a failure too; otherwise a row that was moved on screen would stay
// in a place that was not stored.
void TagEditor::finishEdit(const Status& status) {
    utilities::reportFailure(this, status);
    refreshBookmarkTagList();
}

Status TagEditor::updateOrderIndexOfTagModels(std::vector<PGBookmarkTagModel> tags) {
    return store_.asOneChange([&]() -> Status {
        qint64 position = 0;
        // Numbers run from 0 without gaps in the order given. The first tag that can't be stored
        // ends the loop, and its status becomes the result of the whole change.
        for (PGBookmarkTagModel& tag : tags) {
            tag.orderIndex = position++;
            if (Status status = store_.updateBookmarkTagModel(tag); !status) return status;
        }
        return {};
    });
}

void TagEditor::launchAddNewTagAlertView() {
    askForTagName(this, store_, {}, [this](const QString& name) {
        // The map drops the value of a successful result and keeps the error, which leaves the
        // plain Status that finishEdit takes.
        finishEdit(store_.addBookmarkTagModel(name).map([](const auto&) {}));
    });
}

void TagEditor::launchRenameTagAlertViewWithOldTag(PGBookmarkTagModel tag) {
    askForTagName(this, store_, tag.tag, [this, tag](const QString& name) {
        const Status renamed = store_.updateBookmarkTagModel({name, tag.tagID, tag.orderIndex});
        // The settings follow only when the store has taken the new name. Without this step they
        // would go on naming a tag that no longer exists; after a failed rename, the old name is
        // still the right one.
        if (renamed && settings_.selectedTag() == tag.tag) settings_.setSelectedTag(name);
        finishEdit(renamed);
    });
}

void TagEditor::launchSortTagAlertView() {
    auto* alert = new VXAlertView(this, {}, bookmarkText("MLS_SortCategoryAlert"));
    alert->addAction(strings::localized("MLS_Cancel"), VXAlertView::Role::Cancel);
    alert->addAction(strings::localized("MLS_Restore"), VXAlertView::Role::Default, [this] { sortTagListToDefault(); });
    alert->present();
}

void TagEditor::sortTagListToDefault() {
    std::vector<PGBookmarkTagModel> tags = shownTags();
    // "All" and "Unfiled" have the two smallest identifiers, in that order.
    std::ranges::sort(tags, {}, [](const PGBookmarkTagModel& tag) {
        // Identifiers above kUnfiledID all count as kUnfiledID + 1, so the built-in tags keep
        // their places in front and the others tie and are sorted by name. Case is ignored first,
        // which puts "apple" before "Zoo"; the exact name then settles pairs such as "Art" and
        // "art", so the result doesn't depend on the earlier order.
        return std::tuple(std::min<qint64>(tag.tagID, PGBookmarkTagModel::kUnfiledID + 1), tag.tag.toCaseFolded(),
                          tag.tag);
    });
    finishEdit(updateOrderIndexOfTagModels(std::move(tags)));
}

}  // namespace pg
