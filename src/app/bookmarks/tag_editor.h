#pragma once

#include "app/bookmarks/bookmark_settings.h"
#include "base/result.h"
#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class PGBookmarkDataController;
class VXTableView;

// Adds, renames, deletes and reorders tags; every edit is stored at once. The built-in tags can only be moved.
class PGBookmarkTagEditViewController : public VXViewController {
    Q_OBJECT

public:
    explicit PGBookmarkTagEditViewController(Navigator& navigator);

private:
    QWidget* cellFor(const PGBookmarkTagModel& tag);
    std::vector<PGBookmarkTagModel> shownTags() const;
    void refreshBookmarkTagList();
    void finishEdit(const Status& status);
    Status updateOrderIndexOfTagModels(std::vector<PGBookmarkTagModel> tags);

    void launchAddNewTagAlertView();
    void launchRenameTagAlertViewWithOldTag(PGBookmarkTagModel tag);
    void launchSortTagAlertView();
    void sortTagListToDefault();

    PGBookmarkDataController& store_;
    BookmarkSettings settings_;
    VXTableView* tableView_;
};

}  // namespace pg
