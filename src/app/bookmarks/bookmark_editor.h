#pragma once

#include <set>

#include "ui/kit/view_controller.h"
#include "userdata/records.h"

namespace pg {

class Navigator;
class RatingStarsView;
class VXTableView;
struct Services;

// Gives a phrase a rating and tags. Done stores the bookmark and links the phrase's history entry to it; going back
// stores nothing. A phrase that is bookmarked already opens with what is stored.
class PGBookmarkContentEditViewController : public VXViewController {
    Q_OBJECT

public:
    PGBookmarkContentEditViewController(Navigator& navigator, const PGBookmarkDataModel& bookmark);

signals:
    void addedOrUpdatedBookmarkModel(const pg::PGBookmarkDataModel& bookmark);

private:
    void refreshBookmarkTagList();
    void toggleTag(qint64 tagID);
    void addTag();
    void addOrUpdateBookmarkModelToBookmarks();

    const Services& services_;
    PGBookmarkDataModel bookmarkModel_;
    std::set<qint64> chosenTagIDs_;
    RatingStarsView* stars_;
    VXTableView* tableView_;
};

}  // namespace pg
