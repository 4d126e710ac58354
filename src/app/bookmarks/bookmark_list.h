#pragma once

#include "app/common/phrase_list_view.h"
#include "app/preference_controller.h"
#include "userdata/records.h"

namespace pg {

class PGBookmarkDataController;

// One page of the bookmark screen: the words or the sentences. While editing, a click selects a row, and the selection
// outlasts reloads; otherwise a right click offers to open or copy it.
class PGBookmarkTableViewController : public PhraseListView {
    Q_OBJECT

public:
    PGBookmarkTableViewController(PGBookmarkDataController& store, BookmarkType type);

    BookmarkType bookmarkType() const { return type_; }
    void reloadAllBookmark(qint64 tagID, ListMode mode);

    // Also empties the selection.
    void setEditing(bool editing);
    void selectAllRows();
    void deselectAllRows();
    // True for an empty list.
    bool isAllBookmarkRowsSelected() const;
    // In the order in which they were selected.
    QStringList selectedBookmarkIDs() const;

signals:
    // A click outside the edit mode.
    void bookmarkChosen(const QString& bookmarkID);
    // Rows were selected or deselected, or other rows show.
    void selectionChanged();

private:
    QWidget* cellFor(const PGBookmarkDataModel& bookmark) const;
    QStringList shownBookmarkIDs() const;
    void select(const QString& bookmarkID);
    void showSelection();

    PGBookmarkDataController& store_;
    BookmarkType type_;
    bool editing_ = false;
    QHash<QString, qint64> selectionOrder_;
    qint64 selectionsMade_ = 0;
};

}  // namespace pg
