/*
 * Runs the bookmark screen: a tag drawer beside two tabbed lists, with bars that change in edit
 * mode. The current tag and the page's saved list order decide what the shown list loads. Picking
 * a tag, changing the order or altering bookmarks ends in reloadShownList. Edit mode is switched
 * in one place for the bars and both lists, and the lists' selectionChanged signal brings
 * updateBars up to date. Moving and deleting share changeSelectedBookmarks, while import and
 * export leave the screen as signals.
 */
#include "app/bookmarks/bookmark_view_controller.h"

#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/bookmarks/bookmark_list.h"
#include "app/bookmarks/bookmark_texts.h"
#include "app/bookmarks/tag_drawer.h"
#include "app/bookmarks/tag_editor.h"
#include "app/common/phrase_sections.h"
#include "app/navigator.h"
#include "app/utilities.h"
#include "ui/kit/alert_view.h"
#include "ui/kit/bar_view.h"
#include "ui/kit/button.h"
#include "ui/kit/scroll_tab_controller.h"
#include "ui/kit/select_controller.h"
#include "ui/kit/side_menu_controller.h"
#include "ui/kit/toast.h"
#include "userdata/bookmark_store.h"

namespace pg {

using strings::localized;
using Block = VXBarView::Block;
using Screen = PGBookmarkViewController;

Screen::PGBookmarkViewController(Navigator& navigator)
    : navigator_(navigator),
      store_(navigator.services().bookmarks),
      settings_(navigator.services().preferences),
      tabViewControllers_{new PGBookmarkTableViewController(store_, BookmarkType::Word),
                          new PGBookmarkTableViewController(store_, BookmarkType::Sentence)},
      tagDrawer_(new PGBookmarkTagSelectViewController),
      vxScrollTabController_(new VXScrollTabController),
      vxNavigationBar_(new VXNavigationBarView({})) {
    // Made in the body because buildCenter uses the lists, the tab controller and the navigation
    // bar, which must exist first.
    sideMenu_ = new VXSideMenuController(buildCenter(), tagDrawer_);
    // The bars span the window, as on every other screen; the tabs and lists keep to the readable column.
    addContent(sideMenu_, ContentWidth::Full);

    for (PGBookmarkTableViewController* list : tabViewControllers_) {
        connect(list, &PGBookmarkTableViewController::selectionChanged, this, &Screen::updateBars);
        connect(list, &PGBookmarkTableViewController::bookmarkChosen, this, [this](const QString& bookmarkID) {
            // The row passes just an ID, so the bookmark is read afresh; if it is gone, nothing
            // opens.
            if (const auto bookmark = store_.bookmarkModelFromBookmarkID(bookmarkID))
                navigator_.showBookmark(*bookmark);
        });
    }
    connect(vxScrollTabController_, &VXScrollTabController::willShowPageAtIndex, this,
            [this] { shownList().setSearchBarNotEditing(); });
    // Connected after buildCenter has picked the saved tab, so a signal sent during that step
    // neither writes the setting nor loads a list.
    connect(vxScrollTabController_, &VXScrollTabController::didShowPageAtIndex, this, [this] {
        settings_.setShownPage(shownList().bookmarkType());
        reloadShownList();
    });
    connect(tagDrawer_, &PGBookmarkTagSelectViewController::didSelectTag, this, &Screen::selectTag);
    connect(tagDrawer_, &PGBookmarkTagSelectViewController::editRequested, this,
            [this] { navigator_.open<PGBookmarkTagEditViewController>(); });
    // Has to come after buildCenter: it fills the bars with buttons made there, and the lists'
    // signals call updateBars, which uses them too.
    setAllTableViewControllerEditing(false);
}

VXButton* Screen::barButton(const char* name, const QString& icon, const QString& description, Action action) {
    VXButton* button = VXButton::withIcon(icon, description, VXButton::Look::OnAccent, vxNavigationBar_);
    button->setObjectName(name);
    // Starts hidden, since a button belongs to one of the two modes and
    // setAllTableViewControllerEditing decides which ones the bar gets.
    button->hide();
    connect(button, &VXButton::clicked, this, action);
    return button;
}

// Wraps the action in a check, so that a click with nothing selected on either page shows a hint
// and the action can count on a selection.
VXButton* Screen::selectionButton(const char* name, const QString& icon, const QString& title, Action action) {
    VXButton* button = VXButton::forToolBar(icon, title);
    button->setObjectName(name);
    connect(button, &VXButton::clicked, this, [this, action] {
        if (!selectedBookmarkIDs().isEmpty()) return (this->*action)();
        PGToastController::showMessageToastFromSuperView(this, bookmarkText("MLS_PleaseSelectBookmark"));
    });
    return button;
}

QWidget* Screen::buildCenter() {
    connect(vxNavigationBar_->backButton(), &VXButton::clicked, this, &Screen::handleBack);
    vxButtonSelectCategory_ = barButton("tags", "label", bookmarkText("MLS_CategorySelect"), &Screen::toggleDrawer);
    vxButtonMore_ = barButton("more", "more_vert", localized("MLS_More"), &Screen::launchSelectItemOfMoreFeature);
    // Icon and description are left empty because updateBars sets them according to the selection.
    vxButtonSelectAll_ = barButton("selectAll", {}, {}, &Screen::toggleSelectAll);
    vxButtonListMode_ = barButton("listMode", "sort", localized("MLS_ListMode"), &Screen::launchSelectItemOfListMode);
    vxButtonEditDone_ = barButton("done", "check", localized("MLS_Done"), &Screen::stopEditing);
    // Ctrl+A selects every row while they are being edited; a text field that has the keys keeps it for its text.
    auto* selectAll = new QShortcut(QKeySequence::SelectAll, this);
    selectAll->setContext(Qt::WidgetWithChildrenShortcut);
    connect(selectAll, &QShortcut::activated, this, [this] {
        // The shortcut exists in both modes, so the mode is checked when it is pressed.
        if (isEditing_) shownList().selectAllRows();
    });

    // Kept in a member, unlike the two buttons after it, because the tag menu opens from it.
    vxButtonUpdateTag_ =
        selectionButton("retag", "label", bookmarkText("MLS_MoveToCategory"), &Screen::launchSelectItemOfUpdateTag);
    vxBarBottom_ = VXBarView::toolBar({
        vxButtonUpdateTag_,
        selectionButton("export", "file_upload", bookmarkText("MLS_ExportBookmark"),
                        &Screen::exportCurrentSelectedBookmark),
        selectionButton("delete", "delete", localized("MLS_Delete"), &Screen::deleteCurrentSelectedBookmark),
    });

    // The pages must be added in the order of tabViewControllers_, because shownList uses the tab
    // index as the index into that array.
    vxScrollTabController_->addPage(bookmarkText("MLS_Word"), tabViewControllers_[0]);
    vxScrollTabController_->addPage(bookmarkText("MLS_Sentence"), tabViewControllers_[1]);
    vxScrollTabController_->setCurrentTabIndex(settings_.shownPage() == BookmarkType::Word ? 0 : 1);

    auto* center = new QWidget;
    auto* column = new QVBoxLayout(center);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(vxNavigationBar_);
    column->addWidget(inReadableColumn(vxScrollTabController_), 1);
    column->addWidget(vxBarBottom_);
    return center;
}

// The tag editor may have renamed or deleted the tag that filters.
void Screen::viewWillAppear() {
    // The saved name is looked up again. If the filter was a tag that has since been renamed or
    // deleted, nothing is found, the filter falls back to all bookmarks, and the next line saves
    // that.
    currentSelectedTag_ =
        store_.bookmarkTagModelFromTagString(settings_.selectedTag()).value_or(PGBookmarkTagModel::tagModelOfAll());
    if (currentSelectedTag_.tag != settings_.selectedTag()) settings_.setSelectedTag(currentSelectedTag_.tag);
    // An open drawer would otherwise go on showing the tags from before the edit.
    if (sideMenu_->isLeftViewOpen()) tagDrawer_->showTags(store_.bookmarkTagModelsList(), currentSelectedTag_.tagID);
    updateBars();
    reloadShownList();
}

// Undoes one layer per click: an open drawer closes first, then edit mode ends, and after that the
// screen is left.
void Screen::handleBack() {
    if (sideMenu_->isLeftViewOpen()) {
        sideMenu_->setLeftViewOpen(false);
    } else if (isEditing_) {
        stopEditing();
    } else {
        goBack();
    }
}

PGBookmarkTableViewController& Screen::shownList() const {
    return *tabViewControllers_[vxScrollTabController_->currentTabIndex()];
}

// The other page is read when it comes into view.
void Screen::reloadShownList() {
    shownList().reloadAllBookmark(currentSelectedTag_.tagID, settings_.listMode(shownList().bookmarkType()));
}

void Screen::selectTag(const PGBookmarkTagModel& tag) {
    currentSelectedTag_ = tag;
    settings_.setSelectedTag(tag.tag);
    sideMenu_->setLeftViewOpen(false);
    // The tag filters both pages, so both go back to the top although one is reloaded here.
    for (PGBookmarkTableViewController* list : tabViewControllers_) list->scrollToTop();
    updateBars();
    reloadShownList();
}

void Screen::setAllTableViewControllerEditing(bool editing) {
    // Set before the lists change, because their setEditing emits selectionChanged and updateBars
    // then reads this flag.
    isEditing_ = editing;
    for (PGBookmarkTableViewController* list : tabViewControllers_) list->setEditing(editing);
    vxBarBottom_->setVisible(editing);
    if (editing) {
        vxNavigationBar_->setViews({vxButtonSelectAll_}, Block::Leading);
        vxNavigationBar_->setViews({vxButtonListMode_, vxButtonEditDone_}, Block::Trailing);
    } else {
        vxNavigationBar_->setViews({vxNavigationBar_->backButton()}, Block::Leading);
        vxNavigationBar_->setViews({vxButtonSelectCategory_, vxButtonMore_}, Block::Trailing);
    }
}

// Also runs after a tab change: the list reloads, its loaded signal is passed on as
// selectionChanged, and the button then reflects the page now on show.
void Screen::updateBars() {
    vxNavigationBar_->titleLabel()->setText(isEditing_ ? bookmarkText("MLS_EditBookmark")
                                                       : shownNameOfTag(currentSelectedTag_));
    // Asks the list the same question as toggleSelectAll, so the button's text agrees with what a
    // click does.
    const bool allSelected = isEditing_ && shownList().isAllBookmarkRowsSelected();
    vxButtonSelectAll_->setImageWithName(allSelected ? "remove_done" : "done_all");
    vxButtonSelectAll_->setDescription(bookmarkText(allSelected ? "MLS_DeselectAll" : "MLS_SelectAll"));
}

void Screen::toggleDrawer() {
    // The tags are read from the store on each toggle, so the drawer opens with the current ones.
    tagDrawer_->showTags(store_.bookmarkTagModelsList(), currentSelectedTag_.tagID);
    sideMenu_->toggleLeftViewController();
}

void Screen::toggleSelectAll() {
    if (shownList().isAllBookmarkRowsSelected()) {
        shownList().deselectAllRows();
    } else {
        shownList().selectAllRows();
    }
}

void Screen::launchSelectItemOfMoreFeature() {
    const auto choose = [this](const QString& feature) {
        if (feature == "import") {
            emit importRequested();
        } else if (feature == "listMode") {
            launchSelectItemOfListMode();
        } else {
            // Reached by "edit", the one remaining identifier in the menu below.
            setAllTableViewControllerEditing(true);
        }
    };
    VXSelectController::showFromViewController(this,
                                               {{"import", localized("MLS_Import"), {}, "file_download"},
                                                {"listMode", localized("MLS_ListMode"), {}, "sort", false, true},
                                                {"edit", localized("MLS_Edit"), {}, "checklist"}},
                                               choose, vxButtonMore_);
}

void Screen::launchSelectItemOfListMode() {
    using enum ListMode;
    // The page is fixed when the menu opens, so the chosen order is saved for the page whose order
    // was ticked.
    const BookmarkType page = shownList().bookmarkType();
    const auto choose = [this, page](ListMode mode) {
        settings_.setListMode(page, mode);
        shownList().scrollToTop();
        reloadShownList();
    };
    showListModeMenu(this, {Alphabetical, ByRating, NewestFirst, OldestFirst}, settings_.listMode(page), choose,
                     isEditing_ ? vxButtonListMode_ : vxButtonMore_);
}

void Screen::launchSelectItemOfUpdateTag() {
    std::vector<SelectItem> items;
    for (const PGBookmarkTagModel& tag : store_.bookmarkTagModelsList()) {
        // Bookmarks can't be moved to the tag for all of them. While that tag is the filter, no
        // item is checked.
        if (tag.tagID == PGBookmarkTagModel::kAllID) continue;
        items.push_back({.identifier = QString::number(tag.tagID),
                         .text = shownNameOfTag(tag),
                         .iconName = iconOfTag(tag),
                         .checked = tag.tagID == currentSelectedTag_.tagID});
    }
    // The menu deals in strings, so the ID is turned into text for the item and back here: 12
    // becomes "12" and then 12 again.
    const auto choose = [this](const QString& tagID) { updateTagOfCurrentSelectedBookmark(tagID.toLongLong()); };
    VXSelectController::showFromViewController(this, std::move(items), choose, vxButtonUpdateTag_);
}

// Joins both pages, words before sentences, each in its order of selection. Moving, exporting and
// deleting therefore also reach bookmarks selected on the page that isn't on show.
QStringList Screen::selectedBookmarkIDs() const {
    return tabViewControllers_[0]->selectedBookmarkIDs() + tabViewControllers_[1]->selectedBookmarkIDs();
}

// Applies the change to the selected bookmarks inside one store change and stops at the first
// failure, which is then reported. The selection is emptied only on success and if asked for, so
// after a failure the same bookmarks are still selected. The list is reloaded in either case.
void Screen::changeSelectedBookmarks(const std::function<Status(const QString&)>& change, bool deselect) {
    const Status changed = store_.asOneChange([&]() -> Status {
        for (const QString& bookmarkID : selectedBookmarkIDs()) {
            if (Status status = change(bookmarkID); !status) return status;
        }
        return {};
    });
    if (utilities::reportFailure(this, changed) && deselect) {
        for (PGBookmarkTableViewController* list : tabViewControllers_) list->deselectAllRows();
    }
    reloadShownList();
}

// The bookmarks gain the tag and lose the one that filters; so moving them to that very tag takes it away.
void Screen::updateTagOfCurrentSelectedBookmark(qint64 tagID) {
    const auto move = [this, tagID](const QString& bookmarkID) {
        // The tag is added before the filter's tag is removed, and the removal runs only if the
        // adding worked. With filter 4, moving to 7 adds 7 and takes away 4. Moving to 4 adds 4
        // and takes it away again; in the reverse order the tag would stay.
        return store_.addTagID(tagID, bookmarkID).and_then([&] {
            return store_.deleteTagID(currentSelectedTag_.tagID, bookmarkID);
        });
    };
    // After a move to the filter's own tag the selection is kept.
    changeSelectedBookmarks(move, tagID != currentSelectedTag_.tagID);
}

void Screen::exportCurrentSelectedBookmark() {
    std::vector<PGBookmarkDataModel> bookmarks;
    for (const QString& bookmarkID : selectedBookmarkIDs()) {
        // Read again by ID because the list's rows come without HTML. A bookmark that is no longer
        // stored is left out of the export.
        if (auto bookmark = store_.bookmarkModelFromBookmarkID(bookmarkID)) bookmarks.push_back(std::move(*bookmark));
    }
    emit exportRequested(bookmarks);
}

void Screen::deleteCurrentSelectedBookmark() {
    const auto remove = [this](const QString& bookmarkID) {
        const std::optional<PGBookmarkDataModel> bookmark = store_.bookmarkModelFromBookmarkID(bookmarkID);
        // A bookmark that is gone already counts as deleted, so it doesn't stop the others from
        // being removed.
        return bookmark ? store_.deleteBookmark(*bookmark) : Status();
    };
    auto* alert = new VXAlertView(this, {}, bookmarkText("MLS_ConfirmDeleteBookmark"));
    alert->addAction(localized("MLS_Cancel"), VXAlertView::Role::Cancel);
    alert->addAction(localized("MLS_Delete"), VXAlertView::Role::Destructive,
                     [this, remove] { changeSelectedBookmarks(remove, true); });
    alert->present();
}

}  // namespace pg
