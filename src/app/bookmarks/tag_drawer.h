#pragma once

#include <QWidget>

#include "userdata/records.h"

namespace pg {

class VXTableView;

// The drawer of the bookmark screen: all tags with their counts, of which the user picks the one that filters.
class PGBookmarkTagSelectViewController : public QWidget {
    Q_OBJECT

public:
    explicit PGBookmarkTagSelectViewController(QWidget* parent = nullptr);

    void showTags(const std::vector<PGBookmarkTagModel>& tags, qint64 selectedTagID);

signals:
    void didSelectTag(const pg::PGBookmarkTagModel& tag);
    void editRequested();

private:
    VXTableView* tableView_;
    qint64 selectedTagID_ = PGBookmarkTagModel::kAllID;
};

}  // namespace pg
