#pragma once

#include "app/preference_controller.h"
#include "ui/kit/view_controller.h"

namespace pg {

class Navigator;
class PhraseListView;
struct PGHistoryDataModel;
struct Services;

// The phrases that were looked up, by day or by first letter. A row opens its entry; its ribbon, the bookmark editor;
// a right click, a menu of both and of copying.
class HistoryViewController : public VXViewController {
    Q_OBJECT

public:
    explicit HistoryViewController(Navigator& navigator);

protected:
    void viewWillAppear() override { loadHistory(); }

private:
    QWidget* cellFor(const PGHistoryDataModel& entry);
    PGHistoryDataModel withHTML(const PGHistoryDataModel& entry) const;
    void editBookmark(const PGHistoryDataModel& entry);
    void loadHistory();
    void chooseListMode(QWidget* anchor);
    void askToClear();

    Navigator& navigator_;
    const Services& services_;
    PhraseListView* list_;
};

}  // namespace pg
