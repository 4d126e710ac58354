#pragma once

#include <array>

#include "app/bookmarks/bookmark_settings.h"
#include "base/result.h"
#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class PGBookmarkDataController;
class PGBookmarkTableViewController;
class PGBookmarkTagSelectViewController;
class VXBarView;
class VXButton;
class VXNavigationBarView;
class VXScrollTabController;
class VXSideMenuController;

// The bookmarks: a page of words and one of sentences, filtered by the tag that is chosen in the drawer. In the edit
// mode, the bookmarks that are selected on both pages can be moved to a tag, exported or deleted.
class PGBookmarkViewController : public VXViewController {
    Q_OBJECT

public:
    explicit PGBookmarkViewController(Navigator& navigator);

    // Closes the drawer or leaves the edit mode first.
    void handleBack() override;

signals:
    // The lists are read again whenever this screen comes back into view.
    void importRequested();
    void exportRequested(const std::vector<pg::PGBookmarkDataModel>& bookmarks);

protected:
    void viewWillAppear() override;

private:
    using Action = void (PGBookmarkViewController::*)();

    VXButton* barButton(const char* name, const QString& icon, const QString& description, Action action);
    VXButton* selectionButton(const char* name, const QString& icon, const QString& title, Action action);
    QWidget* buildCenter();

    PGBookmarkTableViewController& shownList() const;
    void reloadShownList();
    void selectTag(const PGBookmarkTagModel& tag);
    void setAllTableViewControllerEditing(bool editing);
    void updateBars();
    void toggleDrawer();
    void toggleSelectAll();
    void stopEditing() { setAllTableViewControllerEditing(false); }

    void launchSelectItemOfMoreFeature();
    void launchSelectItemOfListMode();
    void launchSelectItemOfUpdateTag();

    QStringList selectedBookmarkIDs() const;
    void changeSelectedBookmarks(const std::function<Status(const QString& bookmarkID)>& change, bool deselect);
    void updateTagOfCurrentSelectedBookmark(qint64 tagID);
    void exportCurrentSelectedBookmark();
    void deleteCurrentSelectedBookmark();

    Navigator& navigator_;
    PGBookmarkDataController& store_;
    BookmarkSettings settings_;
    PGBookmarkTagModel currentSelectedTag_;
    bool isEditing_ = false;

    std::array<PGBookmarkTableViewController*, 2> tabViewControllers_;
    PGBookmarkTagSelectViewController* tagDrawer_;
    VXSideMenuController* sideMenu_ = nullptr;
    VXScrollTabController* vxScrollTabController_;
    VXNavigationBarView* vxNavigationBar_;
    VXBarView* vxBarBottom_ = nullptr;
    VXButton* vxButtonSelectCategory_ = nullptr;
    VXButton* vxButtonMore_ = nullptr;
    VXButton* vxButtonSelectAll_ = nullptr;
    VXButton* vxButtonListMode_ = nullptr;
    VXButton* vxButtonEditDone_ = nullptr;
    VXButton* vxButtonUpdateTag_ = nullptr;
};

}  // namespace pg
